/*
 * Turns a view-projection matrix into six planes and tests boxes against them by the sign of a
 * distance, so the planes can stay unnormalised.
 */
#include "render/Frustum.h"

#include <glm/geometric.hpp>

namespace zarnivo {

Frustum::Frustum(const glm::mat4& m) {
    const glm::vec4 row[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                              {m[0][1], m[1][1], m[2][1], m[3][1]},
                              {m[0][2], m[1][2], m[2][2], m[3][2]},
                              {m[0][3], m[1][3], m[2][3], m[3][3]}};
    // A clip-space point is inside when -w <= x <= w; w + x >= 0 gives row 3 plus row 0, and y and
    // z follow alike.
    planes_ = {row[3] + row[0], row[3] - row[0], row[3] + row[1],
               row[3] - row[1], row[3] + row[2], row[3] - row[2]};
}

bool Frustum::Intersects(const glm::vec3& lo, const glm::vec3& hi) const {
    for (const glm::vec4& p : planes_) {
        // The corner furthest along the plane's normal.
        const glm::vec3 far(p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z);
        if (glm::dot(glm::vec3(p), far) + p.w < 0.0f) return false;
    }
    // A box just outside a corner can still get here, so true means perhaps visible.
    return true;
}

} // namespace zarnivo
