/*
 * Collects what scripts ask of a body until the physics step uses it: forces build up as
 * acceleration, impulses change velocity at once, and a requested position waits in a pending
 * slot. Requests that can set the body moving also clear its sleep flag. Enabling registers it
 * with its scene's world, if there is one, and disabling or destruction takes it out.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <glm/common.hpp>

namespace zarnivo {

namespace {
// A body of no mass would take infinite speed from any force.
constexpr float kMinimumMass = 1e-6f;

bool IsZero(const glm::vec3& v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}
} // namespace

// A copy keeps the settings and the motion, but starts awake and unregistered.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other), isKinematic(other.isKinematic), useGravity(other.useGravity),
      interpolation(other.interpolation), mass(other.mass), freezePositionX(other.freezePositionX),
      freezePositionY(other.freezePositionY), freezePositionZ(other.freezePositionZ),
      freezeRotation(other.freezeRotation), velocity_(other.velocity_),
      angularVelocity_(other.angularVelocity_) {}

Rigidbody::~Rigidbody() {
    // The world lists bodies by raw pointer, so one destroyed while registered has to be taken out
    // here.
    if (world_) world_->RemoveBody(*this);
}

float Rigidbody::safeMass() const {
    return std::max(mass, kMinimumMass);
}

void Rigidbody::SetVelocity(const glm::vec3& value) {
    velocity_ = value;
    // Setting zero leaves the flag alone: a sleeping body stays asleep and an awake one stays
    // awake.
    if (!IsZero(value)) sleeping_ = false;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& value) {
    angularVelocity_ = value;
    if (!IsZero(value)) sleeping_ = false;
}

void Rigidbody::AddForce(const glm::vec3& value, ForceMode mode) {
    // A zero vector returns early, so it does not wake a sleeping body.
    if (isKinematic || IsZero(value)) return;
    switch (mode) {
    case ForceMode::Force:
        // With mass 2, a Force of 10 adds 5 to the acceleration, while an Impulse of 10 adds 5 to
        // the velocity.
        acceleration_ += value / safeMass();
        break;
    case ForceMode::Acceleration:
        acceleration_ += value;
        break;
    case ForceMode::Impulse:
        velocity_ += value / safeMass();
        break;
    case ForceMode::VelocityChange:
        velocity_ += value;
        break;
    }
    sleeping_ = false;
}

void Rigidbody::Sleep() {
    velocity_ = glm::vec3(0.0f);
    angularVelocity_ = glm::vec3(0.0f);
    // Dropping the gathered acceleration keeps old forces from acting once the body wakes.
    acceleration_ = glm::vec3(0.0f);
    sleeping_ = true;
}

void Rigidbody::MovePosition(const glm::vec3& worldPosition) {
    pendingMove_ = worldPosition;
    sleeping_ = false;
}

glm::vec3 Rigidbody::InterpolatedPosition(float fraction) const {
    const glm::vec3 now = transform().position();
    // The exact comparison detects a move made since the step, which would make the blend stale.
    if (!interpolation || !stepped_ || now != stepEnd_) return now;
    return glm::mix(stepStart_, stepEnd_, std::clamp(fraction, 0.0f, 1.0f));
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Of(*scene())) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

} // namespace zarnivo
