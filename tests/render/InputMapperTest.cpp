/*
 * Feeds hand-made SDL events to InputMapper and reads back the single finger the game sees through
 * Input. Handle takes an event as it arrives, Frame plays the next step of a key gesture, and the
 * result is read between Input::BeginFrame and Input::EndFrame. SDL gives mouse positions in
 * window points from the upper left, while Input reports drawable pixels from the lower left, so
 * most expected positions are scaled by two and flipped. Input is shared by the whole process and
 * is therefore reset around each test.
 */
#include "render/InputMapper.h"

#include "engine/Scene.h"
#include "engine/input/Input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <vector>

namespace zarnivo {
namespace {

// What the game sees after one frame: whether the finger is down and where it was last.
struct Seen {
    bool touching;
    glm::vec2 at;
};

class InputMapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before SetWindowSize, which writes the screen size into Input.
        Input::Reset();
        // A high-DPI window: 640 × 360 points drawn in 1280 × 720 pixels.
        mapper.SetWindowSize({640, 360}, {1280, 720});
    }
    void TearDown() override { Input::Reset(); }

    // Does not call mapper.Frame, so key gestures stand still here; only PlayFrames moves them on.
    Seen Step() {
        Input::BeginFrame(scene);
        const Seen seen{Input::touching(), Input::touchPosition()};
        Input::EndFrame();
        return seen;
    }
    // Plays the key gestures frame by frame until nothing more reaches the game.
    std::vector<Seen> PlayFrames(int frames) {
        std::vector<Seen> seen;
        for (int i = 0; i < frames; ++i) {
            // Runs before Step so that the gesture's move is seen in the same frame.
            mapper.Frame();
            seen.push_back(Step());
        }
        return seen;
    }
    // SDL_Event is a union, so only the member that belongs to the type is filled in. Passing
    // SDL_TOUCH_MOUSEID as which marks the event as SDL's mouse copy of a touch.
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
            // Every motion claims that the left button is held, even after a release. The mapper
            // has to go by the presses it has seen, or the stray move at the end of the drag test
            // would count as a touch.
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
        }
        mapper.Handle(e);
    }
    // SDL gives finger positions as fractions of the window, from 0 to 1, with y growing
    // downwards.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        mapper.Handle(e);
    }
    void Key(SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        mapper.Handle(e);
    }
    void WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        mapper.Handle(e);
    }

    Scene scene;
    InputMapper mapper;
};

TEST_F(InputMapperTest, ScreenSizeFollowsTheDrawablePixelsAndIgnoresAMinimisedWindow) {
    EXPECT_EQ(Input::ScreenSize(), glm::vec2(1280.0f, 720.0f));
    mapper.SetWindowSize({0, 0}, {0, 0});
    EXPECT_EQ(Input::ScreenSize(), glm::vec2(1280.0f, 720.0f));
}

TEST_F(InputMapperTest, MouseDragIsTheFingerInPixelsFromTheLowerLeft) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    Seen s = Step();
    EXPECT_TRUE(s.touching);
    // Point (100, 50) is pixel (200, 100) from the top, and 720 - 100 = 620 from the bottom.
    EXPECT_EQ(s.at, glm::vec2(200.0f, 620.0f));
    Mouse(SDL_MOUSEMOTION, 300, 50);
    s = Step();
    EXPECT_TRUE(s.touching);
    EXPECT_EQ(s.at, glm::vec2(600.0f, 620.0f));
    Mouse(SDL_MOUSEBUTTONUP, 300, 360);
    s = Step();
    EXPECT_FALSE(s.touching);
    EXPECT_EQ(s.at, glm::vec2(600.0f, 0.0f));
    // Moving the mouse with no button down is no touch.
    Mouse(SDL_MOUSEMOTION, 10, 10);
    EXPECT_EQ(Step().at, glm::vec2(600.0f, 0.0f));
}

TEST_F(InputMapperTest, TouchScreenUsesTheFirstFingerAndSkipsItsMouseCopies) {
    Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
    // The copy lies on the same spot as finger 7, since 0.25 * 640 = 160 and 0.25 * 360 = 90.
    // Taken at face value it would press a second time.
    Mouse(SDL_MOUSEBUTTONDOWN, 160, 90, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f); // a second finger
    Seen s = Step();
    EXPECT_TRUE(s.touching);
    // 0.25 * 1280 = 320 across, and (1 - 0.25) * 720 = 540 up from the bottom.
    EXPECT_EQ(s.at, glm::vec2(320.0f, 540.0f));
    // Neither the move nor the lift of the second finger may disturb the first, which stays down
    // until its own lift.
    Finger(SDL_FINGERMOTION, 8, 0.9f, 0.9f);
    Finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
    Finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f);
    s = Step();
    EXPECT_TRUE(s.touching);
    EXPECT_EQ(s.at, glm::vec2(640.0f, 540.0f));
    Mouse(SDL_MOUSEBUTTONUP, 160, 90, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    s = Step();
    EXPECT_FALSE(s.touching);
    EXPECT_EQ(s.at, glm::vec2(640.0f, 360.0f));
}

