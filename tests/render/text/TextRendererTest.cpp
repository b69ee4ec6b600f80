/*
 * Draws labels with the real text renderer into a small off-screen target and judges the result by
 * its pixels. Each test sets up the shared label, calls Draw, which clears, renders and reads the
 * target back, and then asks for the brightest colour in parts of the picture. Black means no ink,
 * so one check on a rectangle shows either that text reached it or that nothing did. Measure
 * supplies the widths from which those rectangles are worked out.
 */
#include "render/text/TextRenderer.h"

#include "engine/ui/Text.h"
#include "engine/ui/TextShadow.h"
#include "render/GlContext.h"
#include "render/RenderTarget.h"

#include <array>
#include <glm/gtc/matrix_transform.hpp>

namespace zarnivo {
namespace {

// Labels drawn into a 128 × 64 picture whose canvas pixels are its pixels.
class TextRendererTest : public GlTest {
protected:
    static constexpr int kWidth = 128, kHeight = 64;

    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base SetUp returns from that function alone; without this line the
        // renderer would be set up with no GL context.
        if (IsSkipped()) return;
        std::string error;
        ASSERT_TRUE(renderer.Init(error)) << error;
        ASSERT_TRUE(target.Create(kWidth, kHeight, error)) << error;
        label.text = "HELLO";
        label.font = "DejaVuSans-Bold";
        label.fontSize = 20;
        label.alignment = TextAnchor::MiddleLeft;
    }
    void Draw(const UiRect& rect, float alpha = 1.0f, const TextRenderer::VertexColorHook& recolor = {},
              const TextShadow* shadow = nullptr) {
        // Every call starts from opaque black and replaces the stored pixels, so Brightest sees
        // the latest drawing and nothing of those before it.
        target.Bind();
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // The projection maps 128 × 64 canvas units onto the viewport of the same size, with y up,
        // so canvas positions can be read as pixel columns and rows.
        renderer.Draw(label, rect, 1.0f, glm::ortho(0.0f, float(kWidth), 0.0f, float(kHeight)), alpha,
                      recolor, shadow);
        pixels = target.ReadPixels();
    }
    // The brightest red, green and blue in canvas columns [x0, x1) and rows [y0, y1) (y up).
    std::array<int, 3> Brightest(int x0, int x1, int y0 = 0, int y1 = kHeight) const {
        std::array<int, 3> most{0, 0, 0};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // The picture is stored from the top row down, four bytes to a pixel, while y
                // counts from the bottom: canvas row 0 is stored row 63 and starts at byte 63 *
                // 128 * 4 = 32256.
                const std::size_t i = (static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 4;
                // Each channel keeps its own maximum, so the result may combine different pixels:
                // red beside blue would read as {255, 0, 255}. An empty range gives black.
                for (std::size_t c = 0; c < 3; ++c) most[c] = std::max(most[c], int(pixels[i + c]));
            }
        return most;
    }

