#pragma once

#include "engine/Component.h"

#include <glm/vec2.hpp>

namespace zarnivo {

// The root of an interface tree. Everything below it is laid out in reference pixels
// (480 × 800, portrait); the canvas scales that to the screen.
//
// The scale blends the width ratio and the height ratio by `matchWidthOrHeight`
// (0 = follow the width, 1 = follow the height) in log space, so halfway between a
// screen twice as wide and one twice as tall gives 1, not 1.25. The canvas then spans the
// whole screen in its own pixels: screen size / scale, which is the reference size only
// when the screen has the reference shape.
//
// Screen and canvas points both have their origin at the lower left, y up, as touches
// arrive. Canvases are hit and drawn in `sortOrder`, higher on top.
class Canvas final : public Component {
    ZARNIVO_COMPONENT(Canvas)
public:
    glm::vec2 referenceResolution{480.0f, 800.0f};
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;
    // Set by the platform when the window is made or resized.
    glm::vec2 screenSize{480.0f, 800.0f};

    static void describe(Fields<Canvas>& f) {
        f.field("referenceResolution", &Canvas::referenceResolution);
        f.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
        f.field("sortOrder", &Canvas::sortOrder);
    }

    // Screen pixels per canvas pixel; 1 for a degenerate screen or reference.
    float scaleFactor() const;
    // The canvas's extent in canvas pixels.
    glm::vec2 size() const;
    glm::vec2 ScreenToCanvas(const glm::vec2& screen) const;
    glm::vec2 CanvasToScreen(const glm::vec2& canvas) const;

protected:
    // A canvas made after the window opened takes the screen it will be drawn on.
    void Awake() override;
};

} // namespace zarnivo
