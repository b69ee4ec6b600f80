#pragma once

#include "engine/Component.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

namespace zarnivo {

// A list moved by dragging: `content` slides inside `viewport` (this object's own
// rectangle when none) along the allowed axes and stops at its edges; a content smaller
// than the viewport sits at its top-left. Let go, it glides on with the finger's speed
// when `inertia` is on, slowing to `decelerationRate` of its speed per second. Content
// that ends up past an edge without a drag (it grew or shrank, or the game moved it)
// springs back over about `elasticity` seconds, or at once when that is 0. The list runs
// on unscaled time, so it scrolls in a paused game. With `clip` on, the renderer shows
// and the event system hits the content only inside the viewport.
//
// The normalized position is 0..1 per axis: x 0 shows the content's left edge, y 1 its
// top (where a list starts).
class ScrollRect final : public Component, public PointerTarget {
    ZARNIVO_COMPONENT(ScrollRect)
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    bool clip = true;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float elasticity = 0.1f;

    static void describe(Fields<ScrollRect>& f) {
        f.field("content", &ScrollRect::content);
        f.field("viewport", &ScrollRect::viewport);
        f.field("horizontal", &ScrollRect::horizontal);
        f.field("vertical", &ScrollRect::vertical);
        f.field("clip", &ScrollRect::clip);
        f.field("inertia", &ScrollRect::inertia);
        f.field("decelerationRate", &ScrollRect::decelerationRate);
        f.field("elasticity", &ScrollRect::elasticity);
    }

    // The viewport's rectangle in canvas pixels.
    UiRect viewRect() const;
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(const glm::vec2& p);
    // Moves the content by a canvas-pixel offset, within the allowed axes and the edges.
    void ScrollBy(const glm::vec2& delta);

    // Canvas pixels per second the list glides at.
    glm::vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = springVelocity_ = glm::vec2(0.0f); }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& /*e*/) override { dragging_ = false; }
    void OnPointerCancel() override { dragging_ = false; }
    bool Drags() const override { return true; }

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    // How far the content must move to cover the viewport where it can.
    glm::vec2 OutOfBounds() const;
    // Moves the content so that it covers the viewport where it can.
    void Clamp();

    glm::vec2 velocity_{0.0f};
    glm::vec2 springVelocity_{0.0f};
    glm::vec2 dragMoved_{0.0f};
    bool dragging_ = false;
};

} // namespace zarnivo
