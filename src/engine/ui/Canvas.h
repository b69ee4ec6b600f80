#pragma once

#include "engine/Component.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

namespace zarnivo {

// The root of an interface tree. Everything below it is laid out in reference pixels
// (480 × 800, portrait); the canvas scales that to the screen.
//
// The whole reference rectangle always fits the screen: the scale is the smaller of the
// width ratio and the height ratio. A screen taller than the reference shape (a tall
// phone) gives the canvas more height, so pieces anchored to the top and the bottom keep
// to the screen's edges; a wider one (a landscape window) keeps the reference width and
// centres it on whole pixels, with the world showing at the sides. No dialog laid out in
// the reference rectangle is ever cut.
//
// Screen and canvas points both have their origin at the lower left, y up, as touches
// arrive. Canvases are hit and drawn in `sortOrder`, higher on top.
class Canvas final : public Component {
    ZARNIVO_COMPONENT(Canvas)
public:
    glm::vec2 referenceResolution{480.0f, 800.0f};
    int sortOrder = 0;
    // Set by the platform when the window is made or resized.
    glm::vec2 screenSize{480.0f, 800.0f};

    static void describe(Fields<Canvas>& f) {
        f.field("referenceResolution", &Canvas::referenceResolution);
        f.field("sortOrder", &Canvas::sortOrder);
    }

    // Screen pixels per canvas pixel; 1 for a degenerate screen or reference.
    float scaleFactor() const;
    // The canvas's extent in canvas pixels.
    glm::vec2 size() const;
    // Where the canvas's lower left corner is on the screen, in whole screen pixels.
    glm::vec2 offset() const;
    glm::vec2 ScreenToCanvas(const glm::vec2& screen) const;
    glm::vec2 CanvasToScreen(const glm::vec2& canvas) const;
    // The whole screen in canvas pixels: wider than the canvas in a landscape window.
    UiRect viewRect() const;
    // A piece that spans the canvas's whole width (a backdrop, a dimmer, the swipe area)
    // spans the screen's: drawn and hit over the sides too. Others are left as they are.
    UiRect ReachSides(const UiRect& rect) const;

protected:
    // A canvas made after the window opened takes the screen it will be drawn on.
    void Awake() override;
};

} // namespace zarnivo
