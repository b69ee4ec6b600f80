#include "render/ui/UiRenderer.h"

#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "render/GlContext.h"
#include "render/RenderTarget.h"

#include <array>
#include <gtest/gtest.h>

namespace zarnivo {
namespace {

constexpr int kSize = 200;

// The interface drawn alone into a 200 × 200 picture on black, one canvas pixel per
// picture pixel, so places in the checks are canvas places.
class UiDraw : public GlTest {
protected:
    static void TearDownTestSuite() {
        UiRenderer::Release();
        GlTest::TearDownTestSuite();
    }
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        std::string error;
        ASSERT_TRUE(target_.Create(kSize, kSize, error)) << error;
        canvas_ = NewCanvas(0);
    }

    GameObject* NewCanvas(int sortOrder) {
        GameObject* root = scene_.CreateObject("Canvas");
        auto* canvas = root->AddComponent<Canvas>();
        canvas->referenceResolution = canvas->screenSize = glm::vec2(kSize);
        canvas->sortOrder = sortOrder;
        return root;
    }
    // A box placed from its parent's lower left corner.
    GameObject* Box(GameObject* parent, glm::vec2 min, glm::vec2 max) {
        GameObject* o = scene_.CreateObject("Box", parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.0f);
        rt->anchoredPosition = min;
        rt->sizeDelta = max - min;
        return o;
    }
    Image* Picture(GameObject* parent, glm::vec2 min, glm::vec2 max, const char* sprite, glm::vec4 color) {
        auto* image = Box(parent, min, max)->AddComponent<Image>();
        image->sprite = sprite;
        image->color = color;
        return image;
    }

    void Draw() {
        target_.Bind();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        UiRenderer::Render(scene_, kSize, kSize);
        pixels_ = target_.ReadPixels();
        RenderTarget::BindScreen();
    }
    // The drawn colour at a canvas point (y up).
    std::array<int, 3> At(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(kSize - 1 - y) * kSize + static_cast<std::size_t>(x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    bool Ink(int x, int y) const {
        const auto c = At(x, y);
        return c[0] + c[1] + c[2] > 24;
    }
    // Inked pixels outside every one of the boxes (each min/max, canvas pixels).
    int InkOutside(std::initializer_list<UiRect> boxes) const {
        int stray = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                if (!Ink(x, y)) continue;
                bool inside = false;
                for (const UiRect& b : boxes)
                    inside = inside || (x >= b.min.x - 1 && x <= b.max.x && y >= b.min.y - 1 && y <= b.max.y);
                stray += inside ? 0 : 1;
            }
        return stray;
    }

    Scene scene_;
    RenderTarget target_;
    GameObject* canvas_ = nullptr;
    std::vector<std::uint8_t> pixels_;
};

TEST_F(UiDraw, PictureHalfBarAndQuarterRingInkOnlyTheirParts) {
    Picture(canvas_, {10, 150}, {60, 190}, "white", {1, 0, 0, 1});
    Image* bar = Picture(canvas_, {10, 100}, {110, 120}, "white", {0, 1, 0, 1});
    bar->fillAmount = 0.5f;
    Image* ring = Picture(canvas_, {120, 20}, {190, 90}, "ring", {0.3f, 0.5f, 1, 1});
    ring->fillMethod = FillMethod::Radial360;
    ring->fillAmount = 0.25f;
    Draw();

    EXPECT_EQ(At(35, 170), (std::array<int, 3>{255, 0, 0}));
    for (int x : {11, 35, 58}) EXPECT_TRUE(Ink(x, 110)) << x;
    for (int x : {62, 85, 108}) EXPECT_FALSE(Ink(x, 110)) << x;
    // The ring (radius 0.42 of its 70-pixel box about 155, 55) swept a quarter from the
    // top, clockwise: the upper right only.
    const struct {
        int x, y;
        bool ink;
    } ringPoints[] = {{176, 76, true},  {160, 84, true},  {184, 59, true}, {134, 76, false},
                      {176, 34, false}, {134, 34, false}, {150, 84, false}};
    for (const auto& p : ringPoints) EXPECT_EQ(Ink(p.x, p.y), p.ink) << p.x << "," << p.y;
    EXPECT_EQ(InkOutside({{{10, 150}, {60, 190}}, {{10, 100}, {60, 120}}, {{155, 55}, {190, 90}}}), 0);
}

TEST_F(UiDraw, ARunTimePictureShowsUprightInPlaceOfTheSprite) {
    // A 2 × 2 picture: red and green on top, blue and half-seen white below.
    auto picture = std::make_shared<zarnivo::Picture>();
    picture->width = picture->height = 2;
    picture->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    Image* image = Picture(canvas_, {20, 20}, {120, 120}, "button-green", glm::vec4(1.0f));
    image->picture = picture;
    Draw();
    const auto near = [](std::array<int, 3> got, std::array<int, 3> want) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(got[i] - want[i]) > 12) return false;
        return true;
    };
    EXPECT_TRUE(near(At(35, 105), {255, 0, 0})) << "upper left";
    EXPECT_TRUE(near(At(105, 105), {0, 255, 0})) << "upper right";
    EXPECT_TRUE(near(At(35, 35), {0, 0, 255})) << "lower left";
    EXPECT_TRUE(near(At(105, 35), {128, 128, 128})) << "half-seen white over black";
    EXPECT_EQ(InkOutside({{{20, 20}, {120, 120}}}), 0);

