#pragma once

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace zarnivo {

// The physics of one scene. It joins the scene's frame when made, and takes in the boxes
// and bodies that are switched on in that scene, now or later. Each fixed step integrates
// the bodies, pushes the moving ones out of solid boxes, then reports contacts that began
// or ended and trigger volumes entered. Everything runs in a fixed order: the same inputs
// give the same results. A world lives no longer than its scene; one world per scene.
class PhysicsWorld final : public SceneSystem {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Boxes this close still touch, so a body resting on the ground stays in contact.
    static constexpr float kContactSkin = 0.005f;
    // Overlaps at most this deep are a body resting on or against a box.
    static constexpr float kRestingDepth = 0.05f;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of a scene, or null when it has none.
    static PhysicsWorld* Of(const Scene& scene);
    Scene& scene() const { return scene_; }

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    // Nearest box along the ray within maxDistance whose object's layer is in layerMask.
    // Trigger volumes only count when asked. A ray that starts inside a box passes through
    // that box (it does not hit it), so probing down from just below a top finds what lies
    // underneath, and a probe from inside the caster's own box never hits that box.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 std::uint32_t layerMask, RaycastHit& hit, bool includeTriggers = false);
    // Every box on the given layers that meets the sphere, triggers included unless told
    // otherwise, in order of their near end along z (ties by when they were switched on).
    // They replace what `result` held: a caller that keeps its list from frame to frame
    // asks again without allocating once the list has grown.
    void OverlapSphere(const glm::vec3& center, float radius, std::vector<Ref<BoxCollider>>& result,
                       std::uint32_t layerMask = kAllLayers, bool includeTriggers = true);

    void FixedStep(float dt) override;

    // Boxes taking part now, fixed ones and those moving with bodies.
    std::size_t colliderCount() const;

private:
    friend class BoxCollider;
    friend class Rigidbody;

    // One side of a contact, captured when the contact was found, so its end can still be
    // told after that side is gone.
    struct Side {
        std::uint64_t seq = 0;
        Ref<BoxCollider> collider;
        Ref<GameObject> object;
        Ref<Rigidbody> body;
        Ref<GameObject> bodyObject;
        Bounds bounds;
        glm::vec3 velocity{0.0f};
    };
    // A box of a body (self) touching another box; keyed by the two registration numbers.
    struct Contact {
        Side self, other;
        bool trigger = false;
        Bounds entry; // self's box where the step's move took it, before pushes
    };
    enum class Event { Begin, End, Trigger };

    void AddCollider(BoxCollider& collider);
    void RemoveCollider(BoxCollider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void BoundsChanged() { broad_.MarkStale(); }

    Rigidbody* OwnerOf(const BoxCollider& collider) const;
    void Attach(BoxCollider& collider, Rigidbody* body);
    void Detach(BoxCollider& collider);

    void Integrate(Rigidbody& body, float dt);
    glm::vec3 PushOut(const Rigidbody& body, glm::vec3 delta, glm::vec3& velocity) const;
    template <class F> void ForEachSolidNear(const Rigidbody& body, const Bounds& area, F&& visit) const;
    void FindContacts(std::vector<Contact>& found) const;
    Side Describe(BoxCollider& collider, const Bounds& bounds) const;
    void Report();
    void Deliver(const Side& to, const Side& from, Event event, const Contact& contact);
    template <class F> void ForEachReceiver(GameObject* first, GameObject* second, F&& call);

    Scene& scene_;
    BroadPhase broad_;               // fixed boxes
    std::vector<Rigidbody*> bodies_; // in the order they were switched on
    std::vector<Contact> contacts_;  // touching now, sorted by key
    std::uint64_t nextSeq_ = 0;
    // Lists every step and query fills again, kept so that a frame allocates nothing once
    // they have grown.
    std::vector<Contact> found_, previous_;
    std::vector<const Contact*> ended_, began_;
    struct Overlap {
        float nearZ;
        std::uint64_t seq;
        BoxCollider* collider;
    };
    std::vector<Overlap> overlaps_;
    std::vector<Ref<Component>> receivers_; // of one delivery
    std::vector<ContactPoint> points_;      // the corners of a contact that begins
    mutable std::vector<Bounds> pushBoxes_, pushNear_;
    mutable std::vector<std::pair<int, float>> pushPressed_; // the pressed face of each near box
};

} // namespace zarnivo
