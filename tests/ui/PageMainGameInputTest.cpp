// Touches and the back key on the main screen: swipe thresholds that scale with the screen,
// one swipe per touch, the double tap, and what the back key opens in each state.

#include "core/Modules.h"
#include "ui/MainScreenFixture.h"

namespace zarnivo::main_screen_test {
namespace {

struct SwipeCase {
    glm::vec2 travel;
    const char* swipe; // "" when the drag is too short
};

// On 1080 × 1920 with the default sensitivity (thresholds of 48 reference pixels) a
// horizontal swipe needs more than 108 px, a vertical one more than 115.2 px, and equal
// travel both ways counts as vertical.
TEST_F(PageMainGameTest, SwipeThresholdsFollowTheScreen) {
    Build();
    StartRun();
    EXPECT_FLOAT_EQ(page->minSwipeDistX, 48.0f);
    const SwipeCase cases[] = {
        {{108.0f, 0.0f}, ""},     {{109.0f, 0.0f}, "right"},    {{-109.0f, 0.0f}, "left"},
        {{0.0f, 115.0f}, ""},     {{0.0f, 116.0f}, "up"},       {{0.0f, -116.0f}, "down"},
        {{120.0f, 120.0f}, "up"}, {{-120.0f, -120.0f}, "down"}, {{130.0f, 110.0f}, "right"},
        {{100.0f, 115.1f}, ""},
    };
    for (const SwipeCase& c : cases) {
        Touch(Input::TouchPhase::began, kMiddle);
        Touch(Input::TouchPhase::moved, kMiddle + c.travel);
        EXPECT_EQ(page->oldSwipe, c.swipe) << c.travel.x << ", " << c.travel.y;
        EXPECT_EQ(page->firstSwipe, std::string(c.swipe).empty());
        Touch(Input::TouchPhase::ended, kMiddle + c.travel);
        EXPECT_EQ(page->oldSwipe, "");
        Seconds(0.3f); // past the double-tap window
    }
}

// A long drag left and then right within one touch moves the hero left only.
TEST_F(PageMainGameTest, OneSwipePerTouch) {
    Build();
    StartRun();
    Drag(kMiddle, {kMiddle + glm::vec2(-200.0f, 0.0f), kMiddle + glm::vec2(300.0f, 0.0f),
                   kMiddle + glm::vec2(300.0f, 400.0f)});
    EXPECT_EQ(Hero()->GetLaneNew(), -1);
    EXPECT_EQ(Hero()->GetAddMoreMove(), 0);
}

struct SensitivityCase {
    int sensitivity;
    float threshold;
};

TEST_F(PageMainGameTest, SensitivitySetsTheThresholds) {
    Build();
    const SensitivityCase cases[] = {{60, 48.0f},  {50, 50.0f}, {0, 60.0f},
                                     {100, 40.0f}, {63, 47.0f}, {47, 51.0f}};
    for (const SensitivityCase& c : cases) {
        Modules.valueSensitivity = c.sensitivity;
        Modules.UpdateValueSensitivity();
        EXPECT_FLOAT_EQ(page->minSwipeDistX, c.threshold) << c.sensitivity;
        EXPECT_FLOAT_EQ(page->minSwipeDistY, c.threshold) << c.sensitivity;
    }
}

// Two taps within 10 reference pixels (22.5 px here) and 0.25 s call up a hoverboard.
TEST_F(PageMainGameTest, DoubleTapRidesAHoverboard) {
    struct Case {
        float gap;
        glm::vec2 offset;
        int rides;
    };
    const Case cases[] = {
        {0.2f, {0.0f, 0.0f}, 1}, {0.3f, {0.0f, 0.0f}, 0}, {0.2f, {22.0f, 0.0f}, 1}, {0.2f, {23.0f, 0.0f}, 0}};
    Build();
    StartRun();
    auto* counter = Modules.mainCharacter->AddComponent<UseSkisCounter>();
    for (const Case& c : cases) {
        counter->calls.clear();
        Seconds(0.5f);
        Tap(kMiddle);
        Seconds(c.gap - 2 * kFrame);
        Tap(kMiddle + c.offset);
        EXPECT_EQ(counter->calls["UseSkis"], c.rides) << c.gap << " " << c.offset.x;
        if (c.rides == 1) {
            // A third tap right after a double tap starts over.
            Tap(kMiddle + c.offset);
            EXPECT_EQ(counter->calls["UseSkis"], 1);
        }
    }
}

TEST_F(PageMainGameTest, BackKeyInPlayPauses) {
    Build();
    StartRun();
    Input::PressBack();
    Frame();
    EXPECT_TRUE(Shown(page->mesPauseGame));
    EXPECT_FALSE(Shown(page->mesSetting));
}

TEST_F(PageMainGameTest, BackKeyInTheMenuOpensTheSettings) {
    Build();
    Input::PressBack();
    Frame();
    EXPECT_TRUE(Shown(page->mesSetting));
    EXPECT_FALSE(Shown(page->mesPauseGame));
}

TEST_F(PageMainGameTest, BackKeyIsLeftToAnOpenDialog) {
    Build();
    page->ButtonSkisMenuClick();
    Frame();
    Input::PressBack();
    Frame();
    EXPECT_TRUE(Shown(page->getSkisBox));
    EXPECT_FALSE(Shown(page->mesSetting));
}

TEST_F(PageMainGameTest, RacesCannotBePaused) {
    Build();
    StartRun();
    Modules.startViewOnline = true;
    Input::PressBack();
    Frame();
    page->ButtonPauseGameClick();
    Frame();
    EXPECT_FALSE(Shown(page->mesPauseGame));
    EXPECT_EQ(scene_->time().timeScale, 1.0f);
}

} // namespace
} // namespace zarnivo::main_screen_test
