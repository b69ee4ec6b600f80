#include "engine/physics/PhysicsWorld.h"

#include "engine/GameObject.h"
#include "engine/Layers.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <tuple>

namespace zarnivo {

namespace {

// At most this many push-out passes per step: enough to settle a body wedged between a
// floor and a wall without letting a deep overlap cost without bound.
constexpr int kPushPasses = 4;

std::vector<PhysicsWorld*>& Worlds() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

bool OnLayers(const BoxCollider& c, std::uint32_t mask) {
    return (Layers::Bit(c.gameObject().layer) & mask) != 0;
}

// Only objects switched on hold boxes and bodies that take part: the walk skips the
// switched-off parts (the sleeping tiles of the track pool).
void TakeInTree(GameObject& g, PhysicsWorld& world, void (*take)(PhysicsWorld&, Component&)) {
    if (!g.activeInHierarchy()) return;
    for (std::size_t i = 0; i < g.components().size(); ++i) take(world, *g.components()[i]);
    for (GameObject* child : g.children()) TakeInTree(*child, world, take);
}

// The face of `box` that `other` presses on: the axis with the shortest way out of the
// overlap (or across the gap), and the sign of that way out. On a tie, standing on something
// wins, and up beats down.
struct Face {
    int axis;
    float sign;
};
Face PressedFace(const Bounds& box, const Bounds& other) {
    const glm::vec3 down = box.max() - other.min(), up = other.max() - box.min();
    Face face{1, 1.0f};
    float best = PhysicsWorld::kInfinity;
    for (int a : {1, 0, 2}) {
        const float depth = std::min(down[a], up[a]);
        if (depth < best) {
            best = depth;
            face = {a, up[a] <= down[a] ? 1.0f : -1.0f};
        }
    }
    return face;
}

// Corners of the rectangle where `self` meets `other`, on the face of self that `other`
// pressed on when the step's move brought self to `entry`, ascending by (y, x, z). Normals
// point from other toward self. They replace what `points` held.
void ContactPoints(const Bounds& self, const Bounds& other, const Bounds& entry,
                   std::vector<ContactPoint>& points) {
    const Face f = PressedFace(entry, other);
    const int k = f.axis, i = (k + 1) % 3, j = (k + 2) % 3;
    glm::vec3 normal(0.0f);
    normal[k] = f.sign;
    const float face = f.sign > 0.0f ? self.min()[k] : self.max()[k];
    const glm::vec3 lo = glm::max(self.min(), other.min());
    const glm::vec3 hi = glm::min(self.max(), other.max());
    auto span = [&](int a) {
        // Boxes that only come near on this axis too meet along a line between them.
        if (hi[a] >= lo[a]) return std::pair{lo[a], hi[a]};
        const float mid = (lo[a] + hi[a]) * 0.5f;
        return std::pair{mid, mid};
    };
    const auto [i0, i1] = span(i);
    const auto [j0, j1] = span(j);
    points.clear();
    for (float a : {i0, i1})
        for (float b : {j0, j1}) {
            glm::vec3 p;
            p[k] = face;
            p[i] = a;
            p[j] = b;
            points.push_back({p, normal});
        }
    auto key = [](const ContactPoint& c) { return std::tie(c.point.y, c.point.x, c.point.z); };
    std::sort(points.begin(), points.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
    points.erase(std::unique(points.begin(), points.end(),
                             [&](const auto& a, const auto& b) { return key(a) == key(b); }),
                 points.end());
}

} // namespace

// Live, enabled components of the receiving objects (the body's object first), gathered
// before any is called so callbacks may add or remove components freely. The list is the
// world's own, taken for the call and handed back after it, so a delivery made from inside
// a callback gets a list of its own.
template <class F> void PhysicsWorld::ForEachReceiver(GameObject* first, GameObject* second, F&& call) {
    std::vector<Ref<Component>> receivers = std::move(receivers_);
    receivers.clear();
    for (GameObject* g : {first, second == first ? nullptr : second})
        if (g)
            for (const auto& c : g->components()) receivers.emplace_back(c.get());
    for (const Ref<Component>& r : receivers)
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) call(*c);
    receivers_ = std::move(receivers);
}

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) {
    Worlds().push_back(this);
    scene_.AddSystem(this);
    // Boxes and bodies that were switched on before the world existed.
    for (GameObject* root : std::vector<GameObject*>(scene_.roots()))
        TakeInTree(*root, *this, [](PhysicsWorld& world, Component& c) {
            if (!c.isActiveAndEnabled()) return;
            if (auto* box = ComponentAs<BoxCollider>(&c)) world.AddCollider(*box);
            if (auto* body = ComponentAs<Rigidbody>(&c)) world.AddBody(*body);
        });
}

