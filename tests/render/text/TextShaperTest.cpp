#include "render/text/TextShaper.h"

#include "render/text/FontLibrary.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace zarnivo {
namespace {

class TextShaperTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fonts_ = std::make_unique<FontLibrary>(); }
    static void TearDownTestSuite() { fonts_.reset(); }

    static const Font& FontNamed(const std::string& name) {
        std::string error;
        const Font* font = fonts_->Get(name, error);
        EXPECT_NE(font, nullptr) << error;
        return *font;
    }
    static ShapedText Shape(const Text& label, const std::string& font = "DejaVuSans") {
        return TextShaper(*fonts_).Shape(label.Runs(), FontNamed(font));
    }
    static ShapedText Shape(const std::string& text, const std::string& font = "DejaVuSans") {
        Text label;
        label.text = text;
        return Shape(label, font);
    }
    static TextLines Lines(const std::string& text, float size, float wrap,
                           const std::string& font = "DejaVuSans") {
        return TextShaper::Arrange(Shape(text, font), size, wrap);
    }
    static float Width(const std::string& text, float size, const std::string& font = "DejaVuSans") {
        return Lines(text, size, 0.0f, font).width();
    }
    static unsigned GlyphOf(const std::string& font, char32_t c) {
        return FT_Get_Char_Index(FontNamed(font).face(), c);
    }

    static inline std::unique_ptr<FontLibrary> fonts_;
};

TEST_F(TextShaperTest, ArabicLettersJoinAndReadRightToLeft) {
    const std::u32string letters = U"لحظة";
    const ShapedText word = Shape("لحظة");
    ASSERT_EQ(word.paragraphs.size(), 1u);
    ASSERT_EQ(word.paragraphs[0].items.size(), 1u);
    const ShapedItem& item = word.paragraphs[0].items[0];
    EXPECT_EQ(item.level % 2, 1);
    ASSERT_EQ(item.glyphs.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        // Left to right on screen: the last letter first.
        EXPECT_EQ(item.glyphs[i].cluster, static_cast<int>(3 - i));
        // Final, medial, medial, initial: never the letter as it stands alone.
        EXPECT_NE(item.glyphs[i].glyph, GlyphOf("DejaVuSans", letters[3 - i])) << "letter " << 3 - i;
    }
    const TextLines lines = TextShaper::Arrange(word, 20.0f, 0.0f);
    ASSERT_EQ(lines.lines.size(), 1u);
    for (std::size_t i = 1; i < lines.lines[0].glyphs.size(); ++i)
        EXPECT_GT(lines.lines[0].glyphs[i].origin.x, lines.lines[0].glyphs[i - 1].origin.x);
}

// Arabic words around a number inside the left-to-right interface: the words swap places,
// the number still reads left to right, and the text stays in logical order.
TEST_F(TextShaperTest, NumbersInsideArabicKeepTheirOrderWhileTheWordsReverse) {
    const ShapedText text = Shape("عربى 12 كلمة");
    const ShapedParagraph& p = text.paragraphs[0];
    ASSERT_EQ(p.chars.front(), U'ع');
    ASSERT_EQ(p.items.size(), 3u);
    EXPECT_EQ(p.items[0].level, 1);
    EXPECT_EQ(p.items[1].level, 2);
    EXPECT_EQ(p.items[2].level, 1);

    const TextLines lines = TextShaper::Arrange(text, 20.0f, 0.0f);
    const std::vector<PlacedGlyph>& line = lines.lines[0].glyphs;
    const unsigned one = GlyphOf("DejaVuSans", U'1'), two = GlyphOf("DejaVuSans", U'2');
    std::size_t firstDigit = line.size();
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i].glyph == one) firstDigit = i;
    ASSERT_LT(firstDigit + 1, line.size());
    EXPECT_EQ(line[firstDigit + 1].glyph, two);
    // The logically last word (with its space) is leftmost.
    EXPECT_EQ(firstDigit, p.items[2].glyphs.size());
    EXPECT_EQ(line.front().glyph, p.items[2].glyphs.front().glyph);
    EXPECT_EQ(line.back().glyph, p.items[0].glyphs.back().glyph);
}

