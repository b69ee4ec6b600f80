#pragma once

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace zarnivo {

class Font;
class FontLibrary;

// One shaped glyph, sizes in ems (font units over units per em) so any size can use it.
struct ShapedGlyph {
    const Font* font = nullptr;
    unsigned glyph = 0;
    // The character (index into its paragraph) this glyph was shaped from.
    int cluster = 0;
    float advance = 0.0f;
    glm::vec2 offset{0.0f};
};

// A stretch of a paragraph in one direction, font and script; glyphs in visual order.
struct ShapedItem {
    int start = 0;
    int length = 0;
    int level = 0; // bidi embedding level: odd reads right to left
    std::vector<ShapedGlyph> glyphs;
};

// A paragraph (text between line breaks) in logical order, shaped.
struct ShapedParagraph {
    std::vector<char32_t> chars;
    std::vector<glm::vec4> colors;        // per character, from the label's colour runs
    std::vector<float> advances;          // per character, ems: what a line spends on it
    std::vector<std::uint8_t> breakAfter; // a line may end after this character
    std::vector<ShapedItem> items;
};

struct ShapedText {
    std::vector<ShapedParagraph> paragraphs;
    // Of the label's own font, in ems.
    float ascender = 0.0f;
    float lineHeight = 0.0f;
};

// A glyph placed at a size: `origin` is its pen position on the baseline in canvas pixels.
struct PlacedGlyph {
    const Font* font = nullptr;
    unsigned glyph = 0;
    int cluster = 0; // the character of its paragraph it was shaped from
    glm::vec2 origin{0.0f};
    glm::vec4 color{1.0f};
};

// Lines of a shaped text at one size: glyph origins run from x 0 at each line's left end
// along its baseline (y 0).
struct TextLines {
    struct Line {
        std::vector<PlacedGlyph> glyphs;
        float width = 0.0f;
        // Which paragraph, and the characters of it the line shows: [start, end).
        int paragraph = 0, start = 0, end = 0;
    };
    std::vector<Line> lines;
    float size = 0.0f;
    float lineHeight = 0.0f; // canvas pixels
    float ascender = 0.0f;

    float width() const;
    float height() const { return lineHeight * static_cast<float>(lines.size()); }
};

// Turns a label's colour runs into placed glyphs: HarfBuzz shapes every stretch of one
// direction, font and script; FriBidi orders the directions (a paragraph reads the way its
// first letter does: an Arabic one right to left, its numbers and Latin words left to right
// inside it; the texts kept in logical order). "\n"
// starts a line; lines wrap to a width at the break opportunities of the Unicode rules.
class TextShaper {
public:
    explicit TextShaper(FontLibrary& fonts) : fonts_(fonts) {}

    // Characters `primary` lacks are shaped in the first fallback font that has them.
    ShapedText Shape(const std::vector<TextRun>& runs, const Font& primary);

    // Gives the characters the colours of `runs`: the same text as shaped, in other colours
    // (a label fading or changing colour needs no new shaping).
    static void Recolor(ShapedText& text, const std::vector<TextRun>& runs);

    // The lines at `size` canvas pixels per em, wrapped at `wrapWidth` (0 or less: only at
    // line breaks) where the Unicode line breaking rules allow. A word wider than the line
    // overflows it: words are never cut.
    static TextLines Arrange(const ShapedText& text, float size, float wrapWidth);

    // The size a label draws at in `box`: with best fit the largest whole size in
    // [minSize, maxSize] whose wrapped lines fit the box (the smaller bound when none
    // does); otherwise its font size, or the largest size down to half of it whose lines
    // fit. Either is made smaller still when a word would not fit across the box.
    static int FitSize(const ShapedText& text, const Text& label, const glm::vec2& box);

    // The lines moved into `rect` by the anchor: each line aligned on its own, the block
    // put at the top, middle or bottom.
    static std::vector<PlacedGlyph> Place(const TextLines& lines, const UiRect& rect, TextAnchor anchor);

private:
    FontLibrary& fonts_;
};

} // namespace zarnivo
