#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace zarnivo {

// The six planes of a view volume, taken from its view-projection matrix.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);

    // False only when the box lies wholly outside one of the planes.
    bool Intersects(const glm::vec3& boxMin, const glm::vec3& boxMax) const;

private:
    std::array<glm::vec4, 6> planes_; // inside: dot(xyz, p) + w >= 0
};

} // namespace zarnivo
