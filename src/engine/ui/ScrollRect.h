#pragma once

#include "engine/Component.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

namespace zarnivo {

// A list moved by dragging: `content` slides inside `viewport` (this object's own
// rectangle when none) along the allowed axes and stops at its edges; a content smaller
// than the viewport sits at its top-left. No inertia: the list stops with the finger.
// With `clip` on, the renderer shows and the event system hits the content only inside
// the viewport.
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

    static void describe(Fields<ScrollRect>& f) {
        f.field("content", &ScrollRect::content);
        f.field("viewport", &ScrollRect::viewport);
        f.field("horizontal", &ScrollRect::horizontal);
        f.field("vertical", &ScrollRect::vertical);
        f.field("clip", &ScrollRect::clip);
    }

    // The viewport's rectangle in canvas pixels.
    UiRect viewRect() const;
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(const glm::vec2& p);
    // Moves the content by a canvas-pixel offset, within the allowed axes and the edges.
    void ScrollBy(const glm::vec2& delta);

    void OnPointerDrag(const PointerEvent& e) override { ScrollBy(e.delta); }
    bool Drags() const override { return true; }

private:
    // Moves the content so that it covers the viewport where it can.
    void Clamp();
};

} // namespace zarnivo
