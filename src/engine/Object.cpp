#include "engine/Object.h"

namespace zarnivo {

Object::Object() {
    ObjectRegistry::Register(this, slot_, generation_);
}

Object::Object(const Object& other) : name(other.name) {
    ObjectRegistry::Register(this, slot_, generation_);
}

Object& Object::operator=(const Object& other) {
    name = other.name;
    return *this;
}

Object::~Object() {
    ObjectRegistry::Unregister(slot_);
}

std::vector<std::uint32_t>& ObjectRegistry::freeSlots() {
    static std::vector<std::uint32_t> slots;
    return slots;
}

// The game's content makes some hundred thousand objects and components while it boots:
// a table reserved at once takes memory only as it fills, where one that doubles copies
// itself into fresh memory at every step.
constexpr std::size_t kReservedSlots = std::size_t{1} << 17;

void ObjectRegistry::Register(Object* object, std::uint32_t& slot, std::uint32_t& generation) {
    auto& table = entries();
    auto& free = freeSlots();
    if (table.capacity() == 0) table.reserve(kReservedSlots);
    if (free.empty()) {
        slot = static_cast<std::uint32_t>(table.size());
        table.push_back(Entry{});
    } else {
        slot = free.back();
        free.pop_back();
    }
    table[slot].object = object;
    generation = table[slot].generation;
}

void ObjectRegistry::Unregister(std::uint32_t slot) {
    Entry& e = entries()[slot];
    e.object = nullptr;
    e.mark = 0;
    ++e.generation;
    freeSlots().push_back(slot);
}

std::size_t ObjectRegistry::LiveCount() {
    return entries().size() - freeSlots().size();
}

} // namespace zarnivo
