#pragma once

#include "engine/Component.h"
#include "engine/ui/PointerTarget.h"

#include <glm/vec2.hpp>
#include <string>

namespace zarnivo {

// A region that reports a touch to a handler by routine name: `onDown` when it begins,
// `onHeld` every frame while it is held (moving or not), `onUp` when it ends. The main
// screen's swipes are read this way.
class TouchArea final : public Component, public PointerTarget {
    ZARNIVO_COMPONENT(TouchArea)
public:
    Ref<GameObject> handler;
    std::string onDown;
    std::string onHeld;
    std::string onUp;

    static void describe(Fields<TouchArea>& f) {
        f.field("handler", &TouchArea::handler);
        f.field("onDown", &TouchArea::onDown);
        f.field("onHeld", &TouchArea::onHeld);
        f.field("onUp", &TouchArea::onUp);
    }

    bool held() const { return held_; }
    // Where the touch is now (or ended), in screen pixels.
    glm::vec2 position() const { return position_; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override { position_ = e.screen; }
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerCancel() override;

protected:
    void Update() override;
    // Switched off mid-touch: the handler hears the end, so it never waits for one.
    void OnDisable() override { OnPointerCancel(); }

private:
    bool held_ = false;
    glm::vec2 position_{0.0f};
};

} // namespace zarnivo
