#include "render/text/TextShaper.h"

#include "render/text/Font.h"
#include "render/text/FontLibrary.h"

#include <algorithm>
#include <fribidi.h>
#include <hb.h>

#include <linebreak.h>
#include <mutex>

namespace zarnivo {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Appends the code points of `text`; every byte that starts no well-formed character reads
// as one replacement mark.
void DecodeUtf8(const std::string& text, const glm::vec4& color, std::vector<char32_t>& out,
                std::vector<glm::vec4>& colors) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            c = lead & 0x07;
        } else {
            extra = -1;
        }
        std::size_t used = 1;
        if (extra > 0) {
            bool ok = i + static_cast<std::size_t>(extra) < text.size();
            for (int k = 1; ok && k <= extra; ++k) {
                const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
                if ((next & 0xC0) != 0x80)
                    ok = false;
                else
                    c = (c << 6) | (next & 0x3F);
            }
            constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
            if (ok && (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
            if (ok)
                used = static_cast<std::size_t>(extra) + 1;
            else
                c = kReplacement;
        } else if (extra < 0) {
            c = kReplacement;
        }
        out.push_back(c);
        colors.push_back(color);
        i += used;
    }
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Where a line may end, by the Unicode line breaking rules: after spaces, after hyphens,
// between ideographs and kana (closing marks kept with what they close), never inside a
// word of an alphabet.
void FindBreaks(ShapedParagraph& p) {
    static std::once_flag ready;
    std::call_once(ready, init_linebreak);
    const std::size_t n = p.chars.size();
    p.breakAfter.assign(n, 0);
    if (n == 0) return;
    std::vector<char> breaks(n);
    static_assert(sizeof(utf32_t) == sizeof(char32_t));
    set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(p.chars.data()), n, nullptr, breaks.data());
    // The paragraph's end is a break of its own; only the ones inside count here.
    for (std::size_t i = 0; i + 1 < n; ++i) p.breakAfter[i] = breaks[i] == LINEBREAK_ALLOWBREAK;
}

hb_script_t ScriptOf(char32_t c) {
    return hb_unicode_script(hb_unicode_funcs_get_default(), c);
}

bool IsNeutralScript(hb_script_t s) {
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// Characters of no script of their own (spaces, digits, punctuation, marks) take the
// script around them, so a word and its punctuation shape together.
std::vector<hb_script_t> ResolveScripts(const std::vector<char32_t>& chars) {
    std::vector<hb_script_t> scripts(chars.size(), HB_SCRIPT_COMMON);
    hb_script_t last = HB_SCRIPT_COMMON;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const hb_script_t s = ScriptOf(chars[i]);
        if (!IsNeutralScript(s)) last = s;
        scripts[i] = IsNeutralScript(s) ? last : s;
    }
    // Leading neutrals take the first real script.
    hb_script_t first = HB_SCRIPT_COMMON;
    for (std::size_t i = chars.size(); i-- > 0;) {
        if (!IsNeutralScript(ScriptOf(chars[i]))) first = scripts[i];
        if (scripts[i] == HB_SCRIPT_COMMON) scripts[i] = first;
    }
    return scripts;
}

bool IsMark(char32_t c) {
    const hb_unicode_general_category_t g = hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
    return g == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           g == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK || g == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK ||
           c == 0x200D || c == 0x200C;
}

std::vector<FriBidiLevel> BidiLevels(const std::vector<char32_t>& chars) {
    const auto n = static_cast<FriBidiStrIndex>(chars.size());
    std::vector<FriBidiCharType> types(chars.size());
    std::vector<FriBidiBracketType> brackets(chars.size());
    std::vector<FriBidiLevel> levels(chars.size(), 0);
    if (chars.empty()) return levels;
    const auto* text = reinterpret_cast<const FriBidiChar*>(chars.data());
    fribidi_get_bidi_types(text, n, types.data());
    fribidi_get_bracket_types(text, n, types.data(), brackets.data());
    // A paragraph reads in the direction of its first letter: an Arabic label is a right to
    // left line whose numbers, Latin words and punctuation take their places inside it (the
    // "!" ending "أنقذني!" on the left, the "3" of "3 حزمة مفاتيح" on the right); one that
    // starts in Latin letters reads left to right. Text with no letter at all reads left to right.
    FriBidiParType base = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) == 0)
        std::fill(levels.begin(), levels.end(), 0);
    return levels;
}

