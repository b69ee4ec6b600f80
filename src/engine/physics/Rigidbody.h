#pragma once

#include "engine/Component.h"

#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace zarnivo {

class BoxCollider;
class PhysicsWorld;

// How AddForce reads its vector: Force and Acceleration act over the next step (Force
// divided by the mass), Impulse and VelocityChange change the velocity at once (Impulse
// divided by the mass).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// The one kind of moving body. Not kinematic: gravity (when useGravity), velocity and spin
// integration, pushed out of solid boxes along the unfrozen axis of least penetration.
// Kinematic: moved by scripts only, never pushed, yet it still reports contacts and trigger
// entries. The boxes it moves with are the BoxColliders on its object and its children.
// A sleeping body stays put until woken by WakeUp, a velocity change, or being moved; bodies
// never fall asleep by themselves.
class Rigidbody final : public Component {
    ZARNIVO_COMPONENT(Rigidbody)
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    bool isKinematic = false;
    bool useGravity = true;
    // Drawing may blend between the last two physics poses (InterpolatedPosition).
    bool interpolation = false;
    float mass = 1.0f;
    // Frozen axes are left alone by integration and pushes; scripts may still move them.
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezePositionZ = false;
    bool freezeRotation = false;

    const glm::vec3& velocity() const { return velocity_; }
    void SetVelocity(const glm::vec3& value);
    // Radians per second about world axes.
    const glm::vec3& angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const glm::vec3& value);
    // Ignored by a kinematic body.
    void AddForce(const glm::vec3& value, ForceMode mode = ForceMode::Force);

    // Stops the body where it is (velocity and spin zero) until it is woken.
    void Sleep();
    void WakeUp() { sleeping_ = false; }
    bool IsSleeping() const { return sleeping_; }

    // Places the body at a world position at the next physics step, waking it.
    void MovePosition(const glm::vec3& worldPosition);
    // Where to draw the body `fraction` (0..1) of a step past the last physics step: between
    // the poses before and after that step with interpolation on and the body where physics
    // left it; the object's position otherwise.
    glm::vec3 InterpolatedPosition(float fraction) const;

    static void describe(Fields<Rigidbody>& f) {
        f.field("isKinematic", &Rigidbody::isKinematic);
        f.field("useGravity", &Rigidbody::useGravity);
        f.field("interpolation", &Rigidbody::interpolation);
        f.field("mass", &Rigidbody::mass);
        f.field("velocity", &Rigidbody::velocity_);
        f.field("angularVelocity", &Rigidbody::angularVelocity_);
        f.field("freezePositionX", &Rigidbody::freezePositionX);
        f.field("freezePositionY", &Rigidbody::freezePositionY);
        f.field("freezePositionZ", &Rigidbody::freezePositionZ);
        f.field("freezeRotation", &Rigidbody::freezeRotation);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    float safeMass() const;

    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};

    // Kept by the world while registered.
    PhysicsWorld* world_ = nullptr;
    std::vector<BoxCollider*> colliders_; // registered boxes moving with it, by registration
    glm::vec3 acceleration_{0.0f};        // from Force and Acceleration, used by the next step
    std::optional<glm::vec3> pendingMove_;
    glm::vec3 stepStart_{0.0f};      // position before the last step
    glm::vec3 stepEnd_{0.0f};        // position the last step left it at
    glm::vec3 impactVelocity_{0.0f}; // velocity of the last step before pushes cut it
    bool stepped_ = false;           // stepStart_ and stepEnd_ are valid
    bool sleeping_ = false;
};

} // namespace zarnivo
