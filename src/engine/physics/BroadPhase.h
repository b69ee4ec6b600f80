#pragma once

#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zarnivo {

// The fixed boxes of a world, sorted by the near end of their world bounds along z (the
// running direction), so a body or a query finds what is near it by a binary search instead
// of looking at every active box. The track moves a little each frame, so the order stays
// nearly sorted and an insertion sort puts it right cheaply.
class BroadPhase {
public:
    void Insert(BoxCollider& collider);
    void Erase(BoxCollider& collider);
    // A box changed shape: refresh at the next chance even if no transform moved.
    void MarkStale() { stale_ = true; }
    // Brings the cached bounds and the order up to date when any transform has changed.
    void Refresh();
    // After a refresh, the world moved only bodies, whose boxes are not kept here.
    void KeepCurrent();

    // Calls `visit(collider)` for every box whose cached z range meets [zMin, zMax], in
    // order of their near end.
    template <class F> void ForEachInZ(float zMin, float zMax, F&& visit) const {
        const float from = zMin - longestZ_;
        auto it = std::lower_bound(sorted_.begin(), sorted_.end(), from,
                                   [](const BoxCollider* c, float z) { return NearZ(*c) < z; });
        for (; it != sorted_.end() && NearZ(**it) <= zMax; ++it)
            if (FarZ(**it) >= zMin) visit(**it);
    }

    const std::vector<BoxCollider*>& colliders() const { return sorted_; }
    std::size_t size() const { return sorted_.size(); }

private:
    static float NearZ(const BoxCollider& c) { return c.cached_.center.z - c.cached_.extents.z; }
    static float FarZ(const BoxCollider& c) { return c.cached_.center.z + c.cached_.extents.z; }
    static bool Before(const BoxCollider& a, const BoxCollider& b) {
        const float za = NearZ(a), zb = NearZ(b);
        return za < zb || (za == zb && a.seq_ < b.seq_);
    }

    std::vector<BoxCollider*> sorted_;
    float longestZ_ = 0.0f; // depth of the longest box: how far before zMin a meeting box may start
    std::uint64_t seenEpoch_ = 0;
    bool stale_ = true;
};

} // namespace zarnivo
