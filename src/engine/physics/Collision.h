#pragma once

#include "engine/Ref.h"

#include <glm/vec3.hpp>
#include <vector>

namespace zarnivo {

class BoxCollider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f}; // away from the other side, toward the receiver
};

// What a component learns about a contact, always about the other side. The handles keep
// naming the other side's things even after they are gone (they then read as none), so a
// contact that ends because its box was destroyed still says which one it was.
struct Collision {
    Ref<BoxCollider> collider;  // the other side's box
    Ref<GameObject> gameObject; // the object that box sits on
    Ref<Rigidbody> rigidbody;   // the body that box moves with; none for a fixed box
    // Corners of the touching rectangle, ascending by y, then x, then z: the last one is the
    // highest. Empty when the contact ends.
    std::vector<ContactPoint> contacts;
    // The receiver's body velocity minus the other side's, as they met.
    glm::vec3 relativeVelocity{0.0f};
};

} // namespace zarnivo
