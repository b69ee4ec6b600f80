#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace zarnivo {

class Component;

// The components of one game object, in order, owned. Nearly every object of the content
// has exactly one: it is kept inside the object, so making (or copying) an object asks the
// allocator for nothing more. A longer list moves to a block of its own.
class ComponentList {
public:
    using Item = std::unique_ptr<Component>;

    ComponentList() = default;
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;
    ~ComponentList() {
        clear();
        if (data_ != &inline_) delete[] data_;
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Item* begin() { return data_; }
    Item* end() { return data_ + size_; }
    const Item* begin() const { return data_; }
    const Item* end() const { return data_ + size_; }
    Item& operator[](std::size_t i) { return data_[i]; }
    const Item& operator[](std::size_t i) const { return data_[i]; }

    void reserve(std::size_t n) {
        if (n > capacity_) Grow(n);
    }
    void push_back(Item item) {
        if (size_ == capacity_) Grow(2 * static_cast<std::size_t>(capacity_));
        data_[size_++] = std::move(item);
    }
    // As a vector's: the ones after it move up one, in order.
    Item* erase(Item* at) {
        std::move(at + 1, end(), at);
        data_[--size_].reset();
        return at;
    }
    // Destroys them first to last, as a vector does: while one goes, the list still holds
    // the ones after it (a component may look at its object's others as it goes).
    void clear() {
        for (std::uint32_t i = 0; i < size_; ++i) std::destroy_at(&data_[i]);
        for (std::uint32_t i = 0; i < size_; ++i) std::construct_at(&data_[i]);
        size_ = 0;
    }

private:
    void Grow(std::size_t n) {
        Item* bigger = new Item[n];
        std::move(begin(), end(), bigger);
        if (data_ != &inline_) delete[] data_;
        data_ = bigger;
        capacity_ = static_cast<std::uint32_t>(n);
    }

    Item inline_;
    Item* data_ = &inline_;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 1;
};

} // namespace zarnivo