void ShapeItem(ShapedParagraph& p, ShapedItem& item, const Font& font, hb_script_t script,
               hb_buffer_t* buffer) {
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(p.chars.data()),
                        static_cast<int>(p.chars.size()), static_cast<unsigned>(item.start), item.length);
    hb_buffer_set_direction(buffer, item.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, script);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font.shaper(), buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    const float perUnit = 1.0f / font.unitsPerEm();
    item.glyphs.reserve(count);
    for (unsigned g = 0; g < count; ++g) {
        ShapedGlyph glyph;
        glyph.font = &font;
        glyph.glyph = infos[g].codepoint;
        glyph.cluster = static_cast<int>(infos[g].cluster);
        glyph.advance = static_cast<float>(positions[g].x_advance) * perUnit;
        glyph.offset = {static_cast<float>(positions[g].x_offset) * perUnit,
                        static_cast<float>(positions[g].y_offset) * perUnit};
        p.advances[static_cast<std::size_t>(glyph.cluster)] += glyph.advance;
        item.glyphs.push_back(glyph);
    }
}

} // namespace

float TextLines::width() const {
    float widest = 0.0f;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    return widest;
}

ShapedText TextShaper::Shape(const std::vector<TextRun>& runs, const Font& primary) {
    ShapedText out;
    out.ascender = primary.ascender() / primary.unitsPerEm();
    out.lineHeight = primary.lineHeight() / primary.unitsPerEm();

    std::vector<char32_t> all;
    std::vector<glm::vec4> allColors;
    for (const TextRun& run : runs) DecodeUtf8(run.text, run.color, all, allColors);

    hb_buffer_t* buffer = hb_buffer_create();
    std::size_t from = 0;
    while (from <= all.size()) {
        std::size_t to = from;
        while (to < all.size() && all[to] != U'\n') ++to;
        ShapedParagraph& p = out.paragraphs.emplace_back();
        for (std::size_t i = from; i < to; ++i) {
            if (all[i] == U'\r') continue; // a Windows line end is one break
            p.chars.push_back(all[i]);
            p.colors.push_back(allColors[i]);
        }
        from = to + 1;

        const std::size_t n = p.chars.size();
        p.advances.assign(n, 0.0f);
        FindBreaks(p);
        const std::vector<FriBidiLevel> levels = BidiLevels(p.chars);
        const std::vector<hb_script_t> scripts = ResolveScripts(p.chars);
        std::vector<const Font*> fontOf(n, &primary);
        for (std::size_t i = 0; i < n; ++i) {
            const char32_t c = p.chars[i];
            if (primary.HasChar(c)) continue;
            if (IsMark(c) && i > 0) {
                fontOf[i] = fontOf[i - 1];
                continue;
            }
            // Stand-in fonts are opened only once a text needs one.
            for (const Font* f : fonts_.Fallbacks(primary.bold()))
                if (f->HasChar(c)) {
                    fontOf[i] = f;
                    break;
                }
        }
        for (std::size_t start = 0; start < n;) {
            std::size_t end = start + 1;
            while (end < n && levels[end] == levels[start] && fontOf[end] == fontOf[start] &&
                   scripts[end] == scripts[start])
                ++end;
            ShapedItem& item = p.items.emplace_back();
            item.start = static_cast<int>(start);
            item.length = static_cast<int>(end - start);
            item.level = levels[start];
            ShapeItem(p, item, *fontOf[start], scripts[start], buffer);
            start = end;
        }
    }
    hb_buffer_destroy(buffer);
    return out;
}

void TextShaper::Recolor(ShapedText& text, const std::vector<TextRun>& runs) {
    std::vector<char32_t> all;
    std::vector<glm::vec4> colors;
    for (const TextRun& run : runs) DecodeUtf8(run.text, run.color, all, colors);
    std::size_t paragraph = 0, at = 0;
    for (std::size_t i = 0; i < all.size() && paragraph < text.paragraphs.size(); ++i) {
        if (all[i] == U'\n') {
            ++paragraph;
            at = 0;
        } else if (all[i] != U'\r' && at < text.paragraphs[paragraph].colors.size()) {
            text.paragraphs[paragraph].colors[at++] = colors[i];
        }
    }
}

