#pragma once

#include "engine/Component.h"

#include <string>

#include <glm/vec4.hpp>

namespace zarnivo {

// A text label of the interface. The text may carry colour tags <color=name>…</color>;
// `font` names the font resource the label draws with.
class Text final : public Component {
    ZARNIVO_COMPONENT(Text)
public:
    std::string text;
    std::string font;
    glm::vec4 color{1.0f};
    int fontSize = 24;

    static void describe(Fields<Text>& f) {
        f.field("text", &Text::text);
        f.field("font", &Text::font);
        f.field("color", &Text::color);
        f.field("fontSize", &Text::fontSize);
    }
};

} // namespace zarnivo