PhysicsWorld::~PhysicsWorld() {
    scene_.RemoveSystem(this);
    std::erase(Worlds(), this);
    for (BoxCollider* c : broad_.colliders()) c->world_ = nullptr;
    for (Rigidbody* body : bodies_) {
        for (BoxCollider* c : body->colliders_) {
            c->world_ = nullptr;
            c->body_ = nullptr;
        }
        body->colliders_.clear();
        body->world_ = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Of(const Scene& scene) {
    for (PhysicsWorld* w : Worlds())
        if (&w->scene_ == &scene) return w;
    return nullptr;
}

std::size_t PhysicsWorld::colliderCount() const {
    std::size_t n = broad_.size();
    for (const Rigidbody* body : bodies_) n += body->colliders_.size();
    return n;
}

// ---- registration ----

Rigidbody* PhysicsWorld::OwnerOf(const BoxCollider& collider) const {
    for (const GameObject* g = &collider.gameObject(); g; g = g->parent())
        for (const auto& c : g->components())
            if (auto* body = ComponentAs<Rigidbody>(c.get()); body && body->world_ == this) return body;
    return nullptr;
}

void PhysicsWorld::Attach(BoxCollider& collider, Rigidbody* body) {
    collider.body_ = body;
    if (!body) {
        broad_.Insert(collider);
        return;
    }
    auto& list = body->colliders_;
    list.insert(
        std::upper_bound(list.begin(), list.end(), &collider,
                         [](const BoxCollider* a, const BoxCollider* b) { return a->seq_ < b->seq_; }),
        &collider);
}

void PhysicsWorld::Detach(BoxCollider& collider) {
    if (collider.body_)
        std::erase(collider.body_->colliders_, &collider);
    else
        broad_.Erase(collider);
    collider.body_ = nullptr;
}

void PhysicsWorld::AddCollider(BoxCollider& collider) {
    if (collider.world_) return;
    collider.world_ = this;
    collider.seq_ = ++nextSeq_; // a box switched on again starts new contacts
    Attach(collider, OwnerOf(collider));
}

// Contacts of a removed box are not dropped here: the next step no longer finds them and
// reports their end to whoever is still there.
void PhysicsWorld::RemoveCollider(BoxCollider& collider) {
    if (collider.world_ != this) return;
    Detach(collider);
    collider.world_ = nullptr;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.world_) return;
    body.world_ = this;
    body.stepped_ = false;
    bodies_.push_back(&body);
    // Boxes already switched on below it now move with it (unless a nearer body has them).
    std::vector<BoxCollider*> below;
    body.gameObject().GetComponentsInChildren<BoxCollider>(below);
    for (BoxCollider* c : below) {
        if (c->world_ != this) continue;
        Rigidbody* owner = OwnerOf(*c);
        if (owner == c->body_) continue;
        Detach(*c);
        Attach(*c, owner);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (body.world_ != this) return;
    body.world_ = nullptr;
    std::erase(bodies_, &body);
    const std::vector<BoxCollider*> boxes = std::move(body.colliders_);
    body.colliders_.clear();
    for (BoxCollider* c : boxes) Attach(*c, OwnerOf(*c));
}

// ---- queries ----

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           std::uint32_t layerMask, RaycastHit& hit, bool includeTriggers) {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance >= 0.0f)) return false;
    const glm::vec3 dir = direction / length;
    broad_.Refresh();
    RaycastHit best;
    best.distance = kInfinity;
    auto test = [&](BoxCollider& c, const Bounds& b) {
        if ((c.isTrigger && !includeTriggers) || !OnLayers(c, layerMask)) return;
        float distance = 0.0f;
        int axis = 0;
        // On equal distances the box met first in the scan keeps the hit.
        if (!b.RayEntry(origin, dir, distance, axis) || distance > maxDistance || distance >= best.distance)
            return;
        best.distance = distance;
        best.point = origin + dir * distance;
        best.normal = glm::vec3(0.0f);
        best.normal[axis] = dir[axis] > 0.0f ? -1.0f : 1.0f;
        best.collider = &c;
    };
    const float zEnd = dir.z == 0.0f ? origin.z : origin.z + dir.z * maxDistance;
    broad_.ForEachInZ(std::min(origin.z, zEnd), std::max(origin.z, zEnd),
                      [&](BoxCollider& c) { test(c, c.cached_); });
    for (Rigidbody* body : bodies_)
        for (BoxCollider* c : body->colliders_) test(*c, c->bounds());
    if (!best.collider) return false;
    hit = best;
    return true;
}

void PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::vector<Ref<BoxCollider>>& result,
                                 std::uint32_t layerMask, bool includeTriggers) {
    result.clear();
    if (!(radius >= 0.0f)) return;
    broad_.Refresh();
    std::vector<Overlap>& found = overlaps_;
    found.clear();
    auto test = [&](BoxCollider& c, const Bounds& b) {
        if ((c.isTrigger && !includeTriggers) || !OnLayers(c, layerMask)) return;
        if (b.SqrDistance(center) <= radius * radius) found.push_back({b.min().z, c.seq_, &c});
    };
    broad_.ForEachInZ(center.z - radius, center.z + radius, [&](BoxCollider& c) { test(c, c.cached_); });
    for (Rigidbody* body : bodies_)
        for (BoxCollider* c : body->colliders_) test(*c, c->bounds());
    std::sort(found.begin(), found.end(), [](const Overlap& a, const Overlap& b) {
        return std::tie(a.nearZ, a.seq) < std::tie(b.nearZ, b.seq);
    });
    for (const Overlap& f : found) result.emplace_back(f.collider);
}

// ---- the step ----

void PhysicsWorld::FixedStep(float dt) {
    broad_.Refresh();
    for (Rigidbody* body : bodies_) Integrate(*body, dt);
    broad_.KeepCurrent(); // only bodies moved, and their boxes are not cached
    FindContacts(found_);
    Report();
}

void PhysicsWorld::Integrate(Rigidbody& body, float dt) {
    Transform& t = body.transform();
    body.stepStart_ = t.position();
    if (body.pendingMove_) {
        t.SetPosition(*body.pendingMove_);
        body.pendingMove_.reset();
    }
    const glm::vec3 start = t.position();
    if (body.sleeping_ && body.stepped_ && start != body.stepEnd_)
        body.sleeping_ = false; // a script moved it

    if (!body.isKinematic && !body.sleeping_) {
        glm::vec3 v = body.velocity_;
        if (body.useGravity) v += gravity * dt;
        v += body.acceleration_ * dt;
        if (body.freezePositionX) v.x = 0.0f;
        if (body.freezePositionY) v.y = 0.0f;
        if (body.freezePositionZ) v.z = 0.0f;
        const glm::vec3 w = body.angularVelocity_;
        const float turn = glm::length(w) * dt;
        if (!body.freezeRotation && turn > 0.0f)
            t.SetRotation(glm::angleAxis(turn, glm::normalize(w)) * t.rotation());
        body.impactVelocity_ = v;
        for (BoxCollider* c : body.colliders_) c->entryBounds_ = c->bounds().Moved(v * dt);
        const glm::vec3 delta = PushOut(body, v * dt, v);
        body.velocity_ = v;
        if (delta != glm::vec3(0.0f)) t.SetPosition(start + delta);
    } else {
        body.impactVelocity_ = body.sleeping_ ? glm::vec3(0.0f) : body.velocity_;
        for (BoxCollider* c : body.colliders_) c->entryBounds_ = c->bounds();
    }
    body.acceleration_ = glm::vec3(0.0f);
    body.stepEnd_ = t.position();
    body.stepped_ = true;
}

template <class F>
void PhysicsWorld::ForEachSolidNear(const Rigidbody& body, const Bounds& area, F&& visit) const {
    broad_.ForEachInZ(area.min().z, area.max().z, [&](const BoxCollider& o) {
        if (!o.isTrigger && o.cached_.Intersects(area)) visit(o.cached_);
    });
    for (const Rigidbody* other : bodies_)
        if (other != &body)
            for (const BoxCollider* o : other->colliders_)
                if (!o->isTrigger)
                    if (const Bounds ob = o->bounds(); ob.Intersects(area)) visit(ob);
}