TextLines TextShaper::Arrange(const ShapedText& text, float size, float wrapWidth) {
    TextLines out;
    out.size = size;
    out.lineHeight = text.lineHeight * size;
    out.ascender = text.ascender * size;
    if (size <= 0.0f) return out;
    const float limit = wrapWidth > 0.0f ? wrapWidth / size : 0.0f;

    for (std::size_t index = 0; index < text.paragraphs.size(); ++index) {
        const ShapedParagraph& p = text.paragraphs[index];
        const int n = static_cast<int>(p.chars.size());
        int start = 0;
        do {
            // Fill the line up to the width; spaces may hang past it.
            int end = n;
            float width = 0.0f;
            int lastBreak = -1;
            for (int i = start; i < n; ++i) {
                const float w = p.advances[static_cast<std::size_t>(i)];
                // A word wider than the line overflows it up to its end: it is never cut.
                if (limit > 0.0f && width + w > limit && i > start && lastBreak >= start &&
                    !IsSpace(p.chars[static_cast<std::size_t>(i)])) {
                    end = lastBreak + 1;
                    break;
                }
                width += w;
                if (p.breakAfter[static_cast<std::size_t>(i)]) lastBreak = i;
            }
            // Spaces a wrap broke at hang outside the line; typed ones at a paragraph's end
            // count (a caret after them moves on).
            int visibleEnd = end;
            while (end < n && visibleEnd > start &&
                   IsSpace(p.chars[static_cast<std::size_t>(visibleEnd - 1)]))
                --visibleEnd;

            // The line's pieces of each item, then the bidi reordering of whole pieces: from
            // the highest level down to the lowest odd one, reverse every run at or above it.
            struct Piece {
                const ShapedItem* item;
                int level;
            };
            std::vector<Piece> pieces;
            int highest = 0, lowestOdd = 255;
            for (const ShapedItem& item : p.items) {
                if (item.start + item.length <= start || item.start >= visibleEnd) continue;
                pieces.push_back({&item, item.level});
                highest = std::max(highest, item.level);
                if (item.level % 2) lowestOdd = std::min(lowestOdd, item.level);
            }
            for (int level = highest; level >= lowestOdd && level > 0; --level) {
                for (std::size_t i = 0; i < pieces.size();) {
                    if (pieces[i].level < level) {
                        ++i;
                        continue;
                    }
                    std::size_t j = i;
                    while (j < pieces.size() && pieces[j].level >= level) ++j;
                    std::reverse(pieces.begin() + static_cast<std::ptrdiff_t>(i),
                                 pieces.begin() + static_cast<std::ptrdiff_t>(j));
                    i = j;
                }
            }

            TextLines::Line& line = out.lines.emplace_back();
            line.paragraph = static_cast<int>(index);
            line.start = start;
            line.end = visibleEnd;
            float pen = 0.0f;
            for (const Piece& piece : pieces)
                for (const ShapedGlyph& g : piece.item->glyphs) {
                    if (g.cluster < start || g.cluster >= visibleEnd) continue;
                    PlacedGlyph placed;
                    placed.font = g.font;
                    placed.glyph = g.glyph;
                    placed.cluster = g.cluster;
                    placed.origin = glm::vec2(pen + g.offset.x, g.offset.y) * size;
                    placed.color = p.colors[static_cast<std::size_t>(g.cluster)];
                    line.glyphs.push_back(placed);
                    pen += g.advance;
                }
            line.width = pen * size;

            // The spaces a wrap broke at belong to neither line.
            start = end;
            while (start < n && IsSpace(p.chars[static_cast<std::size_t>(start)])) ++start;
        } while (start < n);
    }
    return out;
}

int TextShaper::FitSize(const ShapedText& text, const Text& label, const glm::vec2& box) {
    const auto fits = [&](int size, bool height) {
        const TextLines lines = Arrange(text, static_cast<float>(size), box.x);
        return lines.width() <= box.x && (!height || lines.height() <= box.y);
    };
    // Best fit searches its range; any other label is drawn at its size, or smaller when
    // its lines would leave the box. The smallest allowed size is taken when none fits.
    const int high = label.bestFit ? std::max(label.minSize, label.maxSize) : label.fontSize;
    const int low = label.bestFit ? std::min(label.minSize, label.maxSize) : std::max(1, label.fontSize / 2);
    if (box.x <= 0.0f || high < 1) return high;
    for (int size = high; size > low; --size)
        if (fits(size, true)) return size;
    // No word is ever cut: one too long for the line even at the smallest size shrinks the
    // label further until it fits across.
    for (int size = low; size > 1; --size)
        if (fits(size, false)) return size;
    // A range that reaches 0 lets the label vanish rather than shrink to a speck.
    return std::min(low, 1);
}

std::vector<PlacedGlyph> TextShaper::Place(const TextLines& lines, const UiRect& rect, TextAnchor anchor) {
    const int index = static_cast<int>(anchor);
    const float column = static_cast<float>(index % 3) * 0.5f; // left, centre, right
    const int row = index / 3;                                 // upper, middle, lower
    const float height = lines.height();
    float top = rect.max.y;
    if (row == 1) top = rect.center().y + height * 0.5f;
    if (row == 2) top = rect.min.y + height;

    std::vector<PlacedGlyph> placed;
    float baseline = top - lines.ascender;
    for (const TextLines::Line& line : lines.lines) {
        const float left = rect.min.x + (rect.size().x - line.width) * column;
        for (PlacedGlyph g : line.glyphs) {
            g.origin += glm::vec2(left, baseline);
            placed.push_back(g);
        }
        baseline -= lines.lineHeight;
    }
    return placed;
}

} // namespace zarnivo
