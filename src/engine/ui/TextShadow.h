#pragma once

#include "engine/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace zarnivo {

// A label's glyphs drawn again behind it in `effectColor`, so it reads over sky and road
// alike: once moved by `effectDistance` canvas pixels (a drop shadow; y up, so a negative
// y falls below), or with `outline` four times, to each diagonal by that distance. The
// label's own alpha fades it with the label.
class TextShadow final : public Component {
    ZARNIVO_COMPONENT(TextShadow)
public:
    glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 effectDistance{1.0f, -1.0f};
    bool outline = false;

    static void describe(Fields<TextShadow>& f) {
        f.field("effectColor", &TextShadow::effectColor);
        f.field("effectDistance", &TextShadow::effectDistance);
        f.field("outline", &TextShadow::outline);
    }
};

} // namespace zarnivo
