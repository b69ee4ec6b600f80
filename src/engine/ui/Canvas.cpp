#include "engine/ui/Canvas.h"

#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace zarnivo {

float Canvas::scaleFactor() const {
    if (!(screenSize.x > 0 && screenSize.y > 0 && referenceResolution.x > 0 && referenceResolution.y > 0))
        return 1.0f;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::Awake() {
    screenSize = Input::ScreenSize();
}

glm::vec2 Canvas::size() const {
    return screenSize / scaleFactor();
}

glm::vec2 Canvas::ScreenToCanvas(const glm::vec2& screen) const {
    return screen / scaleFactor();
}

glm::vec2 Canvas::CanvasToScreen(const glm::vec2& canvas) const {
    return canvas * scaleFactor();
}

} // namespace zarnivo
