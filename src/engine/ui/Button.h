#pragma once

#include "engine/Component.h"
#include "engine/ui/PointerTarget.h"

#include <string>
#include <vector>

namespace zarnivo {

// A pressable widget. A click is a touch that starts and ends on the button while it is
// interactable; it calls, in order, each routine of `onClickRoutines` on the object of
// the same index in `onClickTargets` (scene data wires buttons this way).
class Button final : public Component, public PointerTarget {
    ZARNIVO_COMPONENT(Button)
public:
    bool interactable = true;
    std::vector<Ref<GameObject>> onClickTargets;
    std::vector<std::string> onClickRoutines;

    static void describe(Fields<Button>& f) {
        f.field("interactable", &Button::interactable);
        f.field("onClickTargets", &Button::onClickTargets);
        f.field("onClickRoutines", &Button::onClickRoutines);
        f.routine("Click", &Button::Click);
    }

    // Held down by a touch right now.
    bool pressed() const { return pressed_; }
    void AddOnClick(GameObject* target, const std::string& routine);
    // Runs the handlers as a click would, when interactable.
    void Click();

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerCancel() override { pressed_ = false; }
    bool KeepsDrag() const override { return false; }

protected:
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

} // namespace zarnivo