// Where each character lands: every line's clusters from left to right on screen, written
// as character ranges of the paragraph ("12-0": characters 12 down to 0). A paragraph reads
// the way its first letter does; lines are broken in logical order, then each is reordered.
TEST_F(TextShaperTest, CharactersOfMixedDirectionsLandInReadingOrder) {
    struct Case {
        std::string text;
        std::string fits; // wrap to the width of this text; empty: no wrapping
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"مضاعف 2X", "", {"6-7 5-0"}},             // "2X" one left-to-right run left of the word
        {"3 حزمة مفاتيح", "", {"12-0"}},           // the count starts the line, on the right
        {"أنقذني!", "", {"6-0"}},                  // "!" ends the line, on the left
        {"انقر للفتح!", "", {"10-0"}},
        {"...انتظر لحظة", "", {"12-0"}},           // stored first, so shown first: on the right
        {"عربى 12 كلمة", "", {"11-7 5-6 4-0"}},
        {"اجمعها في طريقك. كلمة في طريقك.", "اجمعها في طريقك.", {"15-0", "30-17"}}, // full stops on the left
        {"Tap to play!", "", {"0-11"}},
        {"Play لحظة now", "", {"0-4 8-5 9-12"}},
        {"Score 12 لحظة 34", "", {"0-8 14-15 13-9"}},
    };
    const auto expand = [](const std::string& ranges) {
        std::vector<int> order;
        std::size_t at = 0;
        while (at < ranges.size()) {
            std::size_t used = 0;
            const int from = std::stoi(ranges.substr(at), &used);
            at += used + 1;
            const int to = std::stoi(ranges.substr(at), &used);
            at += used + 1;
            for (int i = from;; i += from <= to ? 1 : -1) {
                order.push_back(i);
                if (i == to) break;
            }
        }
        return order;
    };
    const float size = 20.0f;
    for (const Case& c : cases) {
        const float wrap = c.fits.empty() ? 0.0f : Width(c.fits, size) + 0.5f;
        const TextLines lines = Lines(c.text, size, wrap);
        ASSERT_EQ(lines.lines.size(), c.lines.size()) << c.text;
        for (std::size_t l = 0; l < c.lines.size(); ++l) {
            std::vector<PlacedGlyph> glyphs = lines.lines[l].glyphs;
            std::stable_sort(glyphs.begin(), glyphs.end(),
                             [](const PlacedGlyph& a, const PlacedGlyph& b) { return a.origin.x < b.origin.x; });
            std::vector<int> seen;
            for (const PlacedGlyph& g : glyphs)
                if (seen.empty() || seen.back() != g.cluster) seen.push_back(g.cluster);
            EXPECT_EQ(seen, expand(c.lines[l])) << c.text << " line " << l;
        }
    }
}

TEST_F(TextShaperTest, LinesBreakAtNewlinesAndWrapOnlyBetweenWordsOrIdeographs) {
    struct Case {
        std::string text;
        std::string fits; // the widest piece that must fit one line; empty: no wrapping
        std::size_t lines;
        std::string font = "DejaVuSans";
        bool overflows = false; // a word wider than the line is never cut
    };
    const std::vector<Case> cases = {
        {"one\ntwo", "", 2},
        {"one\n\ntwo\n", "", 4},
        {"", "", 1},
        {"one two three", "one two", 2},
        {"one two three", "three", 3},
        {"one     two", "one", 2},
        {"abcdefgh", "abcd", 1, "DejaVuSans", true},
        {"abc defghijk lm", "abc d", 3, "DejaVuSans", true},
        {"Schlüssel-Anhänger", "Schlüssel-An", 2}, // after the hyphen
        {"点击播放点击播放", "点击播放", 2, "NotoSansCJK-SC"},
        {"稍等片刻。稍等", "稍等片刻", 2, "NotoSansCJK-SC"},
    };
    const float size = 20.0f;
    for (const Case& c : cases) {
        const float wrap = c.fits.empty() ? 0.0f : Width(c.fits, size, c.font) + 0.5f;
        const TextLines lines = Lines(c.text, size, wrap, c.font);
        EXPECT_EQ(lines.lines.size(), c.lines) << c.text;
        EXPECT_FLOAT_EQ(lines.height(), lines.lineHeight * static_cast<float>(c.lines)) << c.text;
        if (wrap > 0.0f) {
            EXPECT_EQ(lines.width() > wrap, c.overflows) << c.text;
        }
    }
}

