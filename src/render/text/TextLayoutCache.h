#pragma once

#include "render/text/TextShaper.h"

#include <cstddef>
#include <functional>
#include <glm/vec2.hpp>
#include <list>
#include <string>
#include <unordered_map>

namespace zarnivo {

// Shaped texts by label content, the least recently used one dropped when full: labels
// are drawn every frame but change rarely, and shaping is the costly step.
class TextLayoutCache {
public:
    struct Entry {
        ShapedText text;
        // The last fitting answer: the size for that box and size range.
        glm::vec2 fitBox{-1.0f};
        int fitLow = 0, fitHigh = 0, fitSize = 0;
    };

    explicit TextLayoutCache(std::size_t capacity = 512) : capacity_(capacity < 1 ? 1 : capacity) {}

    // The entry cached under `key`, its text made by `make` when absent. The reference
    // holds until the next call.
    Entry& Get(const std::string& key, const std::function<ShapedText()>& make);

    std::size_t size() const { return order_.size(); }

private:
    using Item = std::pair<std::string, Entry>;
    std::size_t capacity_;
    std::list<Item> order_; // most recent first
    std::unordered_map<std::string, std::list<Item>::iterator> index_;
};

} // namespace zarnivo
