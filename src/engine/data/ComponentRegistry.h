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
    template <class T> bool Register() { return Add(T::StaticType()); }

    // The registered type of that name, or null.
    const TypeInfo* Find(const std::string& typeName) const;
    // Every registered type, by name.
    const std::map<std::string, const TypeInfo*>& types() const { return types_; }

private:
    bool Add(const TypeInfo& type);

    std::map<std::string, const TypeInfo*> types_;
};

// Registers the engine's own components (renderer, physics, interface widgets).
void RegisterEngineComponents(ComponentRegistry& registry);

} // namespace zarnivo
