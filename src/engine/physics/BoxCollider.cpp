#include "engine/physics/BoxCollider.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace zarnivo {

// A copy has the same box but is not registered anywhere until it is switched on.
BoxCollider::BoxCollider(const BoxCollider& other)
    : Component(other), isTrigger(other.isTrigger), center_(other.center_), size_(other.size_) {}

BoxCollider::~BoxCollider() {
    if (world_) world_->RemoveCollider(*this);
}

void BoxCollider::SetCenter(const glm::vec3& value) {
    center_ = value;
    if (world_) world_->BoundsChanged();
}

void BoxCollider::SetSize(const glm::vec3& value) {
    size_ = value;
    if (world_) world_->BoundsChanged();
}

Bounds BoxCollider::bounds() const {
    const glm::mat4& m = transform().localToWorld();
    const glm::vec3 half = size_ * 0.5f;
    Bounds b;
    b.center = glm::vec3(m * glm::vec4(center_, 1.0f));
    // Each world axis gathers the box's half sizes through the absolute rotation-scale part.
    for (int row = 0; row < 3; ++row)
        b.extents[row] =
            std::abs(m[0][row] * half.x) + std::abs(m[1][row] * half.y) + std::abs(m[2][row] * half.z);
    return b;
}

Rigidbody* BoxCollider::attachedRigidbody() const {
    for (const GameObject* g = &gameObject(); g; g = g->parent())
        if (Rigidbody* body = g->GetComponent<Rigidbody>()) return body;
    return nullptr;
}

void BoxCollider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Of(*scene())) world->AddCollider(*this);
}

void BoxCollider::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

} // namespace zarnivo
