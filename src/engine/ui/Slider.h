#pragma once

#include "engine/Component.h"
#include "engine/ui/PointerTarget.h"

#include <string>

namespace zarnivo {

// A value picked by dragging along the widget's rectangle: left to right (or bottom to
// top when `vertical`) runs from minValue to maxValue. Each change of the value calls
// `onValueChangedRoutine` on `onValueChangedTarget`.
class Slider final : public Component, public PointerTarget {
    ZARNIVO_COMPONENT(Slider)
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool vertical = false;
    bool interactable = true;
    Ref<GameObject> onValueChangedTarget;
    std::string onValueChangedRoutine;

    static void describe(Fields<Slider>& f) {
        f.field("minValue", &Slider::minValue);
        f.field("maxValue", &Slider::maxValue);
        f.field("wholeNumbers", &Slider::wholeNumbers);
        f.field("vertical", &Slider::vertical);
        f.field("interactable", &Slider::interactable);
        f.field("value", &Slider::value_);
        f.field("onValueChangedTarget", &Slider::onValueChangedTarget);
        f.field("onValueChangedRoutine", &Slider::onValueChangedRoutine);
    }

    float value() const;
    // Held to the range (either order of the ends) and rounded for whole numbers; the
    // handler runs only when the value changes.
    void SetValue(float v);
    // Sets the value without calling the handler (filling a dialog from saved settings).
    void SetValueWithoutNotify(float v);
    // 0..1 along the range; 0 when the range is empty.
    float normalizedValue() const;

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    bool Drags() const override { return true; }

private:
    float Constrain(float v) const;
    void FollowPointer(const PointerEvent& e);

    float value_ = 0.0f;
};

} // namespace zarnivo
