#include "RankingCache.h"

#include <mutex>

namespace zarnivo::scored {

RankingCache::Reply RankingCache::Get(const std::string& key) const {
    const std::uint64_t now = Version();
    std::shared_lock lock(mutex_);
    const auto it = entries_.find(key);
    if (it == entries_.end() || it->second.version != now) return nullptr;
    return it->second.reply;
}

void RankingCache::Put(const std::string& key, std::uint64_t version, Reply reply) {
    std::unique_lock lock(mutex_);
    if (version != Version()) return;
    if (entries_.size() >= kMaxEntries && !entries_.count(key)) entries_.clear();
    entries_[key] = Entry{version, std::move(reply)};
}

} // namespace zarnivo::scored