    // A new frame is a new picture; the old one is let go of.
    auto next = std::make_shared<zarnivo::Picture>(*picture);
    next->rgba[0] = 0;
    next->rgba[2] = 255;
    image->picture = next;
    picture.reset();
    Draw();
    EXPECT_TRUE(near(At(35, 105), {0, 0, 255}));
}

TEST_F(UiDraw, NineSliceCornersKeepTheirSizeWhenThePanelStretches) {
    Image* panel = Picture(canvas_, {20, 20}, {100, 100}, "panel-dialog", glm::vec4(1.0f));
    Draw();
    const std::vector<std::uint8_t> narrow = pixels_;
    panel->gameObject().GetComponent<RectTransform>()->sizeDelta = {160, 80};
    Draw();
    // Each 30-pixel corner of the wide panel matches the narrow one's (the right ones
    // moved over by the 80 added pixels); the middle stretches.
    const auto narrowAt = [&](int x, int y) {
        return narrow[(static_cast<std::size_t>(kSize - 1 - y) * kSize + static_cast<std::size_t>(x)) * 4 +
                      2];
    };
    int inkInCorners = 0, differ = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            for (auto [nx, wx, cy] :
                 {std::array{20 + x, 20 + x, 20 + y}, std::array{70 + x, 150 + x, 20 + y},
                  std::array{20 + x, 20 + x, 70 + y}, std::array{70 + x, 150 + x, 70 + y}}) {
                inkInCorners += Ink(wx, cy) ? 1 : 0;
                differ += std::abs(At(wx, cy)[2] - narrowAt(nx, cy)) > 3 ? 1 : 0;
            }
    EXPECT_GT(inkInCorners, 4 * 30 * 30 / 2);
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(InkOutside({{{20, 20}, {180, 100}}}), 0);
}

// A plate stretched wide and only a little taller than its borders: its squeezed middle
// row must not take a blurrier picture than its corners, which smears the rim out past
// the plate's ends as a bright streak.
TEST_F(UiDraw, AStretchedPlateHasNoStreakPastItsEnds) {
    Picture(canvas_, {20, 80}, {180, 146}, "button-orange", glm::vec4(1.0f));
    Draw();
    // Design units are canvas pixels here: the plate's rim starts 3 in from the box's
    // sides; the middle row is y 110..116, the corners' rows below and above it.
    const auto brightness = [&](int x, int y) {
        const auto c = At(x, y);
        return c[0] + c[1] + c[2];
    };
    for (int x : {20, 21}) {
        const int corner = std::max(brightness(x, 107), brightness(x, 119));
        for (int y = 110; y < 116; ++y) EXPECT_LE(brightness(x, y), corner + 24) << x << "," << y;
    }
    EXPECT_TRUE(Ink(100, 113)); // the plate itself is there
}

