/*
 * Checks how a canvas fits a screen and how rectangles are laid out on it. The first tests set a
 * screen size on a bare Canvas and compare its scale, size, offset and conversions between screen
 * and canvas pixels. The later ones hang pieces under a canvas in a scene and compare the
 * rectangles worked out from anchors, pivots, sizes and parents. Those rectangles are in canvas
 * pixels with y upward, so neither the screen's scale nor its offset appears in them.
 */
#include "engine/ui/Canvas.h"

#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace zarnivo {
namespace {

constexpr float kEps = 1e-3f;

struct ScaleCase {
    glm::vec2 screen;
    float scale;
    glm::vec2 canvasSize;
    glm::vec2 offset; // screen pixels
};

// The scale is the smaller of width / 480 and height / 800. For 1080x1920 that is 2.25 rather than
// 2.4, and the spare height goes to the canvas: 1920 / 2.25 = 853.333. For 1280x720 it is 0.9; the
// canvas stays 480 wide, covers 432 screen pixels and leaves (1280 - 432) / 2 = 424 on each side.
// A width of 1281 gives 424.5, cut to 424.
TEST(CanvasScale, TheReferenceFitsEveryScreen) {
    const ScaleCase cases[] = {
        {{480, 800}, 1.0f, {480, 800}, {0, 0}},
        {{1080, 1920}, 2.25f, {480, 853.333f}, {0, 0}}, // a tall phone: more height
        {{720, 1560}, 1.5f, {480, 1040}, {0, 0}},
        {{1280, 720}, 0.9f, {480, 800}, {424, 0}},     // landscape: centred, the sides left over
        {{1281, 720}, 0.9f, {480, 800}, {424, 0}},     // on a whole pixel
        {{600, 800}, 1.0f, {480, 800}, {60, 0}},
        {{0, 0}, 1.0f, {0, 0}, {0, 0}}, // no screen yet: no division by zero
    };
    for (const ScaleCase& c : cases) {
        Canvas canvas;
        canvas.screenSize = c.screen;
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, kEps);
        EXPECT_NEAR(canvas.size().x, c.canvasSize.x, 0.01f);
        EXPECT_NEAR(canvas.size().y, c.canvasSize.y, 0.01f);
        EXPECT_EQ(canvas.offset(), c.offset);
        // The canvas's far corner lands inside the screen, the view is the whole screen.
        const glm::vec2 corner = canvas.CanvasToScreen(canvas.size());
        EXPECT_LE(corner.x, c.screen.x + kEps);
        EXPECT_LE(corner.y, c.screen.y + kEps);
        const UiRect view = canvas.viewRect();
        // The view is in canvas pixels, so it starts left of zero when there is room at the side:
        // -424 / 0.9 is about -471.
        EXPECT_NEAR(view.min.x, -c.offset.x / c.scale, 0.01f);
        EXPECT_NEAR(view.max.y, c.canvasSize.y, 0.01f);
        const glm::vec2 back = canvas.CanvasToScreen(canvas.ScreenToCanvas({100, 200}));
        EXPECT_NEAR(back.x, 100, kEps);
        EXPECT_NEAR(back.y, 200, kEps);
    }
}

// A piece from 0 to 480 is widened in x to the view and keeps its height. A button touching just
// one edge stays as it is, or it would be stretched out of shape.
TEST(CanvasScale, OnlyPiecesSpanningTheWidthReachTheSides) {
    Canvas canvas;
    canvas.screenSize = {1280, 720};
    const UiRect view = canvas.viewRect();
    const UiRect backdrop = canvas.ReachSides({{0, 0}, {480, 800}});
    EXPECT_EQ(backdrop.min.x, view.min.x);
    EXPECT_EQ(backdrop.max.x, view.max.x);
    EXPECT_EQ(backdrop.max.y, 800.0f);
    const UiRect edgeButton = canvas.ReachSides({{0, 10}, {80, 90}});
    EXPECT_EQ(edgeButton.min.x, 0.0f);
    EXPECT_EQ(edgeButton.max.x, 80.0f);
}

class RectTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = scene.CreateObject("Canvas");
        canvas = root->AddComponent<Canvas>();
    }
    // Each axis works alike: the size is the anchor span times the parent's size plus sizeDelta,
    // and the pivot sits at its share of the anchor span plus the position. A full stretch with
    // sizeDelta -20 on 480 is 460 wide, from 10 to 470. With anchors and pivot at 1, position -5
    // and size 40, the piece ends at 475 and starts at 435.
    RectTransform* Add(GameObject* parent, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 pivot, glm::vec2 pos,
                       glm::vec2 size) {
        GameObject* o = scene.CreateObject("Piece", parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = aMin;
        rt->anchorMax = aMax;
        rt->pivot = pivot;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }
    static void ExpectRect(const UiRect& r, glm::vec2 min, glm::vec2 max) {
        EXPECT_NEAR(r.min.x, min.x, kEps);
        EXPECT_NEAR(r.min.y, min.y, kEps);
        EXPECT_NEAR(r.max.x, max.x, kEps);
        EXPECT_NEAR(r.max.y, max.y, kEps);
    }

    Scene scene;
    GameObject* root = nullptr;
    Canvas* canvas = nullptr;
};

struct RectCase {
    const char* what;
    glm::vec2 screen;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    glm::vec2 min, max;
};

TEST_F(RectTest, AnchorsAndPivotsAcrossCanvasSizes) {
    // 480x800 and a tall phone whose canvas is 480 x 1040.
    const float tall = 1040.0f;
    const RectCase cases[] = {
        {"centred box",
         {480, 800},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {190, 375},
         {290, 425}},
        {"centred box, tall",
         {720, 1560},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {190, tall / 2 - 25},
         {290, tall / 2 + 25}},
        {"top-left corner, pivot top-left",
         {480, 800},
         {0, 1},
         {0, 1},
         {0, 1},
         {10, -20},
         {60, 30},
         {10, 750},
         {70, 780}},
        {"top-left corner, tall",
         {720, 1560},
         {0, 1},
         {0, 1},
         {0, 1},
         {10, -20},
         {60, 30},
         {10, tall - 50},
         {70, tall - 20}},
        {"bottom-right, pivot bottom-right, landscape",
         {1280, 720},
         {1, 0},
         {1, 0},
         {1, 0},
         {-5, 5},
         {40, 40},
         {435, 5},
         {475, 45}},
        {"full stretch with margins",
         {480, 800},
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {10, 20},
         {470, 780}},
        {"full stretch, tall",
         {720, 1560},
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {10, 20},
         {470, tall - 20}},
        {"top bar stretched in x",
         {480, 800},
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 80},
         {0, 720},
         {480, 800}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.what);
        canvas->screenSize = c.screen;
        RectTransform* rt = Add(root, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        ExpectRect(rt->rect(), c.min, c.max);
        // The canvas is shared by all cases, so each piece is removed before the next; rt must not
        // be used after this.
        scene.DestroyImmediate(&rt->gameObject());
    }
}

// The screen size is not set here, so the numbers rely on the canvas starting out at 480x800.
TEST_F(RectTest, ChildrenFollowParentOffsetAndScale) {
    // A 200x100 panel at the centre holds a stretched child and a corner badge.
    RectTransform* panel = Add(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    GameObject* plain = scene.CreateObject("Group", &panel->gameObject()); // no rect: passes through
    RectTransform* fill = Add(plain, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});
    RectTransform* badge = Add(&panel->gameObject(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {20, 20});
    ExpectRect(fill->rect(), {145, 355}, {335, 445});
    ExpectRect(badge->rect(), {330, 440}, {350, 460});

    // The transform's local position moves the panel and everything in it.
    panel->gameObject().transform().SetLocalPosition({0, -100, 0});
    ExpectRect(badge->rect(), {330, 340}, {350, 360});

    // Scale 0.5 about the panel's centre (240, 300) shrinks the children towards it.
    panel->gameObject().transform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(panel->rect(), {190, 275}, {290, 325});
    ExpectRect(fill->rect(), {192.5f, 277.5f}, {287.5f, 322.5f});
    // The badge's centre lay 100 right of and 50 above the panel's centre. Halved, that puts it at
    // (290, 325), and its size drops from 20 to 10.
    ExpectRect(badge->rect(), {285, 320}, {295, 330});

    // Sizing keeps the anchors.
    fill->SetSizeWithCurrentAnchors(1, 30);
    // Axis 1 is the height. The layout size ignores the panel's scale of 0.5, and with anchors
    // spanning the panel's 100 the sizeDelta has to be 30 - 100 = -70.
    EXPECT_NEAR(fill->layoutSize().y, 30, kEps);
    EXPECT_NEAR(fill->sizeDelta.y, -70, kEps);
    EXPECT_EQ(badge->canvas(), canvas);
}

} // namespace
} // namespace zarnivo
