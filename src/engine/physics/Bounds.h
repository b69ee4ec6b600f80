#pragma once

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace zarnivo {

// An axis-aligned box in world space. Faces count as inside: a point on a face is
// contained and boxes that only touch intersect.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f}; // half the size

    Bounds() = default;
    Bounds(const glm::vec3& boxCenter, const glm::vec3& boxSize)
        : center(boxCenter), extents(boxSize * 0.5f) {}
    static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) {
        return Bounds((lo + hi) * 0.5f, hi - lo);
    }

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }

    bool Contains(const glm::vec3& p) const {
        const glm::vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    bool Intersects(const Bounds& o) const {
        const glm::vec3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
        return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z &&
               hi.z >= olo.z;
    }
    // Squared distance from a point to the nearest point of the box (0 inside).
    float SqrDistance(const glm::vec3& p) const {
        const glm::vec3 d = p - glm::clamp(p, min(), max());
        return d.x * d.x + d.y * d.y + d.z * d.z;
    }
    // The same box grown by `margin` on every side.
    Bounds Expanded(float margin) const {
        Bounds b = *this;
        b.extents += glm::vec3(margin);
        return b;
    }
    // Where a ray (unit direction) from outside enters the box: distance along the ray and
    // the axis of the face it comes through. A ray that starts strictly inside does not enter
    // (it passes through); one that starts on a face and points inward enters at distance 0.
    bool RayEntry(const glm::vec3& origin, const glm::vec3& dir, float& distance, int& axis) const;
    Bounds Moved(const glm::vec3& delta) const {
        Bounds b = *this;
        b.center += delta;
        return b;
    }
};

} // namespace zarnivo
