/*
 * Turns a pointer position along the widget's rectangle into a value within the range and reports
 * changes to the handler. Both pointer events go through FollowPointer to SetValue. Constrain is
 * applied on reading as well as on writing, so a range changed after the value was stored still
 * holds.
 */
#include "engine/ui/Slider.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoutineTarget.h"

#include <algorithm>
#include <cmath>

namespace zarnivo {

float Slider::Constrain(float v) const {
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    // std::clamp would let NaN through, since comparisons with it are false.
    if (std::isnan(v)) v = low;
    v = std::clamp(v, low, high);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::value() const {
    return Constrain(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Constrain(v);
}

void Slider::SetValue(float v) {
    const float before = value();
    value_ = Constrain(v);
    if (value_ != before) RoutineTarget::Call(onValueChangedTarget.get(), onValueChangedRoutine);
}

float Slider::normalizedValue() const {
    if (minValue == maxValue) return 0.0f;
    return (value() - minValue) / (maxValue - minValue);
}

void Slider::FollowPointer(const PointerEvent& e) {
    if (!interactable) return;
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    const UiRect r = rt->rect();
    const int axis = vertical ? 1 : 0;
    const float length = r.size()[axis];
    if (!(length > 0)) return;
    const float t = std::clamp((e.position[axis] - r.min[axis]) / length, 0.0f, 1.0f);
    // With the ends swapped the slider runs backwards: from 10 to 0, t = 0.25 gives 7.5.
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    FollowPointer(e);
}

void Slider::OnPointerDrag(const PointerEvent& e) {
    FollowPointer(e);
}

} // namespace zarnivo
