#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <utility>
#include <vector>

namespace zarnivo {

// The pooled tile instances of one track scene, position for position parallel to its
// codes. A code that matched no template leaves an empty handle in its place.
struct ListUseTerrain {
    std::vector<Ref<GameObject>> listTerrain;

    ListUseTerrain() = default;
    explicit ListUseTerrain(std::vector<Ref<GameObject>> list) : listTerrain(std::move(list)) {}
};

} // namespace zarnivo
