/*
 * Arms the button on pointer down and, on a release over it, runs the wired routines in index
 * order.
 */
#include "engine/ui/Button.h"

#include "engine/GameObject.h"
#include "engine/ui/RoutineTarget.h"

namespace zarnivo {

void Button::AddOnClick(GameObject* target, const std::string& routine) {
    onClickTargets.emplace_back(target);
    onClickRoutines.push_back(routine);
}

void Button::Click() {
    if (!interactable) return;
    // Copies: a handler may rewire or destroy this button.
    const std::vector<Ref<GameObject>> targets = onClickTargets;
    const std::vector<std::string> routines = onClickRoutines;
    // Stops at the shorter list, so an entry without a partner is skipped.
    for (std::size_t i = 0; i < routines.size() && i < targets.size(); ++i)
        RoutineTarget::Call(targets[i].get(), routines[i]);
}

void Button::OnPointerDown(const PointerEvent& /*e*/) {
    // A press made while not interactable never arms the button, even if it becomes interactable
    // before release.
    pressed_ = interactable;
}

void Button::OnPointerUp(const PointerEvent& e) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && e.overTarget) Click();
}

} // namespace zarnivo
