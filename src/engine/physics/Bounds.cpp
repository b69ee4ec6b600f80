/*
 * Finds a ray's entry into a box by cutting it with the slab between each pair of faces: it is
 * inside from the latest entry to the earliest exit.
 */
#include "engine/physics/Bounds.h"

#include <algorithm>
#include <limits>

namespace zarnivo {

bool Bounds::RayEntry(const glm::vec3& origin, const glm::vec3& dir, float& distance, int& axis) const {
    const glm::vec3 lo = min(), hi = max();
    if (origin.x > lo.x && origin.x < hi.x && origin.y > lo.y && origin.y < hi.y && origin.z > lo.z &&
        origin.z < hi.z)
        return false;
    float near = -std::numeric_limits<float>::infinity(), far = std::numeric_limits<float>::infinity();
    axis = -1;
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to these faces misses unless it starts between them; dividing by zero is
        // avoided.
        if (dir[a] == 0.0f) {
            if (origin[a] < lo[a] || origin[a] > hi[a]) return false;
            continue;
        }
        float t1 = (lo[a] - origin[a]) / dir[a], t2 = (hi[a] - origin[a]) / dir[a];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > near) {
            near = t1;
            axis = a;
        }
        far = std::min(far, t2);
    }
    // Negative `near` means the box lies behind, or the ray leaves from a face.
    if (axis < 0 || near > far || near < 0.0f) return false;
    distance = near;
    return true;
}

} // namespace zarnivo
