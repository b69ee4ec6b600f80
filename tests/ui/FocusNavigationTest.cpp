// The main screen played without a mouse: the keyboard's and a game controller's focus
// moves through the buttons a finger could press and presses them, through the settings
// and the language list, and into the shop for a purchase.

#include "economy/ButtonBuyItem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFocus.h"
#include "render/InputMapper.h"
#include "ui/ButtonLanguage.h"
#include "ui/MainScreenFixture.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <functional>

namespace zarnivo::main_screen_test {
namespace {

class FocusNavigationTest : public PageMainGameTest {
protected:
    void SetUp() override {
        PageMainGameTest::SetUp();
        UiFocus::Clear();
        input.SetWindowSize({1080, 1920}, {1080, 1920});
        input.SetNavigating(true);
    }
    void TearDown() override {
        UiFocus::Clear();
        PageMainGameTest::TearDown();
    }

    void Send(const SDL_Event& e) {
        input.Handle(e);
        input.Navigate(*scene_);
        Frame();
    }
    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        Send(e);
    }
    void Pad(SDL_GameControllerButton button) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = static_cast<Uint8>(button);
        Send(e);
    }
    // Steps the focus with `step` until it rests on a button `wanted` accepts.
    bool StepTo(const std::function<void()>& step, const std::function<bool(const Button&)>& wanted) {
        for (int i = 0; i < 80; ++i) {
            step();
            if (const Button* b = UiFocus::ring(); b && wanted(*b)) return true;
        }
        return false;
    }
    static std::function<bool(const Button&)> Calls(const std::string& routine) {
        return [routine](const Button& b) {
            return std::find(b.onClickRoutines.begin(), b.onClickRoutines.end(), routine) != b.onClickRoutines.end();
        };
    }

    InputMapper input;
};

TEST_F(FocusNavigationTest, KeyboardChoosesALanguage) {
    Build();
    Key(SDLK_ESCAPE); // back on the menu: the settings
    Seconds(0.4f);
    ASSERT_TRUE(Shown(page->mesSetting));
    // Only the dialog's own buttons can be reached while it covers the menu.
    for (const Button* b : UiFocus::Candidates(*scene_))
        EXPECT_FALSE(Calls("ButtonSettingClick")(*b)) << "the menu's settings button is under the dialog";
    ASSERT_TRUE(StepTo([&] { Key(SDLK_TAB); }, Calls("ButtonLanguageClick")));
    Key(SDLK_RETURN);
    Seconds(0.4f);
    ASSERT_TRUE(Shown(page->listLanguageBox));
    constexpr int kJapanese = 7;
    ASSERT_TRUE(StepTo([&] { Key(SDLK_DOWN); }, [](const Button& b) {
        const auto* row = b.gameObject().GetComponent<ButtonLanguage>();
        return row && row->indexLang == kJapanese;
    }));
    Key(SDLK_KP_ENTER);
    EXPECT_EQ(Modules.indexLanguage, kJapanese);
    Seconds(0.4f);
    EXPECT_FALSE(Shown(page->listLanguageBox));
    EXPECT_EQ(UiFocus::Focused(*scene_), nullptr) << "the focus left with its list";
}

TEST_F(FocusNavigationTest, ControllerBuysInTheShop) {
    Build();
    ASSERT_TRUE(StepTo([&] { Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT); }, Calls("ButtonShopClick")));
    Pad(SDL_CONTROLLER_BUTTON_A);
    Frame();
    ASSERT_TRUE(Shown(Modules.containShopItem));
    ASSERT_TRUE(StepTo([&] { Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN); }, [](const Button& b) {
        for (const GameObject* o = &b.gameObject(); o; o = o->parent())
            if (const auto* buy = o->GetComponent<ButtonBuyItem>()) return buy->codeItem == 2; // hoverboards
        return false;
    }));
    const int before = Modules.totalSkis;
    Modules.totalCoin = 100000;
    Pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Modules.totalSkis, before + 1);
    EXPECT_LT(Modules.totalCoin, 100000);
    // B is the back key: home from the shop.
    Pad(SDL_CONTROLLER_BUTTON_B);
    Frame();
    EXPECT_FALSE(Shown(Modules.containShopItem));
}

// In a run the arrows and the pad swipe, as before, and the focus has left with the menu.
TEST_F(FocusNavigationTest, InARunTheArrowsAndThePadSwipe) {
    Build();
    Key(SDLK_TAB);
    ASSERT_NE(UiFocus::ring(), nullptr);
    StartRun();
    input.Navigate(*scene_);
    EXPECT_EQ(UiFocus::ring(), nullptr) << "the focus left with the menu";
    input.SetNavigating(false);
    const auto swipe = [&](const SDL_Event& e) {
        input.Handle(e);
        for (int i = 0; i < InputMapper::kSwipeFrames + 1; ++i) {
            input.Frame();
            input.Navigate(*scene_);
            Frame();
        }
    };
    SDL_Event left{};
    left.type = SDL_KEYDOWN;
    left.key.keysym.sym = SDLK_LEFT;
    swipe(left);
    EXPECT_EQ(Hero()->GetLaneNew(), -1);
    Seconds(0.5f);
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    swipe(pad);
    EXPECT_EQ(Hero()->GetLaneNew(), 0);
    EXPECT_EQ(UiFocus::ring(), nullptr) << "no focus moved";
}

} // namespace
} // namespace zarnivo::main_screen_test
