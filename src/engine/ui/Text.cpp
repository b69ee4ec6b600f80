/*
 * Cuts a label's text into runs of one colour and picks its drawn size. Runs scans for colour
 * tags, keeps the colours in force on a stack and hands each stretch of literal text to Append,
 * while ParseColor decides whether a tag's value is a colour at all. A tag that fails to parse
 * stays in the literal text.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace zarnivo {

namespace {

struct NamedColor {
    std::string_view name;
    unsigned rgb;
};

constexpr std::array<NamedColor, 22> kNamedColors{{
    {"aqua", 0x00ffff},   {"black", 0x000000},     {"blue", 0x0000ff},    {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},   {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"grey", 0x808080},   {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},    {"magenta", 0xff00ff},
    {"maroon", 0x800000}, {"navy", 0x000080},      {"olive", 0x808000},   {"orange", 0xffa500},
    {"purple", 0x800080}, {"red", 0xff0000},       {"silver", 0xc0c0c0},  {"teal", 0x008080},
    {"white", 0xffffff},  {"yellow", 0xffff00},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

glm::vec4 FromRgb(unsigned rgb) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1.0f};
}

// Joins the piece to the last run when the colours are equal, so a tag that changes nothing does
// not split the text. Empty pieces, as between two adjacent tags, add no run.
void Append(std::vector<TextRun>& runs, std::string_view piece, const glm::vec4& color) {
    if (piece.empty()) return;
    if (!runs.empty() && runs.back().color == color)
        runs.back().text += piece;
    else
        runs.push_back({std::string(piece), color});
}

} // namespace

// Writes out only on success. Names match exactly, so "Red" is unknown, while hex digits may be in
// either case.
bool Text::ParseColor(const std::string& value, glm::vec4& out) {
    if (!value.empty() && value[0] == '#') {
        if (value.size() != 7 && value.size() != 9) return false;
        glm::vec4 c(1.0f);
        // Each pair of digits fills one component, i / 2 being its index: "#ff8000" gives 1,
        // 128/255 and 0. With six digits the alpha keeps its initial 1.
        for (std::size_t i = 0; i + 1 < value.size(); i += 2) {
            const int hi = HexDigit(value[i + 1]);
            const int lo = HexDigit(value[i + 2]);
            if (hi < 0 || lo < 0) return false;
            c[static_cast<glm::length_t>(i / 2)] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = c;
        return true;
    }
    for (const NamedColor& n : kNamedColors)
        if (n.name == value) {
            out = FromRgb(n.rgb);
            return true;
        }
    return false;
}

std::vector<TextRun> Text::Runs() const {
    std::vector<TextRun> runs;
    if (!richText) {
        Append(runs, text, color);
        return runs;
    }
    constexpr std::string_view kOpen = "<color=";
    constexpr std::string_view kClose = "</color>";
    const std::string_view all = text;
    // The bottom entry is the label's own colour. A closing tag counts only while something lies
    // above it, so back() is valid throughout and a stray closing tag is shown as written.
    std::vector<glm::vec4> stack{color};
    std::size_t literalFrom = 0;
    std::size_t i = 0;
    while (i < all.size()) {
        if (all[i] != '<') {
            ++i;
            continue;
        }
        std::size_t tagEnd = 0;
        bool open = false;
        glm::vec4 tagColor(1.0f);
        if (all.substr(i, kClose.size()) == kClose && stack.size() > 1) {
            tagEnd = i + kClose.size();
        } else if (all.substr(i, kOpen.size()) == kOpen) {
            const std::size_t close = all.find('>', i + kOpen.size());
            std::string value = close == std::string_view::npos
                                    ? ""
                                    : std::string(all.substr(i + kOpen.size(), close - i - kOpen.size()));
            // Quotes around the value are optional; two characters are required so that a lone
            // quote is not taken for both ends.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            if (close != std::string_view::npos && ParseColor(value, tagColor)) {
                tagEnd = close + 1;
                open = true;
            }
        }
        // Zero means no tag was recognised here, since a real tag ends past it. The '<' stays in
        // the pending literal text.
        if (tagEnd == 0) {
            ++i;
            continue;
        }
        // The text before the tag is flushed before the stack changes, so it keeps the colour that
        // was in force there.
        Append(runs, all.substr(literalFrom, i - literalFrom), stack.back());
        if (open) {
            // Multiplied by the label's alpha and not by the enclosing tag's, so nested tags do
            // not fade twice.
            tagColor.a *= color.a;
            stack.push_back(tagColor);
        } else {
            stack.pop_back();
        }
        i = tagEnd;
        literalFrom = tagEnd;
    }
    Append(runs, all.substr(literalFrom), stack.back());
    return runs;
}

int Text::FittedSize(float widthPerSize, float heightPerSize, const glm::vec2& box) const {
    if (!bestFit) return fontSize;
    const int low = std::min(minSize, maxSize);
    // Tries sizes from the largest down. With limits 10 and 40, 5 by 1.2 per unit of size and a
    // box of 100 by 30, the answer is 20, as 21 would be 105 wide. The lowest size is returned
    // untested.
    for (int size = std::max(minSize, maxSize); size > low; --size)
        if (widthPerSize * static_cast<float>(size) <= box.x &&
            heightPerSize * static_cast<float>(size) <= box.y)
            return size;
    return low;
}

} // namespace zarnivo