    TextRenderer renderer;
    RenderTarget target;
    Text label;
    std::vector<std::uint8_t> pixels;
};

TEST_F(TextRendererTest, AnEnglishLabelInksItsRectangleOnly) {
    const float width = renderer.Measure(label, 0.0f).x;
    ASSERT_GT(width, 40.0f);
    ASSERT_LT(width, 90.0f);
    Draw({{4.0f, 0.0f}, {124.0f, 64.0f}});
    EXPECT_EQ(Brightest(0, 128), (std::array<int, 3>{255, 255, 255}));
    // Left-aligned from x 4 and vertically centred on one line.
    const int end = static_cast<int>(4.0f + width) + 2;
    EXPECT_EQ(Brightest(0, 4), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(Brightest(end, 128), (std::array<int, 3>{0, 0, 0}));
    // The line is centred on row 32, so at 20 pixels its ink stays between rows 16 and 48.
    EXPECT_EQ(Brightest(0, 128, 0, 16), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(Brightest(0, 128, 48, 64), (std::array<int, 3>{0, 0, 0}));
    EXPECT_GT(Brightest(4, 24, 24, 40)[0], 200);
    EXPECT_GT(Brightest(end - 22, end, 24, 40)[0], 200);

    // The same label anchored right lands in the right half.
    label.alignment = TextAnchor::MiddleRight;
    Draw({{0.0f, 0.0f}, {124.0f, 64.0f}});
    // With a width of 70.5, end is 76 and the columns below 50 must be black; the label itself
    // starts at 124 - 70.5 = 53.5.
    EXPECT_EQ(Brightest(0, 124 - end + 2), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(Brightest(125, 128), (std::array<int, 3>{0, 0, 0}));
    EXPECT_GT(Brightest(104, 124, 24, 40)[0], 200);
}

TEST_F(TextRendererTest, RunColoursHookAndAlphaReachThePixels) {
    const UiRect rect{{0.0f, 0.0f}, {128.0f, 64.0f}};
    label.text = "<color=red>HEL</color>LO";
    label.color = {0.0f, 0.0f, 1.0f, 1.0f};
    label.alignment = TextAnchor::MiddleLeft;
    Draw(rect);
    // The rectangle starts at x 0, so the width of "HEL" alone is where the red letters end. The
    // checks leave out the two columns around the cut, where the edges of both colours may mix.
    const float split = renderer
                            .Measure(
                                [] {
                                    Text t;
                                    t.text = "HEL";
                                    t.font = "DejaVuSans-Bold";
                                    t.fontSize = 20;
                                    return t;
                                }(),
                                0.0f)
                            .x;
    const int cut = static_cast<int>(split);
    EXPECT_EQ(Brightest(0, cut - 1), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Brightest(cut + 1, 128), (std::array<int, 3>{0, 0, 255}));
    // The letters in the colour tag stay red while the others follow the label. A layout reused
    // for the same text together with its old colours would still show blue here.
    label.color = {1.0f, 1.0f, 0.0f, 1.0f}; // same text, new colour
    Draw(rect);
    EXPECT_EQ(Brightest(cut + 1, 128), (std::array<int, 3>{255, 255, 0}));

    std::size_t seen = 0;
    // The hook gets the corners of all the glyphs, four for each of the five letters, and may
    // rewrite their colours; green everywhere shows that it overrides the tag's red as well.
    Draw(rect, 1.0f, [&](const std::vector<glm::vec3>& positions, std::vector<glm::vec4>& colors) {
        seen = positions.size();
        for (glm::vec4& c : colors) c = {0.0f, 1.0f, 0.0f, 1.0f};
    });
    EXPECT_EQ(seen, 5u * 4u);
    EXPECT_EQ(Brightest(0, 128), (std::array<int, 3>{0, 255, 0}));

    Draw(rect, 0.0f);
    EXPECT_EQ(Brightest(0, 128), (std::array<int, 3>{0, 0, 0}));
}

// A shadow falls where it is moved to and an outline rings the glyphs, behind them and in
// their own colour; both fade with the label.
TEST_F(TextRendererTest, ShadowsAndOutlinesDrawBehindTheGlyphs) {
    const UiRect rect{{0.0f, 0.0f}, {128.0f, 64.0f}};
    label.text = "I";
    label.alignment = TextAnchor::MiddleCenter;
    Draw(rect);
    // The bar of the I: its columns, and the rows it covers.
    int left = kWidth, right = 0, bottom = kHeight, top = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (Brightest(x, x + 1, y, y + 1)[0] > 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
    // Also fails if no bright pixel was found, since left is then still 128 and right 0.
    ASSERT_LT(left, right);

    TextShadow shadow;
    shadow.effectColor = {1.0f, 0.0f, 0.0f, 1.0f};
    // With y up this is three pixels right and three down.
    shadow.effectDistance = {3.0f, -3.0f};
    Draw(rect, 1.0f, {}, &shadow);
    // Red has no green in it, so full green here can only come from the white label drawn on top.
    EXPECT_EQ(Brightest(left, right + 1, bottom, top + 1)[1], 255); // the label over its shadow
    // The shadow reaches column right + 3 and row bottom - 3, beyond the bar on both sides. Column
    // right + 1 is left out because the glyph's soft edge may fall there.
    EXPECT_EQ(Brightest(right + 2, right + 4, bottom - 3, bottom), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Brightest(0, left - 1, 0, kHeight), (std::array<int, 3>{0, 0, 0})); // nothing to the left
    EXPECT_EQ(Brightest(0, kWidth, top + 1, kHeight), (std::array<int, 3>{0, 0, 0}));

    // With the outline on, the same distance puts colour on both sides of the bar and above it,
    // where the plain shadow left black.
    shadow.outline = true;
    Draw(rect, 1.0f, {}, &shadow);
    EXPECT_EQ(Brightest(left - 3, left - 1, bottom, top + 1), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Brightest(right + 2, right + 4, bottom, top + 1), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Brightest(left, right + 1, top + 1, top + 4)[0], 255);

    Draw(rect, 0.0f, {}, &shadow);
    EXPECT_EQ(Brightest(0, kWidth), (std::array<int, 3>{0, 0, 0}));
}

// Glyphs first needed after the atlas went to the GPU reach it too.
TEST_F(TextRendererTest, GlyphsFirstUsedInALaterFrameShow) {
    const UiRect rect{{0.0f, 0.0f}, {128.0f, 64.0f}};
    label.text = "HE";
    Draw(rect);
    ASSERT_GT(Brightest(0, 128)[0], 200);
    // The four texts share no letter, so each drawing needs glyphs the atlas did not have before.
    // If the texture were not brought up to date, they would come out blank.
    for (const char* text : {"LO", "xyz", "Wq"}) {
        label.text = text;
        Draw(rect);
        EXPECT_GT(Brightest(0, 128)[0], 200) << text;
    }
}

TEST_F(TextRendererTest, UnknownFontsDrawInTheDefaultFontAndAreReported) {
    label.font = "NoSuchFont";
    Draw({{0.0f, 0.0f}, {128.0f, 64.0f}});
    EXPECT_GT(Brightest(0, 128)[0], 200);
    // The fallback is not silent: the name asked for is kept for the caller to report.
    EXPECT_EQ(renderer.missingFonts().count("NoSuchFont"), 1u);
}

TEST_F(TextRendererTest, MeasureWrapsAndCountsLines) {
    label.text = "one two";
    const glm::vec2 one = renderer.Measure(label, 0.0f);
    label.text = "one two\none two";
    const glm::vec2 two = renderer.Measure(label, 0.0f);
    EXPECT_FLOAT_EQ(two.x, one.x);
    EXPECT_FLOAT_EQ(two.y, 2.0f * one.y);
    // A wrap width of 0 above means no wrapping. One pixel less than "one two" needs splits both
    // typed lines at the space, which makes four lines, the widest a single word.
    const glm::vec2 wrapped = renderer.Measure(label, one.x - 1.0f);
    EXPECT_FLOAT_EQ(wrapped.y, 4.0f * one.y);
    EXPECT_LT(wrapped.x, one.x);
}

} // namespace
} // namespace zarnivo
