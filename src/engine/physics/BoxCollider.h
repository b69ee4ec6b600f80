#pragma once

#include "engine/Component.h"
#include "engine/physics/Bounds.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace zarnivo {

class PhysicsWorld;
class Rigidbody;

// A box of `size` around `center`, both in the object's local frame. Our scene data puts
// unit boxes on scaled objects. It takes part in physics while it is enabled and its object
// is active; a trigger volume reports entries but never stops anything.
class BoxCollider final : public Component {
    ZARNIVO_COMPONENT(BoxCollider)
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider& other);
    ~BoxCollider() override;

    bool isTrigger = false;

    const glm::vec3& center() const { return center_; }
    const glm::vec3& size() const { return size_; }
    void SetCenter(const glm::vec3& value);
    void SetSize(const glm::vec3& value);

    // The box through the object's current world transform, as an axis-aligned box: exact
    // for turns by multiples of 90°, the enclosing box otherwise.
    Bounds bounds() const;
    // The body on this object or the nearest parent that has one, or null.
    Rigidbody* attachedRigidbody() const;

    static void describe(Fields<BoxCollider>& f) {
        f.field("center", &BoxCollider::center_);
        f.field("size", &BoxCollider::size_);
        f.field("isTrigger", &BoxCollider::isTrigger);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BroadPhase;
    friend class PhysicsWorld;

    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};

    // Kept by the world while registered.
    PhysicsWorld* world_ = nullptr;
    Rigidbody* body_ = nullptr; // the registered body it moves with; null for a fixed box
    Bounds cached_;             // world bounds as of the last refresh (fixed boxes only)
    std::uint64_t cachedVersion_ = 0; // the transform's world version `cached_` was measured at
    Bounds entryBounds_;        // a body's box where the last step's move put it, before pushes
    std::uint64_t seq_ = 0;     // registration number: orders ties and names contact pairs
};

} // namespace zarnivo
