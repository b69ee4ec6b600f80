#pragma once

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/TypeInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace zarnivo {

class BoxCollider;
class GameObject;
class Scene;
class Task;
class Transform;
struct Collision;
struct Time;

// Declares a component type: its type description (fields and routines from the type's
// static `describe`, if it has one) and its clone.
#define ZARNIVO_COMPONENT(T)                                                                                 \
public:                                                                                                      \
    static const ::zarnivo::TypeInfo& StaticType() {                                                         \
        static const std::unique_ptr<::zarnivo::TypeInfo> info = [] {                                        \
            auto built = ::zarnivo::BuildTypeInfo<T>(#T);                                                    \
            built->frameCalls = ::zarnivo::FrameCallsOf<decltype(&T::FixedUpdate), decltype(&T::Update),     \
                                                         decltype(&T::LateUpdate)>();                         \
            return built;                                                                                    \
        }();                                                                                                 \
        return *info;                                                                                        \
    }                                                                                                        \
    const ::zarnivo::TypeInfo& type() const override {                                                       \
        return StaticType();                                                                                 \
    }                                                                                                        \
    std::unique_ptr<::zarnivo::Component> clone() const override {                                           \
        return std::make_unique<T>(*this);                                                                   \
    }

// A behaviour attached to a game object. The engine calls, in this order: Awake (once, the
// first time the object is active), OnEnable (each time it becomes active and enabled),
// Start (once, at the beginning of the frame after it was first enabled), then FixedUpdate
// per physics step and Update / LateUpdate per frame while active and enabled, OnDisable
// when it stops being so, and OnDestroy when it is destroyed (if it ever woke).
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    virtual const TypeInfo& type() const = 0;
    virtual std::unique_ptr<Component> clone() const = 0;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene* scene() const;
    // Scaled and unscaled time of the running scene.
    const Time& time() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Delayed calls of this component's routines by name, on scaled time. Scheduling a
    // name that is already pending adds another call.
    void Invoke(const std::string& routine, float delay);
    void InvokeRepeating(const std::string& routine, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& routine);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& routine) const;

    // Background tasks owned by this component; they end when its object is switched off
    // or the component is destroyed. Returns an id for StopCoroutine, 0 when refused
    // (a component that is not active does not start tasks).
    int StartCoroutine(Task task);
    void StopCoroutine(int id);
    void StopAllCoroutines();

    // Calls a described routine by name at once; false when the type has none.
    bool CallRoutine(const std::string& routine);

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics callbacks, delivered after the physics step to the active and enabled
    // components of the objects on both sides: a contact begins or ends, or a box enters a
    // trigger volume.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(BoxCollider& /*other*/) {}

private:
    friend class GameObject;
    friend class PhysicsWorld;
    friend class Scene;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false; // OnEnable ran and OnDisable has not yet
    bool destroyPending_ = false;
    // Slot in each of the scene's lists of components running that callback (kept small:
    // there is one of these per component, tens of thousands of them).
    std::uint32_t callIndex_[kFrameCallKinds] = {UINT32_MAX, UINT32_MAX, UINT32_MAX};
};

// The frame callbacks a type overrides (bits of TypeInfo::frameCalls), read from the types
// of its members: a callback still inherited from Component names Component's own.
template <class Fixed, class Update, class Late> constexpr unsigned FrameCallsOf() {
    using None = void (Component::*)();
    return (std::is_same_v<Fixed, None> ? 0u : kCallsFixedUpdate) | (std::is_same_v<Update, None> ? 0u : kCallsUpdate) |
           (std::is_same_v<Late, None> ? 0u : kCallsLateUpdate);
}

// `c` as a T, or null. A final type is told by its type description alone: a compare
// instead of a cast that searches the class tree (lookups run thousands of times a frame).
template <class T> T* ComponentAs(Component* c) {
    using Plain = std::remove_cv_t<T>;
    if constexpr (std::is_final_v<Plain> && requires { Plain::StaticType(); })
        return &c->type() == &Plain::StaticType() ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}

} // namespace zarnivo
