#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace zarnivo {

class GameObject;

// Position, rotation and scale of a game object, relative to its parent.
// Euler angles are in degrees and apply Z first, then X, then Y. World values are
// cached and recomputed when this transform or any parent changes.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::vec3& localEulerAngles() const { return localEuler_; }
    const glm::vec3& localScale() const { return localScale_; }
    glm::quat localRotation() const;
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalEulerAngles(const glm::vec3& degrees);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);

    glm::vec3 position() const { return glm::vec3(localToWorld()[3]); }
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    void SetEulerAngles(const glm::vec3& worldDegrees) { SetRotation(QuatFromEuler(worldDegrees)); }
    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }

    const glm::mat4& localToWorld() const;
    // Kept until the world matrix changes: placing many children of one still parent in
    // world space inverts that parent once.
    const glm::mat4& worldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const {
        return glm::vec3(localToWorld() * glm::vec4(local, 1));
    }
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const {
        return glm::vec3(worldToLocal() * glm::vec4(world, 1));
    }
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 forward() const { return TransformDirection({0, 0, 1}); }
    glm::vec3 right() const { return TransformDirection({1, 0, 0}); }
    glm::vec3 up() const { return TransformDirection({0, 1, 0}); }

    // Copies the local values of another transform (used when cloning).
    void CopyLocal(const Transform& other);

    // Moves on whenever any transform anywhere changes, so caches of world values (the
    // physics bounds) can tell cheaply that nothing has moved since they were filled.
    static std::uint64_t changeEpoch() { return changeEpoch_; }
    // Names the current world matrix: a new number each time it is recomputed (after this
    // transform or a parent changed), so a cache of one object's world values can tell
    // whether that object moved.
    std::uint64_t worldVersion() const {
        localToWorld();
        return worldVersion_;
    }

    // Degrees in Z, X, Y order to a rotation, and back (angles in 0..360).
    static glm::quat QuatFromEuler(const glm::vec3& degrees);
    static glm::vec3 EulerFromQuat(const glm::quat& q);

private:
    friend class GameObject;
    friend class Scene;
    void MarkDirty();

    static inline std::uint64_t changeEpoch_ = 0;
    GameObject* owner_;
    glm::vec3 localPosition_{0.0f};
    glm::vec3 localEuler_{0.0f};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1.0f};
    bool rotationFromEuler_ = false; // localRotation_ is QuatFromEuler(localEuler_)
    static inline std::uint64_t worldVersions_ = 0;
    // The local matrix, kept while the local values stay: a parent that moves (a tile of
    // the track) only costs its children one product each.
    mutable glm::mat4 local_{1.0f};
    mutable bool localDirty_ = true;
    mutable glm::mat4 world_{1.0f};
    mutable std::uint64_t worldVersion_ = 0;
    mutable bool dirty_ = true;
    mutable glm::mat4 inverse_{1.0f};
    mutable std::uint64_t inverseVersion_ = 0; // the world version inverse_ was taken at; 0 none
};

} // namespace zarnivo