TEST_F(InputMapperTest, ArrowKeysAndWasdDrawASwipeFromTheCentreOverSeveralFrames) {
    const glm::vec2 centre(640.0f, 360.0f);
    // A swipe covers 0.4 of the screen along its axis: 0.4 * 1280 = 512 and 0.4 * 720 = 288
    // pixels. Up adds to y because the origin is at the bottom.
    const struct {
        SDL_Keycode key;
        glm::vec2 end;
    } cases[] = {
        {SDLK_LEFT, centre + glm::vec2(-512.0f, 0.0f)}, {SDLK_a, centre + glm::vec2(-512.0f, 0.0f)},
        {SDLK_RIGHT, centre + glm::vec2(512.0f, 0.0f)}, {SDLK_d, centre + glm::vec2(512.0f, 0.0f)},
        {SDLK_UP, centre + glm::vec2(0.0f, 288.0f)},    {SDLK_w, centre + glm::vec2(0.0f, 288.0f)},
        {SDLK_DOWN, centre + glm::vec2(0.0f, -288.0f)}, {SDLK_s, centre + glm::vec2(0.0f, -288.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        Key(c.key);
        Key(c.key, true); // held keys repeat; a repeat is no new swipe
        // The lift falls on frame kSwipeFrames - 1; the two frames after it show that the repeated
        // key has not queued another swipe.
        const std::vector<Seen> seen = PlayFrames(InputMapper::kSwipeFrames + 2);
        EXPECT_EQ(seen.front().at, centre);
        for (int i = 0; i < InputMapper::kSwipeFrames - 1; ++i) EXPECT_TRUE(seen[i].touching) << i;
        EXPECT_FALSE(seen[InputMapper::kSwipeFrames - 1].touching);
        // Each move goes further the same way, and nothing follows the lift.
        const glm::vec2 way = c.end - centre;
        // The lift frame is left out, as it only has to be at the end point and need not move any
        // further.
        for (int i = 1; i < InputMapper::kSwipeFrames - 1; ++i)
            EXPECT_GT(glm::dot(seen[i].at - seen[i - 1].at, way), 0.0f) << i;
        EXPECT_EQ(seen.back().at, c.end);
        EXPECT_EQ(seen[InputMapper::kSwipeFrames - 1].at, c.end);
    }
}

TEST_F(InputMapperTest, SpaceTapsTwiceAtTheCentre) {
    Key(SDLK_SPACE);
    const std::vector<Seen> seen = PlayFrames(5);
    // Each tap is down for one frame and up for the next, and the fifth frame shows that no third
    // tap follows.
    const bool touching[] = {true, false, true, false, false};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(seen[i].touching, touching[i]) << i;
        EXPECT_EQ(seen[i].at, glm::vec2(640.0f, 360.0f)) << i;
    }
}

TEST_F(InputMapperTest, EscapeAndThePhoneBackKeyPressBackForOneFrame) {
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        Key(key);
        Input::BeginFrame(scene);
        EXPECT_TRUE(Input::GetBackKeyDown()) << SDL_GetKeyName(key);
        Input::EndFrame();
        // This frame gets only a repeat, so it checks both that the press lasted a single frame
        // and that holding the key does not renew it.
        Key(key, true);
        Input::BeginFrame(scene);
        EXPECT_FALSE(Input::GetBackKeyDown()) << SDL_GetKeyName(key);
        Input::EndFrame();
    }
}

TEST_F(InputMapperTest, KeyGesturesAndTheMouseNeverMakeTwoFingers) {
    // A swipe key while the mouse is held waits for the mouse to come up.
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    Key(SDLK_LEFT);
    std::vector<Seen> seen = PlayFrames(3);
    for (const Seen& s : seen) EXPECT_EQ(s.at, glm::vec2(20.0f, 700.0f));
    Mouse(SDL_MOUSEBUTTONUP, 10, 10);
    // The waiting swipe starts in the first frame after the release, at the centre and not where
    // the mouse was.
    seen = PlayFrames(2);
    EXPECT_TRUE(seen[0].touching);
    EXPECT_EQ(seen[0].at, glm::vec2(640.0f, 360.0f));
    // A click in the middle of the swipe is dropped; the swipe ends where it should.
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    Mouse(SDL_MOUSEBUTTONUP, 10, 10);
    // With the two frames already played this runs past the lift. The swipe to the left ends at
    // 640 - 512 = 128, untouched by the click at (20, 700).
    seen = PlayFrames(InputMapper::kSwipeFrames);
    EXPECT_FALSE(seen.back().touching);
    EXPECT_EQ(seen.back().at, glm::vec2(128.0f, 360.0f));
}

TEST_F(InputMapperTest, LosingFocusIsReportedOnceAndLiftsAHeldButton) {
    // Both events go through the same mapper, so the second round also shows that the first left
    // no button held.
    for (Uint8 what : {Uint8(SDL_WINDOWEVENT_FOCUS_LOST), Uint8(SDL_WINDOWEVENT_MINIMIZED)}) {
        Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
        EXPECT_TRUE(Step().touching);
        WindowEvent(what);
        EXPECT_FALSE(Step().touching);
        EXPECT_TRUE(mapper.TakeFocusLost());
        // Taking the report clears it, so one loss cannot be handled twice.
        EXPECT_FALSE(mapper.TakeFocusLost());
        // The button's late release is not a second lift.
        Mouse(SDL_MOUSEBUTTONUP, 300, 300);
        // The finger stays where it was lifted, at (200, 720 - 200); the late release would have
        // put it at (600, 120).
        EXPECT_EQ(Step().at, glm::vec2(200.0f, 520.0f));
    }
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FALSE(mapper.TakeFocusLost());
    SDL_Event background{};
    // On a phone, going to the background counts as losing focus too.
    background.type = SDL_APP_WILLENTERBACKGROUND;
    mapper.Handle(background);
    EXPECT_TRUE(mapper.TakeFocusLost());
}

TEST_F(InputMapperTest, ClosingTheWindowAsksToQuit) {
    EXPECT_FALSE(mapper.quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    mapper.Handle(quit);
    EXPECT_TRUE(mapper.quitRequested());
}

} // namespace
} // namespace zarnivo