// Moves the body's solid boxes by `delta`, then out of every solid box they overlap, each
// time by the shortest way out along an unfrozen axis; velocity into that face is cut. A way
// out that leads into another box the body already presses on (the ground under a body that
// a taller box runs into), or out through the far side of the box, is taken only when there
// is no other. Returns the corrected move.
glm::vec3 PhysicsWorld::PushOut(const Rigidbody& body, glm::vec3 delta, glm::vec3& velocity) const {
    const bool frozen[3] = {body.freezePositionX, body.freezePositionY, body.freezePositionZ};
    std::vector<Bounds>& boxes = pushBoxes_;
    boxes.clear();
    for (const BoxCollider* c : body.colliders_)
        if (!c->isTrigger) boxes.push_back(c->bounds());
    std::vector<Bounds>& near = pushNear_;
    std::vector<std::pair<int, float>>& pressed = pushPressed_;
    for (int pass = 0; pass < kPushPasses; ++pass) {
        bool pushed = false;
        for (const Bounds& base : boxes) {
            near.clear();
            pressed.clear();
            ForEachSolidNear(body, base.Moved(delta).Expanded(kContactSkin), [&](const Bounds& o) {
                near.push_back(o);
                const Face f = PressedFace(base.Moved(delta), o);
                pressed.emplace_back(f.axis, f.sign);
            });
            for (std::size_t n = 0; n < near.size(); ++n) {
                const Bounds b = base.Moved(delta);
                const glm::vec3 down = b.max() - near[n].min(); // way out toward -axis
                const glm::vec3 up = near[n].max() - b.min();   // way out toward +axis
                if (!(down.x > 0 && up.x > 0 && down.y > 0 && up.y > 0 && down.z > 0 && up.z > 0)) continue;
                auto intoPressed = [&](int a, float sign) {
                    for (std::size_t m = 0; m < near.size(); ++m)
                        if (m != n && pressed[m].first == a && pressed[m].second == -sign) return true;
                    return false;
                };
                int axis = -1;
                float sign = 0.0f, distance = 0.0f;
                bool blocked = true;
                // A box the body merely rests in (the ground a hair deep under the feet) is
                // left the shallow way or not at all: never through its whole depth.
                const Face shallow = PressedFace(b, near[n]);
                const float shallowDepth = shallow.sign > 0.0f ? up[shallow.axis] : down[shallow.axis];
                const bool resting = shallowDepth <= kRestingDepth;
                for (int a : {1, 0, 2}) {
                    if (frozen[a] || (resting && a != shallow.axis)) continue;
                    for (float s : {1.0f, -1.0f}) {
                        if (resting && s != shallow.sign) continue;
                        const float d = s > 0.0f ? up[a] : down[a];
                        // Past the box's middle is out through its far side: through a wall
                        // the body was shoved against, or up over a bar that hit its head.
                        const float from = b.center[a] - near[n].center[a];
                        const bool through = from * (from + s * d) < 0.0f;
                        const bool into = intoPressed(a, s) || through;
                        if (axis < 0 || (blocked && !into) || (blocked == into && d < distance)) {
                            axis = a;
                            sign = s;
                            distance = d;
                            blocked = into;
                        }
                    }
                }
                if (axis < 0) continue; // held on every axis
                delta[axis] += sign * distance;
                if (velocity[axis] * sign < 0.0f) velocity[axis] = 0.0f;
                pushed = true;
            }
        }
        if (!pushed) break;
    }
    return delta;
}

PhysicsWorld::Side PhysicsWorld::Describe(BoxCollider& collider, const Bounds& bounds) const {
    Side s;
    s.seq = collider.seq_;
    s.collider = &collider;
    s.object = &collider.gameObject();
    s.bounds = bounds;
    if (Rigidbody* body = collider.body_) {
        s.body = body;
        s.bodyObject = &body->gameObject();
        s.velocity = body->impactVelocity_;
    }
    return s;
}

