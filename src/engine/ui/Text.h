#pragma once

#include "engine/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace zarnivo {

// Where a label's lines sit in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <> struct EnumNames<TextAnchor> {
    static const EnumInfo& Get() {
        static const EnumInfo info{{"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"}};
        return info;
    }
};

// A stretch of a label drawn in one colour.
struct TextRun {
    std::string text;
    glm::vec4 color{1.0f};
};

// A text label of the interface. The text may carry colour tags <color=name>…</color>;
// `font` names the font resource the label draws with.
//
// Labels let touches through unless `raycastTarget` is set: most of them sit over
// buttons and the touch area.
class Text final : public Component {
    ZARNIVO_COMPONENT(Text)
public:
    std::string text;
    std::string font;
    glm::vec4 color{1.0f};
    int fontSize = 24;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    // Shrinks or grows the size within [minSize, maxSize] to fit the rectangle.
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    bool raycastTarget = false;

    static void describe(Fields<Text>& f) {
        f.field("text", &Text::text);
        f.field("font", &Text::font);
        f.field("color", &Text::color);
        f.field("fontSize", &Text::fontSize);
        f.field("alignment", &Text::alignment);
        f.field("richText", &Text::richText);
        f.field("bestFit", &Text::bestFit);
        f.field("minSize", &Text::minSize);
        f.field("maxSize", &Text::maxSize);
        f.field("raycastTarget", &Text::raycastTarget);
    }

    // The text cut into runs of one colour. Tags open with <color=name> or
    // <color=#rrggbb> / <color=#rrggbbaa> and close with </color>; they nest. A tag's
    // colour replaces the label's, times the label's alpha, so a fading label fades its
    // coloured words too. Anything that is not a well-formed colour tag (and every tag
    // when `richText` is off) is shown as written; tags left open end with the text.
    std::vector<TextRun> Runs() const;

    // The size the renderer draws at for one line of this text: `fontSize`, or with
    // `bestFit` the largest whole size in [minSize, maxSize] at which a line of
    // `widthPerSize` × size by `heightPerSize` × size fits `box` (minSize when none does).
    int FittedSize(float widthPerSize, float heightPerSize, const glm::vec2& box) const;

    // A colour by the rich-text names ("red", "yellow", "#ff8000", ...); false when unknown.
    static bool ParseColor(const std::string& value, glm::vec4& out);
};

} // namespace zarnivo
