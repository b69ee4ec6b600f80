/*
 * Checks the atlas that packs rasterised glyphs into one square picture of coverage bytes. The
 * tests ask for glyphs by font, glyph index and pixel size, then read the returned rectangles back
 * from the atlas's pixels. They cover the three things a request can lead to: an entry that is
 * reused, a larger atlas with the old entries in place, and a restart that raises the generation.
 */
#include "render/text/GlyphAtlas.h"

#include "render/text/FontLibrary.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace zarnivo {
namespace {

class GlyphAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion in SetUp keeps the test body from running, so the tests may use the
        // font without checking it.
        std::string error;
        font = fonts.Get("DejaVuSans", error);
        ASSERT_NE(font, nullptr) << error;
    }
    unsigned Glyph(char32_t c) const { return FT_Get_Char_Index(font->face(), c); }
    // The coverage bytes of an entry's rectangle, row by row.
    static std::vector<std::uint8_t> Picture(const GlyphAtlas& atlas, const GlyphAtlas::Entry& e) {
        // The row stride is the atlas's present size, so a picture taken after growth still finds
        // its entry. At position (3, 2) in an atlas of 64 the first byte is 2 * 64 + 3 = 131.
        std::vector<std::uint8_t> out;
        for (int y = 0; y < e.size.y; ++y)
            for (int x = 0; x < e.size.x; ++x)
                out.push_back(atlas.pixels()[static_cast<std::size_t>(e.position.y + y) *
                                                 static_cast<std::size_t>(atlas.size()) +
                                             static_cast<std::size_t>(e.position.x + x)]);
        return out;
    }

    FontLibrary fonts;
    Font* font = nullptr;
};

TEST_F(GlyphAtlasTest, RasterisesEachGlyphAndSizeOnce) {
    GlyphAtlas atlas;
    const GlyphAtlas::Entry a = atlas.Get(*font, Glyph(U'A'), 24);
    EXPECT_GT(a.size.x, 0);
    EXPECT_GT(a.size.y, 10);
    EXPECT_GT(a.bearing.y, 10); // the capital stands on the baseline
    const std::vector<std::uint8_t> ink = Picture(atlas, a);
    EXPECT_GT(*std::max_element(ink.begin(), ink.end()), 200);

    // The same glyph and size gives the same place and no second entry; the same glyph at 48
    // pixels gets a place of its own.
    const GlyphAtlas::Entry again = atlas.Get(*font, Glyph(U'A'), 24);
    EXPECT_EQ(again.position, a.position);
    EXPECT_EQ(atlas.glyphCount(), 1u);
    const GlyphAtlas::Entry larger = atlas.Get(*font, Glyph(U'A'), 48);
    EXPECT_NE(larger.position, a.position);
    EXPECT_GT(larger.size.y, a.size.y);

    const GlyphAtlas::Entry space = atlas.Get(*font, Glyph(U' '), 24);
    EXPECT_EQ(space.size, glm::ivec2(0));
}

TEST_F(GlyphAtlasTest, GrowingKeepsEveryGlyphWhereItWas) {
    // Starts at 64 and may grow to 1024. Generation 0 at the end shows that it grew without
    // starting over.
    GlyphAtlas atlas(64, 1024);
    std::vector<std::pair<GlyphAtlas::Entry, std::vector<std::uint8_t>>> before;
    for (char32_t c = U'A'; c <= U'Z'; ++c) {
        const GlyphAtlas::Entry e = atlas.Get(*font, Glyph(c), 40);
        before.emplace_back(e, Picture(atlas, e));
    }
    EXPECT_GT(atlas.size(), 64);
    EXPECT_EQ(atlas.generation(), 0u);
    for (const auto& [entry, picture] : before) EXPECT_EQ(Picture(atlas, entry), picture);
    // Packed without overlap: every rectangle is inside the atlas and apart from the others.
    for (std::size_t i = 0; i < before.size(); ++i) {
        const GlyphAtlas::Entry& a = before[i].first;
        EXPECT_LE(a.position.x + a.size.x, atlas.size());
        EXPECT_LE(a.position.y + a.size.y, atlas.size());
        for (std::size_t j = i + 1; j < before.size(); ++j) {
            const GlyphAtlas::Entry& b = before[j].first;
            // Two rectangles are apart if one ends before the other begins on either axis.
            // Touching is allowed: columns 0 to 9 end at 10, where the next may start.
            const bool apart =
                a.position.x + a.size.x <= b.position.x || b.position.x + b.size.x <= a.position.x ||
                a.position.y + a.size.y <= b.position.y || b.position.y + b.size.y <= a.position.y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

TEST_F(GlyphAtlasTest, AFullAtlasAtItsLargestStartsOver) {
    // The first size is also the largest, so a full atlas cannot grow and has to drop its glyphs.
    GlyphAtlas atlas(64, 64);
    for (char32_t c = U'A'; c <= U'Z'; ++c) atlas.Get(*font, Glyph(c), 40);
    EXPECT_EQ(atlas.size(), 64);
    EXPECT_GE(atlas.generation(), 1u);
    EXPECT_LT(atlas.glyphCount(), 26u);
    // What is there after the restart is drawn from the current pixels.
    const GlyphAtlas::Entry z = atlas.Get(*font, Glyph(U'Z'), 40);
    const std::vector<std::uint8_t> ink = Picture(atlas, z);
    EXPECT_GT(*std::max_element(ink.begin(), ink.end()), 200);
}

TEST_F(GlyphAtlasTest, HugeSizesAreRasterisedAtTheLargestSize) {
    GlyphAtlas atlas;
    EXPECT_EQ(atlas.Get(*font, Glyph(U'W'), 5000).pixelSize, GlyphAtlas::kLargestPixelSize);
    EXPECT_EQ(atlas.Get(*font, Glyph(U'W'), 0).pixelSize, 1);
}

} // namespace
} // namespace zarnivo