void PhysicsWorld::FindContacts(std::vector<Contact>& found) const {
    found.clear();
    for (std::size_t bi = 0; bi < bodies_.size(); ++bi) {
        for (BoxCollider* c : bodies_[bi]->colliders_) {
            const Bounds cb = c->bounds();
            const Bounds area = cb.Expanded(kContactSkin);
            auto consider = [&](BoxCollider& o, const Bounds& ob) {
                // Triggers need a real overlap; solid boxes touch within the skin.
                const bool trigger = c->isTrigger || o.isTrigger;
                if (!(trigger ? cb.Intersects(ob) : area.Intersects(ob))) return;
                // Which face was hit is read from where this step's move took the box, before
                // pushes: a body that may not give way along z, hit from the front, is pushed
                // aside, yet was hit on its front.
                const bool entered = c->entryBounds_.Expanded(kContactSkin).Intersects(ob);
                found.push_back({Describe(*c, cb), Describe(o, ob), trigger, entered ? c->entryBounds_ : cb});
            };
            broad_.ForEachInZ(area.min().z, area.max().z, [&](BoxCollider& o) { consider(o, o.cached_); });
            // Two bodies meet once: from the one switched on first.
            for (std::size_t bj = bi + 1; bj < bodies_.size(); ++bj)
                for (BoxCollider* o : bodies_[bj]->colliders_) consider(*o, o->bounds());
        }
    }
    std::sort(found.begin(), found.end(), [](const Contact& a, const Contact& b) {
        return std::tie(a.self.seq, a.other.seq, a.trigger) < std::tie(b.self.seq, b.other.seq, b.trigger);
    });
}

// Compares what touches now with what touched after the last step, then tells both sides:
// ended contacts first, then new ones, then trigger entries, each in key order.
void PhysicsWorld::Report() {
    // The step's contacts (found_) become the current ones; the last step's stay readable.
    previous_.swap(contacts_);
    contacts_.swap(found_);
    const std::vector<Contact>& previous = previous_;
    const std::vector<Contact>& found = contacts_; // callbacks never change it
    auto key = [](const Contact& c) { return std::tie(c.self.seq, c.other.seq, c.trigger); };
    std::vector<const Contact*>& ended = ended_;
    std::vector<const Contact*>& began = began_;
    ended.clear();
    began.clear();
    std::size_t i = 0, j = 0;
    while (i < previous.size() || j < found.size()) {
        if (j == found.size() || (i < previous.size() && key(previous[i]) < key(found[j]))) {
            ended.push_back(&previous[i++]);
        } else if (i == previous.size() || key(found[j]) < key(previous[i])) {
            began.push_back(&found[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    for (const Contact* c : ended)
        if (!c->trigger) {
            Deliver(c->self, c->other, Event::End, *c);
            Deliver(c->other, c->self, Event::End, *c);
        }
    for (const Contact* c : began)
        if (!c->trigger) {
            Deliver(c->self, c->other, Event::Begin, *c);
            Deliver(c->other, c->self, Event::Begin, *c);
        }
    for (const Contact* c : began)
        if (c->trigger) {
            Deliver(c->self, c->other, Event::Trigger, *c);
            Deliver(c->other, c->self, Event::Trigger, *c);
        }
}

void PhysicsWorld::Deliver(const Side& to, const Side& from, Event event, const Contact& contact) {
    if (event == Event::Trigger) {
        BoxCollider* other = from.collider.get();
        if (!other) return;
        ForEachReceiver(to.bodyObject.get(), to.object.get(),
                        [&](Component& c) { c.OnTriggerEnter(*other); });
        return;
    }
    Collision collision;
    collision.collider = from.collider;
    collision.gameObject = from.object;
    collision.rigidbody = from.body;
    collision.relativeVelocity = to.velocity - from.velocity;
    if (event == Event::Begin) {
        // The corners go in the world's kept list, lent to this collision for its calls.
        collision.contacts = std::move(points_);
        ContactPoints(contact.self.bounds, contact.other.bounds, contact.entry, collision.contacts);
        if (&to == &contact.other)
            for (ContactPoint& p : collision.contacts) p.normal = -p.normal;
    }
    ForEachReceiver(to.bodyObject.get(), to.object.get(), [&](Component& c) {
        if (event == Event::Begin)
            c.OnCollisionEnter(collision);
        else
            c.OnCollisionExit(collision);
    });
    if (event == Event::Begin) points_ = std::move(collision.contacts);
}

} // namespace zarnivo
