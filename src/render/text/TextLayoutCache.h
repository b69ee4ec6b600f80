#pragma once

#include "render/text/TextShaper.h"

#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>

namespace zarnivo {

// Shaped texts by label content, the least recently used one dropped when full: labels
// are drawn every frame but change rarely, and shaping is the costly step.
class TextLayoutCache {
public:
    explicit TextLayoutCache(std::size_t capacity = 512) : capacity_(capacity < 1 ? 1 : capacity) {}

    // The text cached under `key`, made by `make` when absent. The reference holds until
    // the next call.
    const ShapedText& Get(const std::string& key, const std::function<ShapedText()>& make);

    std::size_t size() const { return order_.size(); }

private:
    using Item = std::pair<std::string, ShapedText>;
    std::size_t capacity_;
    std::list<Item> order_; // most recent first
    std::unordered_map<std::string, std::list<Item>::iterator> index_;
};

} // namespace zarnivo
