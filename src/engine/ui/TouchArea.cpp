/*
 * Passes a touch on to the handler's routines, with held_ marking it as running. Release, cancel
 * and disabling all end in OnPointerCancel, where that flag keeps onUp to one call per touch.
 */
#include "engine/ui/TouchArea.h"

#include "engine/GameObject.h"
#include "engine/ui/RoutineTarget.h"

namespace zarnivo {

void TouchArea::OnPointerDown(const PointerEvent& e) {
    held_ = true;
    position_ = e.screen;
    RoutineTarget::Call(handler.get(), onDown);
}

void TouchArea::OnPointerUp(const PointerEvent& e) {
    position_ = e.screen;
    OnPointerCancel();
}

void TouchArea::OnPointerCancel() {
    if (!held_) return;
    held_ = false;
    RoutineTarget::Call(handler.get(), onUp);
}

void TouchArea::Update() {
    if (held_) RoutineTarget::Call(handler.get(), onHeld);
}

} // namespace zarnivo
