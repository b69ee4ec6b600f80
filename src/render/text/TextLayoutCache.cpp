/*
 * Finds shaped texts through a hash index into a recency list, whose iterators stay valid while
 * items move.
 */
#include "render/text/TextLayoutCache.h"

namespace zarnivo {

TextLayoutCache::Entry& TextLayoutCache::Get(const std::string& key,
                                             const std::function<ShapedText()>& make) {
    if (auto found = index_.find(key); found != index_.end()) {
        order_.splice(order_.begin(), order_, found->second);
        return found->second->second;
    }
    order_.emplace_front(key, Entry{make()});
    index_[key] = order_.begin();
    // The new item is at the front, so with a capacity of at least 1 it is never the one dropped.
    if (order_.size() > capacity_) {
        index_.erase(order_.back().first);
        order_.pop_back();
    }
    return order_.front().second;
}

} // namespace zarnivo
