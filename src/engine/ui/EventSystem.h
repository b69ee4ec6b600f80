#pragma once

#include "engine/Component.h"
#include "engine/ui/PointerTarget.h"

#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace zarnivo {

class Canvas;
class InputField;

// Turns one touch (screen pixels, origin lower left) into widget events. The touch goes
// to the top-most hit object: canvases by sort order, inside one the later sibling over
// the earlier and a child over its parent; only active objects whose enabled Image or
// Text takes raycasts can be hit, and nothing of a clipping scroll list outside its
// viewport. The widget that receives the touch is the nearest PointerTarget component at
// or above the hit object; it keeps the touch until it ends, except that a touch that
// travels more than `dragThreshold` screen pixels from a widget that does not keep drags
// (a button) moves on to the nearest dragging widget above it (the list it sits in).
//
// A touch that begins elsewhere ends the edit of the focused input field; typed text
// goes to that field. One touch at a time: the game's input is one finger.
class EventSystem final : public Component {
    ZARNIVO_COMPONENT(EventSystem)
public:
    float dragThreshold = 10.0f;

    static void describe(Fields<EventSystem>& f) { f.field("dragThreshold", &EventSystem::dragThreshold); }

    void PointerDown(const glm::vec2& screen);
    void PointerMove(const glm::vec2& screen);
    void PointerUp(const glm::vec2& screen);
    void TypeText(const std::string& typed);
    void Backspace();
    // The enter key: ends the edit of the focused field.
    void Submit();

    // The top-most object the point hits, or null.
    GameObject* Raycast(const glm::vec2& screen) const;
    // The widget holding the current touch, or null.
    Component* pressedTarget() const { return pressed_.get(); }
    InputField* focusedField() const;

private:
    struct Hit {
        GameObject* object = nullptr;
        Canvas* canvas = nullptr;
    };
    Hit RaycastHit(const glm::vec2& screen) const;
    const std::vector<Canvas*>& SortedCanvases() const;
    PointerEvent MakeEvent(const glm::vec2& screen, const Hit& hit, Component* target) const;
    // A live, running receiver, or null (it may have been switched off mid-touch).
    PointerTarget* Live(Component* c) const;

    Ref<Component> pressed_;
    Ref<InputField> focused_;
    glm::vec2 pressStart_{0.0f};
    glm::vec2 lastScreen_{0.0f};
    bool handedOver_ = false;
    mutable std::vector<Canvas*> sortedCanvases_;
};

} // namespace zarnivo
