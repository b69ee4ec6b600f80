/*
 * Reaches the login controller by the names of its routines and fields, so this code needs no
 * knowledge of its class. The constructor finds the component once and the other methods go
 * through it. With no controller, reads give false or null and writes and calls do nothing.
 */
#include "online/SocialLink.h"

#include "core/Modules.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace zarnivo {
namespace {

// The controller is the component that answers the login routine.
Component* FindController(GameObject* object) {
    if (!object) return nullptr;
    // The first component with the routine wins, so component order matters if several have it.
    for (const auto& c : object->components())
        if (c->type().FindRoutine("FBlogin")) return c.get();
    return nullptr;
}

} // namespace

SocialLink::SocialLink(Ref<GameObject>& holder) {
    // The holder is the caller's own reference, so the fallback found here stays stored there.
    if (!holder.get()) holder = Modules.facebookController;
    controller_ = FindController(holder.get());
}

bool SocialLink::LoggedIn() const {
    return controller_ && Modules.fbID != "Null" && !Modules.fbID.empty();
}

bool SocialLink::Flag(const std::string& name) const {
    if (!controller_) return false;
    const FieldInfo* field = controller_->type().FindField(name);
    // The field address is cast without further checks, so the kind must match first; a field of
    // another kind reads as false.
    if (!field || field->kind != FieldKind::Bool) return false;
    return *static_cast<const bool*>(field->address(*controller_));
}

void SocialLink::SetFlag(const std::string& name, bool value) const {
    if (!controller_) return;
    const FieldInfo* field = controller_->type().FindField(name);
    if (field && field->kind == FieldKind::Bool) *static_cast<bool*>(field->address(*controller_)) = value;
}

GameObject* SocialLink::Object(const std::string& name) const {
    if (!controller_) return nullptr;
    const FieldInfo* field = controller_->type().FindField(name);
    if (!field || field->kind != FieldKind::ObjectRef) return nullptr;
    return static_cast<const Ref<GameObject>*>(field->address(*controller_))->get();
}

void SocialLink::Call(const std::string& routine) const {
    if (controller_) controller_->CallRoutine(routine);
}

} // namespace zarnivo
