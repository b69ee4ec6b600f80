#pragma once

#include "engine/Component.h"

#include <glm/vec2.hpp>

namespace zarnivo {

class Canvas;

// A rectangle in canvas pixels, min at the lower left.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(const glm::vec2& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// Places an interface object inside its parent's rectangle. The anchors (fractions of
// the parent's rectangle) fix a corner box; `sizeDelta` grows it; the pivot (a fraction
// of the object's own rectangle) sits at the anchors' point of the same fraction, moved
// by `anchoredPosition`. Equal anchors give a fixed-size box; anchors 0 and 1 stretch.
//
// The object's Transform adds on top: its local position moves the pivot (animations,
// the small 2D body and game code place interface pieces that way) and its local scale
// scales the rectangle and everything below about the pivot. The rectangle itself is
// never turned: a turn about z (the guide's arrow) is applied where the piece is drawn,
// about its pivot; touches are tested against the unturned rectangle.
//
// The parent's rectangle is that of the nearest ancestor with a RectTransform or a
// Canvas; objects in between without either pass their parent's rectangle through.
class RectTransform final : public Component {
    ZARNIVO_COMPONENT(RectTransform)
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    static void describe(Fields<RectTransform>& f) {
        f.field("anchorMin", &RectTransform::anchorMin);
        f.field("anchorMax", &RectTransform::anchorMax);
        f.field("pivot", &RectTransform::pivot);
        f.field("anchoredPosition", &RectTransform::anchoredPosition);
        f.field("sizeDelta", &RectTransform::sizeDelta);
    }

    // The rectangle in canvas pixels, with every scale and offset above applied.
    UiRect rect() const;
    // The canvas this object is laid out in (nearest ancestor-or-self), or null.
    Canvas* canvas() const;

    // Sets sizeDelta so the rectangle has this size along one axis (0 = x, 1 = y).
    void SetSizeWithCurrentAnchors(int axis, float size);
    // The rectangle's size before any scale, from the parent's rectangle.
    glm::vec2 layoutSize() const;
};

} // namespace zarnivo
