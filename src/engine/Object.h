#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zarnivo {

// Base of everything a handle can point at (game objects and components).
// Each live object owns a slot of the registry; the slot's generation moves on when the
// object dies, so every handle to it reads as none from then on.
class Object {
public:
    Object();
    Object(const Object& other);            // a copy is a new object with its own slot
    Object& operator=(const Object& other); // keeps this object's slot
    virtual ~Object();

    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }

    std::string name;

private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// Slot table behind Ref<T>. One per process: every scene shares it, so a pooled object
// that outlives its scene keeps its handles valid.
class ObjectRegistry {
public:
    static Object* Find(std::uint32_t slot, std::uint32_t generation) {
        if (slot >= entries().size()) return nullptr;
        const Entry& e = entries()[slot];
        return e.generation == generation ? e.object : nullptr;
    }
    static std::size_t LiveCount();

    // A number a walk over objects may keep beside each live one while it runs, zero
    // otherwise (whoever sets it clears it): a copy of a tree finds the copy of each of its
    // objects through it, with no table of its own. It sits in the slot's spare bytes.
    static std::uint32_t& MarkOf(const Object& object) { return entries()[object.slot()].mark; }

private:
    friend class Object;
    struct Entry {
        Object* object = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t mark = 0;
    };
    // Inline: every handle read goes through it, thousands of times a frame.
    static std::vector<Entry>& entries() {
        static std::vector<Entry> table;
        return table;
    }
    static std::vector<std::uint32_t>& freeSlots();
    static void Register(Object* object, std::uint32_t& slot, std::uint32_t& generation);
    static void Unregister(std::uint32_t slot);
};

} // namespace zarnivo
