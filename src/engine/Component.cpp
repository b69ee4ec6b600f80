/*
 * Passes a component's delayed calls and tasks on to the scene its object is in, and runs OnEnable
 * or OnDisable when its own switch changes. With no scene, scheduling and cancelling do nothing
 * and the queries answer false. Routines called by name are found through the type description.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace zarnivo {

// A copy keeps the fields and the enabled flag; it belongs to no object until attached and
// goes through its own lifecycle.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

// Needs an attached component, unlike scene(), which accepts a detached one.
Transform& Component::transform() const {
    return gameObject_->transform();
}

Scene* Component::scene() const {
    return gameObject_ ? gameObject_->scene() : nullptr;
}

// Outside a scene this is a shared clock at its defaults, so deltaTime reads 0.
const Time& Component::time() const {
    static const Time none;
    Scene* s = scene();
    return s ? s->time() : none;
}

// Stays false for an enabled component whose object is inactive, since OnEnable has not run.
bool Component::isActiveAndEnabled() const {
    return enableCalled_;
}

// Switching a component off does not end its background tasks; switching its object off does.
void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Here only the flag changes; when the object becomes active, GameObject::RefreshActive reads
    // it to decide on OnEnable.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyPending_) return;
    if (value && !enableCalled_) {
        // Set before the callback, so a refresh started inside OnEnable does not run it a second
        // time.
        enableCalled_ = true;
        scene()->ComponentEnabled(*this);
        OnEnable();
    } else if (!value && enableCalled_) {
        enableCalled_ = false;
        scene()->ComponentDisabled(*this, false);
        OnDisable();
    }
}

// The start time is scaled time, so the delay stretches with timeScale.
void Component::Invoke(const std::string& routine, float delay) {
    if (Scene* s = scene()) s->invokes().Schedule(*this, routine, s->time().time, delay, 0, false);
}

void Component::InvokeRepeating(const std::string& routine, float delay, float repeatRate) {
    if (Scene* s = scene()) s->invokes().Schedule(*this, routine, s->time().time, delay, repeatRate, true);
}

void Component::CancelInvoke() {
    if (Scene* s = scene()) s->invokes().Cancel(*this);
}

void Component::CancelInvoke(const std::string& routine) {
    if (Scene* s = scene()) s->invokes().Cancel(*this, routine);
}

bool Component::IsInvoking() const {
    Scene* s = scene();
    return s && s->invokes().IsPending(*this);
}

bool Component::IsInvoking(const std::string& routine) const {
    Scene* s = scene();
    return s && s->invokes().IsPending(*this, routine);
}

int Component::StartCoroutine(Task task) {
    Scene* s = scene();
    // A scene implies an object, so gameObject_ can be used once s is known to be set.
    if (!s || !gameObject_->activeInHierarchy() || destroyPending_) return 0;
    return s->StartCoroutine(*this, std::move(task));
}

void Component::StopCoroutine(int id) {
    if (Scene* s = scene()) s->StopCoroutine(*this, id);
}

void Component::StopAllCoroutines() {
    if (Scene* s = scene()) s->StopCoroutines(*this);
}

// Runs at once, whether or not the component is enabled or its object active.
bool Component::CallRoutine(const std::string& routine) {
    const RoutineInfo* info = type().FindRoutine(routine);
    if (!info) return false;
    info->call(*this);
    return true;
}

// If two fields share a name, the first in the list wins.
const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const RoutineInfo* TypeInfo::FindRoutine(const std::string& routineName) const {
    for (const auto& r : routines)
        if (r.name == routineName) return &r;
    return nullptr;
}

} // namespace zarnivo
