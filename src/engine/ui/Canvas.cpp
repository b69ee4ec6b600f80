/*
 * Derives scale, size and offset afresh on each call from the screen size and the reference
 * resolution, so a resize needs no other update. The two point conversions are built on scale and
 * offset and undo each other.
 */
#include "engine/ui/Canvas.h"

#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace zarnivo {

namespace {

// The negated test also counts NaN as degenerate, keeping it out of the divisions.
bool Degenerate(const glm::vec2& screen, const glm::vec2& reference) {
    return !(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0);
}

} // namespace

float Canvas::scaleFactor() const {
    if (Degenerate(screenSize, referenceResolution)) return 1.0f;
    // A 960 × 1200 screen over 480 × 800 gives min(2, 1.5) = 1.5.
    return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
}

void Canvas::Awake() {
    screenSize = Input::ScreenSize();
}

glm::vec2 Canvas::size() const {
    if (Degenerate(screenSize, referenceResolution)) return screenSize;
    return {referenceResolution.x, std::max(referenceResolution.y, screenSize.y / scaleFactor())};
}

glm::vec2 Canvas::offset() const {
    if (Degenerate(screenSize, referenceResolution)) return glm::vec2(0.0f);
    // At that scale the canvas covers 720 of 960 pixels, leaving 120 on the left.
    return {std::floor((screenSize.x - size().x * scaleFactor()) * 0.5f), 0.0f};
}

glm::vec2 Canvas::ScreenToCanvas(const glm::vec2& screen) const {
    return (screen - offset()) / scaleFactor();
}

glm::vec2 Canvas::CanvasToScreen(const glm::vec2& canvas) const {
    return canvas * scaleFactor() + offset();
}

UiRect Canvas::viewRect() const {
    return {ScreenToCanvas({0.0f, 0.0f}), ScreenToCanvas(screenSize)};
}

UiRect Canvas::ReachSides(const UiRect& rect) const {
    // Half a pixel of slack: stretched pieces come out of float arithmetic.
    constexpr float kSlack = 0.5f;
    if (rect.min.x > kSlack || rect.max.x < size().x - kSlack) return rect;
    // In the same example the view runs from x = -80 to 560, and the piece widens to that.
    const UiRect view = viewRect();
    return {{std::min(rect.min.x, view.min.x), rect.min.y}, {std::max(rect.max.x, view.max.x), rect.max.y}};
}

} // namespace zarnivo
