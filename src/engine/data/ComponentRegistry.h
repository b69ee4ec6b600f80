#pragma once

#include "engine/Ref.h"
#include "engine/TypeInfo.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace zarnivo {

// The component types scene data may name, by type name. The engine registers its own
// (RegisterEngineComponents); the game adds its components at boot.
class ComponentRegistry {
public:
    // False when another type already uses that name; registering a type twice is harmless.
    template <class T> bool Register() { return Add(T::StaticType(), &ResizeList<T>); }

    // The registered type of that name, or null.
    const TypeInfo* Find(const std::string& typeName) const;

    // Sizes a list-of-component-handles field: `list` is the address of a
    // std::vector<Ref<C>> whose C is `target`. The field description does not know C, so
    // only a registered type can be sized; false otherwise.
    bool ResizeRefList(const TypeInfo& target, void* list, std::size_t size) const;

private:
    using Resize = void (*)(void*, std::size_t);
    template <class T> static void ResizeList(void* list, std::size_t size) {
        static_cast<std::vector<Ref<T>>*>(list)->resize(size);
    }
    bool Add(const TypeInfo& type, Resize resize);

    struct Entry {
        const TypeInfo* type;
        Resize resize;
    };
    std::map<std::string, Entry> types_;
};

// Registers the engine's own components (renderer, physics, interface widgets).
void RegisterEngineComponents(ComponentRegistry& registry);

} // namespace zarnivo
