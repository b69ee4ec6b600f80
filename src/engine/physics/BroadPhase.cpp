/*
 * Keeps boxes ordered by near z at little cost: `Refresh` compares the global epoch first, then
 * each box's own version, and repairs the order only if something was measured again. A stale flag
 * forces every box to be measured.
 */
#include "engine/physics/BroadPhase.h"

#include "engine/Transform.h"

namespace zarnivo {

void BroadPhase::Insert(BoxCollider& collider) {
    sorted_.push_back(&collider); // sorted into place by the next refresh
    stale_ = true;
}

void BroadPhase::Erase(BoxCollider& collider) {
    const auto it = std::find(sorted_.begin(), sorted_.end(), &collider);
    // The order survives a removal; a `longestZ_` left too large only starts searches earlier.
    if (it != sorted_.end()) sorted_.erase(it);
}

void BroadPhase::Refresh() {
    if (!stale_ && seenEpoch_ == Transform::changeEpoch()) return;
    // Only the boxes whose own world transform moved are measured again.
    bool moved = stale_;
    for (BoxCollider* c : sorted_) {
        const std::uint64_t version = c->transform().worldVersion();
        if (!stale_ && version == c->cachedVersion_) continue;
        c->cached_ = c->bounds();
        c->cachedVersion_ = version;
        moved = true;
    }
    seenEpoch_ = Transform::changeEpoch();
    stale_ = false;
    if (!moved) return;
    longestZ_ = 0.0f;
    for (const BoxCollider* c : sorted_) longestZ_ = std::max(longestZ_, 2.0f * c->cached_.extents.z);
    for (std::size_t i = 1; i < sorted_.size(); ++i) {
        BoxCollider* c = sorted_[i];
        std::size_t j = i;
        // Near ends 3, 5, 4: 5 shifts right and 4 takes its slot.
        for (; j > 0 && Before(*c, *sorted_[j - 1]); --j) sorted_[j] = sorted_[j - 1];
        sorted_[j] = c;
    }
}

void BroadPhase::KeepCurrent() {
    // Marks the epoch seen without measuring, so no box kept here may have moved since the last
    // refresh.
    if (!stale_) seenEpoch_ = Transform::changeEpoch();
}

} // namespace zarnivo
