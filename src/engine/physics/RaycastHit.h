#pragma once

#include "engine/Ref.h"

#include <glm/vec3.hpp>

namespace zarnivo {

class BoxCollider;

// The nearest box a ray met.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f}; // of the face the ray entered through
    float distance = 0.0f;
    Ref<BoxCollider> collider;
};

} // namespace zarnivo