// The guide's arrow turns about its centre, counter-clockwise for positive degrees, as
// the guide asks for each swipe: the barbs of its head lie on the side it points to.
TEST_F(UiDraw, ATurnedArrowPointsTheWayOfItsTurn) {
    Image* arrow = Picture(canvas_, {50, 50}, {150, 150}, "arrow-guide", glm::vec4(1.0f));
    auto* rt = arrow->gameObject().GetComponent<RectTransform>();
    rt->pivot = glm::vec2(0.5f); // the same box, turning about its centre
    rt->anchoredPosition = {100, 100};
    const glm::vec2 centre{100, 100};
    const struct {
        float degrees;
        glm::vec2 points;
    } cases[] = {{0, {-1, 0}}, {90, {0, -1}}, {180, {1, 0}}, {270, {0, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        arrow->gameObject().transform().SetLocalEulerAngles({0, 0, c.degrees});
        Draw();
        const glm::vec2 across{-c.points.y, c.points.x};
        const auto yellow = [&](glm::vec2 p) { return At(int(p.x), int(p.y))[0] > 160; };
        for (float side : {-1.0f, 1.0f}) {
            EXPECT_TRUE(yellow(centre + c.points * 8.0f + across * 22.0f * side));   // a barb
            EXPECT_FALSE(yellow(centre - c.points * 20.0f + across * 22.0f * side)); // beside the shaft
        }
        EXPECT_TRUE(yellow(centre + c.points * 30.0f)); // near the tip
        EXPECT_TRUE(yellow(centre - c.points * 34.0f)); // the shaft's end
    }
}

TEST_F(UiDraw, AClippingScrollListHidesContentOutsideItsViewport) {
    for (bool clip : {true, false}) {
        SCOPED_TRACE(clip);
        GameObject* list = Box(canvas_, {50, 50}, {150, 150});
        list->AddComponent<ScrollRect>()->clip = clip;
        Picture(list, {0, 0}, {100, 200}, "white", glm::vec4(1.0f)); // runs up past the top
        Draw();
        EXPECT_TRUE(Ink(100, 100));
        EXPECT_EQ(Ink(100, 175), !clip);
        EXPECT_EQ(InkOutside({{{50, 50}, {150, 150}}}) == 0, clip);
        list->SetActive(false);
    }
}

TEST_F(UiDraw, ColourAlphaAndButtonStatesTintThePicture) {
    struct Case {
        const char* what;
        float alpha;
        bool button, interactable, pressed;
        int level; // red channel drawn over black
    };
    const Case cases[] = {
        {"plain", 1.0f, false, true, false, 255},
        {"half faded by an animation", 0.5f, false, true, false, 128},
        {"button at rest", 1.0f, true, true, false, 255},
        {"button held down", 1.0f, true, true, true, 184},
        {"button that cannot be pressed", 1.0f, true, false, false, 98},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image* image = Picture(canvas_, {50, 50}, {150, 150}, "white", {1, 1, 1, c.alpha});
        if (c.button) {
            auto* button = image->gameObject().AddComponent<Button>();
            button->interactable = c.interactable;
            if (c.pressed) button->OnPointerDown(PointerEvent{});
        }
        Draw();
        EXPECT_NEAR(At(100, 100)[0], c.level, 2);
        image->gameObject().SetActive(false);
    }
}

TEST_F(UiDraw, AWideIconButtonKeepsItsIconSquare) {
    struct Case {
        float left, right;
        double iconCentre; // a wide button centres it, a long captioned bar leads with it
    };
    for (const Case& c : {Case{40, 160, 100.0}, Case{10, 190, 40.0}}) {
        SCOPED_TRACE(c.right - c.left);
        Image* button = Picture(canvas_, {c.left, 70}, {c.right, 130}, "button-play", glm::vec4(1.0f));
        Draw();
        // The white play triangle's extent: about as wide as it is tall, not stretched.
        int x0 = kSize, x1 = -1, y0 = kSize, y1 = -1;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (const auto p = At(x, y); p[0] > 225 && p[1] > 225 && p[2] > 225)
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        ASSERT_GE(x1, 0);
        EXPECT_LT(x1 - x0, (y1 - y0) * 1.3);
        EXPECT_GT(x1 - x0, (y1 - y0) * 0.5);
        EXPECT_NEAR((x0 + x1) / 2.0, c.iconCentre, 6.0);
        EXPECT_GT(At(static_cast<int>(c.right) - 8, 100)[1], 100); // the green plate reaches the end
        button->gameObject().SetActive(false);
    }
}

TEST_F(UiDraw, CanvasesBySortOrderLaterSiblingsAndChildrenOnTop) {
    GameObject* over = NewCanvas(2); // made first, drawn last
    Picture(over, {0, 0}, {50, 50}, "white", {1, 0, 0, 1});
    GameObject* under = NewCanvas(1);
    Picture(under, {0, 0}, {50, 50}, "white", {0, 1, 0, 1});
    Picture(canvas_, {100, 100}, {150, 150}, "white", {0, 0, 1, 1});
    Picture(canvas_, {100, 100}, {150, 150}, "white", {1, 1, 0, 1});
    Image* parent = Picture(canvas_, {100, 0}, {150, 50}, "white", {1, 1, 1, 1});
    Picture(&parent->gameObject(), {0, 0}, {50, 50}, "white", {1, 0, 1, 1});
    Draw();
    EXPECT_EQ(At(25, 25), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(At(125, 125), (std::array<int, 3>{255, 255, 0}));
    EXPECT_EQ(At(125, 25), (std::array<int, 3>{255, 0, 255}));
}

TEST_F(UiDraw, SliderFillsToItsValueWithTheKnobThere) {
    GameObject* o = Box(canvas_, {20, 20}, {180, 60});
    auto* slider = o->AddComponent<Slider>();
    for (float value : {0.25f, 0.75f}) {
        SCOPED_TRACE(value);
        slider->SetValueWithoutNotify(value);
        Draw();
        // Half way along the track: the blue fill only when the value is past it.
        const auto middle = At(100, 40);
        EXPECT_EQ(middle[2] > 160, value > 0.5f);
        // The knob is light, at the value's place.
        const int knobX = 20 + static_cast<int>(160 * value) + 12;
        EXPECT_GT(At(knobX, 50)[0], 150);
    }
}

TEST_F(UiDraw, LabelsInkTheirBoxAndAFocusedFieldBlinksItsCaret) {
    auto* label = Box(canvas_, {20, 120}, {180, 180})->AddComponent<Text>();
    label->text = "Zarnivo";
    label->fontSize = 36;
    label->alignment = TextAnchor::MiddleCenter;
    GameObject* fieldObject = Box(canvas_, {20, 20}, {180, 80});
    auto* field = fieldObject->AddComponent<InputField>();
    auto* shown = Box(fieldObject, {0, 0}, {160, 60})->AddComponent<Text>();
    shown->fontSize = 30;
    field->textComponent = shown;
    field->ActivateInputField();

    Draw();
    int labelInk = 0, caretInk = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            labelInk += y >= 120 && Ink(x, y) ? 1 : 0;
            caretInk += y < 120 && Ink(x, y) ? 1 : 0;
        }
    if (labelInk == 0) GTEST_SKIP() << "no interface font on this machine";
    EXPECT_GT(labelInk, 200);
    EXPECT_GT(caretInk, 20);
    EXPECT_EQ(InkOutside({{{20, 120}, {180, 180}}, {{20, 20}, {26, 80}}}), 0); // the caret at the left

    scene_.Tick(static_cast<float>(UiRenderer::kCaretBlink) + 0.1f);
    Draw();
    EXPECT_EQ(InkOutside({{{20, 120}, {180, 180}}}), 0); // blinked off

    field->DeactivateInputField();
    scene_.Tick(static_cast<float>(UiRenderer::kCaretBlink));
    Draw();
    EXPECT_EQ(InkOutside({{{20, 120}, {180, 180}}}), 0); // no caret once the edit ends
}

TEST_F(UiDraw, TheLabelEffectRecoloursOnlyTheLabelsItAnswersFor) {
    auto* plain = Box(canvas_, {0, 110}, {200, 190})->AddComponent<Text>();
    auto* tinted = Box(canvas_, {0, 10}, {200, 90})->AddComponent<Text>();
    for (Text* label : {plain, tinted}) {
        label->text = "Zarnivo";
        label->fontSize = 40;
        label->alignment = TextAnchor::MiddleCenter;
    }
    tinted->gameObject().name = "Tinted";
    UiRenderer::SetLabelEffect([](const GameObject& label) -> TextRenderer::VertexColorHook {
        if (label.name != "Tinted") return {};
        return [](const std::vector<glm::vec3>&, std::vector<glm::vec4>& colors) {
            for (glm::vec4& c : colors) c = {1, 0, 0, 1};
        };
    });
    Draw();
    UiRenderer::SetLabelEffect({});
    int white = 0, red = 0, other = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const auto c = At(x, y);
            if (c[0] < 128) continue;
            const bool grey = c[1] > c[0] - 8, pure = c[1] < 8 && c[2] < 8;
            (y >= 100 && grey ? white : y < 100 && pure ? red : other) += 1;
        }
    if (white == 0) GTEST_SKIP() << "no interface font on this machine";
    EXPECT_GT(red, 100);
    EXPECT_GT(white, 100);
    EXPECT_EQ(other, 0);
}

} // namespace
} // namespace zarnivo
