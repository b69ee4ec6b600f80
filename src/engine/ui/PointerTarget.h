#pragma once

#include <glm/vec2.hpp>

namespace zarnivo {

class Canvas;
class GameObject;

// One step of a touch as a widget sees it.
struct PointerEvent {
    glm::vec2 screen{0.0f};    // screen pixels, origin lower left
    glm::vec2 position{0.0f};  // the same point in the widget's canvas pixels
    glm::vec2 delta{0.0f};     // canvas pixels moved since the last event of this touch
    GameObject* hit = nullptr; // the top-most object under the point, if any
    bool overTarget = false;   // whether that object is the receiving widget or inside it
};

// What the event system talks to: a widget that takes touches. The event system hands a
// touch to the nearest widget at or above the object it hits.
class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    virtual void OnPointerDown(const PointerEvent& /*e*/) {}
    virtual void OnPointerDrag(const PointerEvent& /*e*/) {}
    virtual void OnPointerUp(const PointerEvent& /*e*/) {}
    // The touch moved on to a dragging widget above this one (a list scrolled from a
    // button in it), or the widget went away: no up follows.
    virtual void OnPointerCancel() {}
    // Whether a touch that starts here keeps it when it travels: false hands a long
    // drag to the nearest dragging widget above.
    virtual bool KeepsDrag() const { return true; }
    virtual bool Drags() const { return false; }
};

} // namespace zarnivo
