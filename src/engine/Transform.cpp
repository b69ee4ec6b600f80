#include "engine/Transform.h"

#include "engine/GameObject.h"

#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

namespace zarnivo {

namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // Snap values that are a rounding error away from a whole turn, so 90° turns stay exact.
    if (d > 359.9995f) d = 0.0f;
    return d;
}

// The same bits: setting a value to exactly what it holds changes nothing, so nothing below
// it needs recomputing (a rig's resting limbs are set every frame). Compared as bits so a
// sign of zero or a NaN counts as a change only when it is one.
bool Same(const glm::vec3& a, const glm::vec3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
} // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

glm::quat Transform::QuatFromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::EulerFromQuat(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(q); // m[column][row]
    const float r12 = m[2][1];
    float x, y, z;
    if (std::abs(r12) < 0.99999f) {
        x = std::asin(-r12);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else { // looking straight up or down: fold the roll into the yaw
        x = r12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    const glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    return {Wrap360(d.x), Wrap360(d.y), Wrap360(d.z)};
}

glm::quat Transform::localRotation() const {
    return localRotation_;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    if (Same(p, localPosition_)) return;
    localPosition_ = p;
    localDirty_ = true;
    MarkDirty();
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    // The rotation is a function of the angles only when the angles made it.
    if (rotationFromEuler_ && Same(degrees, localEuler_)) return;
    rotationFromEuler_ = true;
    localEuler_ = degrees;
    localDirty_ = true;
    localRotation_ = QuatFromEuler(degrees);
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    rotationFromEuler_ = false;
    localDirty_ = true;
    localRotation_ = glm::normalize(q);
    localEuler_ = EulerFromQuat(localRotation_);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    if (Same(s, localScale_)) return;
    localDirty_ = true;
    localScale_ = s;
    MarkDirty();
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* p = parent();
    SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

const glm::mat4& Transform::localToWorld() const {
    if (dirty_) {
        // Translation · rotation · scale written out: the rotation's columns scaled, the
        // position as the last column (the same numbers as the three products, at a
        // fraction of the cost; moving tiles recompute thousands of these a frame).
        if (localDirty_) {
            const glm::mat3 rotation = glm::mat3_cast(localRotation_);
            local_ = glm::mat4(1.0f);
            for (int c = 0; c < 3; ++c) local_[c] = glm::vec4(rotation[c] * localScale_[c], 0.0f);
            local_[3] = glm::vec4(localPosition_, 1.0f);
            localDirty_ = false;
        }
        const Transform* p = parent();
        world_ = p ? p->localToWorld() * local_ : local_;
        worldVersion_ = ++worldVersions_;
        dirty_ = false;
    }
    return world_;
}

const glm::mat4& Transform::worldToLocal() const {
    const std::uint64_t version = worldVersion();
    if (inverseVersion_ != version) {
        inverse_ = glm::inverse(world_);
        inverseVersion_ = version;
    }
    return inverse_;
}

void Transform::CopyLocal(const Transform& other) {
    localDirty_ = true;
    localPosition_ = other.localPosition_;
    localEuler_ = other.localEuler_;
    localRotation_ = other.localRotation_;
    rotationFromEuler_ = other.rotationFromEuler_;
    localScale_ = other.localScale_;
    MarkDirty();
}

// A dirty transform's whole subtree is dirty, so the walk stops at the first node that
// already is: moving an object every frame costs nothing for its children.
void Transform::MarkDirty() {
    ++changeEpoch_;
    if (dirty_) return;
    dirty_ = true;
    for (GameObject* child : owner_->children()) child->transform().MarkDirty();
}

} // namespace zarnivo
