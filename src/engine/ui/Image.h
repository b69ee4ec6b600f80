#pragma once

#include "engine/Component.h"

#include <string>

#include <glm/vec4.hpp>

namespace zarnivo {

// A picture of the interface: `sprite` names the picture resource; `fillAmount` (0..1)
// shows part of it, for bars and timers.
class Image final : public Component {
    ZARNIVO_COMPONENT(Image)
public:
    std::string sprite;
    glm::vec4 color{1.0f};
    float fillAmount = 1.0f;

    static void describe(Fields<Image>& f) {
        f.field("sprite", &Image::sprite);
        f.field("color", &Image::color);
        f.field("fillAmount", &Image::fillAmount);
    }
};

} // namespace zarnivo