TEST_F(TextShaperTest, ClosingPunctuationNeverStartsALine) {
    const float size = 20.0f;
    const TextLines lines =
        Lines("稍等片刻。稍等", size, Width("稍等片刻", size, "NotoSansCJK-SC") + 0.5f, "NotoSansCJK-SC");
    ASSERT_EQ(lines.lines.size(), 2u);
    // The full stop takes the character before it along to the next line.
    EXPECT_EQ(lines.lines[0].glyphs.size(), 3u);
    EXPECT_EQ(lines.lines[1].glyphs[1].glyph, GlyphOf("NotoSansCJK-SC", U'。'));
}

TEST_F(TextShaperTest, SpacesWhereALineWrapsTakeNoWidth) {
    const float size = 20.0f;
    const TextLines wrapped = Lines("one     two", size, Width("one", size) + 0.5f);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_FLOAT_EQ(wrapped.lines[0].width, Width("one", size));
    EXPECT_FLOAT_EQ(wrapped.lines[1].glyphs.front().origin.x, 0.0f);
    // At the end of the text they are part of it, as typed.
    EXPECT_GT(Width("one  ", size), Width("one ", size));
    EXPECT_GT(Width("one ", size), Width("one", size));
}

TEST_F(TextShaperTest, GlyphsTakeTheColourOfTheirRun) {
    Text label;
    label.text = "a<color=red>b</color>c";
    label.color = {0.0f, 0.0f, 1.0f, 0.5f};
    const std::vector<PlacedGlyph> line = TextShaper::Arrange(Shape(label), 20.0f, 0.0f).lines[0].glyphs;
    ASSERT_EQ(line.size(), 3u);
    EXPECT_EQ(line[0].color, label.color);
    EXPECT_EQ(line[1].color, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(line[2].color, label.color);

    // The same text in another colour, over a line break, without shaping it again.
    label.text = "a<color=red>b\n</color>c";
    ShapedText text = Shape(label);
    label.color = {0.0f, 1.0f, 0.0f, 1.0f};
    TextShaper::Recolor(text, label.Runs());
    const TextLines lines = TextShaper::Arrange(text, 20.0f, 0.0f);
    ASSERT_EQ(lines.lines.size(), 2u);
    EXPECT_EQ(lines.lines[0].glyphs[0].color, label.color);
    EXPECT_EQ(lines.lines[0].glyphs[1].color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(lines.lines[1].glyphs[0].color, label.color);
}

TEST_F(TextShaperTest, CharactersTheFontLacksComeFromAnotherGameFont) {
    const ShapedText text = Shape("Language 日本語 한국어");
    const Font& latin = FontNamed("DejaVuSans");
    int standIns = 0;
    for (const ShapedItem& item : text.paragraphs[0].items)
        for (const ShapedGlyph& g : item.glyphs) {
            EXPECT_NE(g.glyph, 0u);
            const char32_t c = text.paragraphs[0].chars[static_cast<std::size_t>(g.cluster)];
            if (c >= 0x3000) {
                EXPECT_NE(g.font, &latin);
                ++standIns;
            } else {
                EXPECT_EQ(g.font, &latin);
            }
        }
    EXPECT_EQ(standIns, 6);
}

TEST_F(TextShaperTest, MalformedUtf8ShowsReplacementMarks) {
    struct Case {
        std::string bytes;
        std::u32string chars;
    };
    const std::vector<Case> cases = {
        {"a\xff"
         "b",
         U"a\uFFFDb"},
        {"\xe6\x97", U"\uFFFD\uFFFD"},           // cut short
        {"\xc0\x80", U"\uFFFD\uFFFD"},           // overlong
        {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"}, // a lone surrogate
        {"\xf0\x9f\x98\x80", U"\U0001F600"},
    };
    for (const Case& c : cases) {
        const ShapedText text = Shape(c.bytes);
        EXPECT_EQ(std::u32string(text.paragraphs[0].chars.begin(), text.paragraphs[0].chars.end()), c.chars);
    }
}

// Where the block sits in its rectangle, as the gaps it leaves on each side.
TEST_F(TextShaperTest, AnchorsPlaceEachLineAndTheBlockInTheRectangle) {
    const UiRect rect{{10.0f, 20.0f}, {210.0f, 120.0f}};
    const TextLines lines = Lines("ab\nabcd", 20.0f, 0.0f);
    const float shortWidth = lines.lines[0].width, longWidth = lines.lines[1].width;
    ASSERT_LT(shortWidth, longWidth);
    for (int anchor = 0; anchor < 9; ++anchor) {
        const std::vector<PlacedGlyph> placed =
            TextShaper::Place(lines, rect, static_cast<TextAnchor>(anchor));
        const std::size_t firstOfLong = lines.lines[0].glyphs.size();
        const float left = placed[firstOfLong].origin.x - rect.min.x;
        const float right = rect.max.x - (placed[firstOfLong].origin.x + longWidth);
        const float top = rect.max.y - (placed[0].origin.y + lines.ascender);
        const float bottom = (placed[0].origin.y + lines.ascender - lines.height()) - rect.min.y;
        const float shortLeft = placed[0].origin.x - rect.min.x;
        const float shortRight = rect.max.x - (placed[0].origin.x + shortWidth);
        SCOPED_TRACE(anchor);
        switch (anchor % 3) {
        case 0:
            EXPECT_NEAR(left, 0.0f, 1e-3f);
            EXPECT_NEAR(shortLeft, 0.0f, 1e-3f);
            break;
        case 1:
            EXPECT_NEAR(left, right, 1e-3f);
            EXPECT_NEAR(shortLeft, shortRight, 1e-3f);
            break;
        default:
            EXPECT_NEAR(right, 0.0f, 1e-3f);
            EXPECT_NEAR(shortRight, 0.0f, 1e-3f);
        }
        switch (anchor / 3) {
        case 0:
            EXPECT_NEAR(top, 0.0f, 1e-3f);
            break;
        case 1:
            EXPECT_NEAR(top, bottom, 1e-3f);
            break;
        default:
            EXPECT_NEAR(bottom, 0.0f, 1e-3f);
        }
        EXPECT_NEAR(placed[firstOfLong].origin.y, placed[0].origin.y - lines.lineHeight, 1e-3f);
    }
}

TEST_F(TextShaperTest, LabelsTakeTheLargestSizeWhoseWrappedLinesFit) {
    Text label;
    label.text = "one two three four";
    label.fontSize = 17;
    label.bestFit = true;
    label.minSize = 10;
    label.maxSize = 40;
    const ShapedText text = Shape(label);
    const glm::vec2 box{100.0f, 50.0f};
    const int size = TextShaper::FitSize(text, label, box);
    ASSERT_GT(size, label.minSize);
    ASSERT_LT(size, label.maxSize);
    const auto fits = [&](int s) {
        const TextLines lines = TextShaper::Arrange(text, static_cast<float>(s), box.x);
        return lines.width() <= box.x && lines.height() <= box.y;
    };
    EXPECT_TRUE(fits(size));
    EXPECT_FALSE(fits(size + 1));
    EXPECT_GT(TextShaper::Arrange(text, static_cast<float>(size), box.x).lines.size(), 1u);

    // Too low for any size of the range: the smallest; too narrow for a word even then:
    // smaller still, as words are never cut.
    EXPECT_EQ(TextShaper::FitSize(text, label, {60.0f, 5.0f}), label.minSize);
    const int narrow = TextShaper::FitSize(text, label, {20.0f, 5.0f});
    EXPECT_LT(narrow, label.minSize);
    EXPECT_LE(TextShaper::Arrange(text, static_cast<float>(narrow), 20.0f).width(), 20.0f);

    // Without best fit: its own size where that fits, smaller where its lines would leave
    // the box.
    label.bestFit = false;
    EXPECT_EQ(TextShaper::FitSize(text, label, {400.0f, 50.0f}), 17);
    const int smaller = TextShaper::FitSize(text, label, {60.0f, 50.0f});
    EXPECT_LT(smaller, 17);
    EXPECT_GE(smaller, 17 / 2);
    EXPECT_LE(TextShaper::Arrange(text, static_cast<float>(smaller), 60.0f).height(), 50.0f);
}

TEST_F(TextShaperTest, NoSizeGivesNoLines) {
    for (float size : {0.0f, -4.0f}) EXPECT_TRUE(Lines("abc", size, 50.0f).lines.empty());
}

} // namespace
} // namespace zarnivo
