/*
 * Tests the scripted player input in three parts: reading a script into commands, playing the
 * commands into Input frame by frame, and pressing buttons by routine name. The playing tests
 * share a fixture that feeds a script at 60 frames a second and samples what the game would see in
 * each frame. Input's state is static and outlives a test, so the fixture resets it on both sides
 * of each one.
 */
#include "app/InputScript.h"

#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace zarnivo {
namespace {

using Kind = InputScript::Kind;

TEST(InputScriptParse, EveryCommandReadsWithItsArguments) {
    std::istringstream in("# a comment, then a blank line\n"
                          "\n"
                          "1.25 swipe left\n"
                          "1.5 swipe up\n"
                          "2.00 tap\n"
                          "2.10 doubletap\n"
                          "3 back\n"
                          "  4.00   down 540 960\n"
                          "4.02 move 700.5 960\n"
                          "4.05 up 700 -3\n"
                          "5.0 button ButtonShopClick\n");
    std::vector<InputScript::Command> c;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(in, "play.txt", c, error)) << error;
    ASSERT_EQ(c.size(), 9u);
    EXPECT_EQ(c[0].kind, Kind::swipe);
    EXPECT_EQ(c[0].direction, InputScript::Direction::left);
    EXPECT_DOUBLE_EQ(c[0].time, 1.25);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].direction, InputScript::Direction::up);
    EXPECT_EQ(c[2].kind, Kind::tap);
    EXPECT_EQ(c[3].kind, Kind::doubleTap);
    EXPECT_EQ(c[4].kind, Kind::back);
    EXPECT_DOUBLE_EQ(c[4].time, 3.0);
    EXPECT_EQ(c[5].kind, Kind::down);
    EXPECT_EQ(c[5].position, glm::vec2(540, 960));
    EXPECT_EQ(c[6].kind, Kind::move);
    EXPECT_EQ(c[6].position, glm::vec2(700.5f, 960));
    EXPECT_EQ(c[7].kind, Kind::up);
    // Positions are not held to the screen; a negative coordinate reads like any other.
    EXPECT_EQ(c[7].position, glm::vec2(700, -3));
    EXPECT_EQ(c[8].kind, Kind::button);
    EXPECT_EQ(c[8].routine, "ButtonShopClick");
}

TEST(InputScriptParse, BadLinesAreNamedAndNothingIsKept) {
    struct Case {
        const char* script;
        const char* where; // the line the message must name
        const char* says;
    };
    const Case cases[] = {
        {"1.0 jump\n", "s.txt:1:", "unknown command \"jump\""},
        {"soon tap\n", "s.txt:1:", "expected a time"},
        {"-1 tap\n", "s.txt:1:", "expected a time"},
        {"nan tap\n", "s.txt:1:", "expected a time"},
        {"1.0\n", "s.txt:1:", "expected a command"},
        {"1.0 tap\n2.0 swipe sideways\n", "s.txt:2:", "left, right, up or down"},
        {"1.0 swipe\n", "s.txt:1:", "left, right, up or down"},
        {"1.0 down 10\n", "s.txt:1:", "X and Y"},
        {"1.0 move ten 20\n", "s.txt:1:", "X and Y"},
        {"1.0 button\n", "s.txt:1:", "routine"},
        {"1.0 tap now\n", "s.txt:1:", "unexpected \"now\""},
        {"1.0 up 1 2 3\n", "s.txt:1:", "unexpected \"3\""},
        {"2.0 tap\n\n1.5 tap\n", "s.txt:3:", "before the line above"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.script);
        std::istringstream in(k.script);
        // Starts with one element, so a list that was cleared or added to can be told from one
        // left alone.
        std::vector<InputScript::Command> c(1);
        std::string error;
        EXPECT_FALSE(InputScript::Parse(in, "s.txt", c, error));
        // Searching backwards from position 0 can only match at the very start, so the message has
        // to begin with the file and line.
        EXPECT_EQ(error.rfind(k.where, 0), 0u) << error;
        EXPECT_NE(error.find(k.says), std::string::npos) << error;
        EXPECT_EQ(c.size(), 1u); // the caller's list is left alone
    }
    // Equal times are fine: two commands may fall in the same moment.
    std::istringstream same("1.0 tap\n1.0 back\n");
    std::vector<InputScript::Command> c;
    std::string error;
    EXPECT_TRUE(InputScript::Parse(same, "s.txt", c, error)) << error;
}

// Plays a script frame by frame and records the touch the game sees in each frame.
class InputScriptPlay : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    struct Seen {
        bool touching;
        glm::vec2 at;
        bool back;
    };
    // Parses the whole script, queues its commands, then plays the given number of frames. Entry i
    // of the result is what Input showed at i / 60 seconds.
    std::vector<Seen> Run(const std::string& text, int frames) {
        std::istringstream in(text);
        std::vector<InputScript::Command> commands;
        std::string error;
        EXPECT_TRUE(InputScript::Parse(in, "t", commands, error)) << error;
        for (const auto& c : commands) script.Add(c);
        std::vector<Seen> seen;
        for (int i = 0; i < frames; ++i) {
            // Feeding comes before BeginFrame so that a command shows in the very frame it falls
            // due; a swipe at time 0 is expected to touch in frame 0.
            script.Feed(scene, i * kFrame);
            Input::BeginFrame(scene);
            seen.push_back({Input::touching(), Input::touchPosition(), Input::GetBackKeyDown()});
            Input::EndFrame();
        }
        return seen;
    }

    static constexpr double kFrame = 1.0 / 60.0;
    Scene scene{"InputScriptPlay"};
    InputScript script;
};

TEST_F(InputScriptPlay, SwipesTravelFromTheCentreOverThreeFrames) {
    struct Case {
        const char* direction;
        glm::vec2 reach; // on a 1080 × 1920 screen, y up
    };
    // The reach is two fifths of the screen along the swipe: 0.4 × 1080 = 432 across and 0.4 ×
    // 1920 = 768 up or down.
    const Case cases[] = {{"left", {-432, 0}}, {"right", {432, 0}}, {"up", {0, 768}}, {"down", {0, -768}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.direction);
        Input::Reset();
        Input::SetScreenSize({1080, 1920});
        // A fresh script for each direction, so nothing queued or half drawn carries over from the
        // case before.
        script = InputScript{};
        const std::vector<Seen> seen = Run(std::string("0 swipe ") + k.direction + "\n", 6);
        const glm::vec2 centre{540, 960};
        ASSERT_TRUE(seen[0].touching);
        EXPECT_EQ(seen[0].at, centre);
        // Each frame covers a third of the reach. For "left", x starts at 540 and goes to 396, 252
        // and 108.
        for (int i = 1; i <= 3; ++i) {
            EXPECT_TRUE(seen[i].touching);
            EXPECT_NEAR(seen[i].at.x, centre.x + k.reach.x * i / 3.0f, 0.01f);
            EXPECT_NEAR(seen[i].at.y, centre.y + k.reach.y * i / 3.0f, 0.01f);
        }
        // The finger lifts in the fifth frame, and the position stays where the swipe ended.
        EXPECT_FALSE(seen[4].touching);
        EXPECT_NEAR(seen[4].at.x, centre.x + k.reach.x, 0.01f);
        EXPECT_NEAR(seen[4].at.y, centre.y + k.reach.y, 0.01f);
        EXPECT_TRUE(script.idle());
    }
}

TEST_F(InputScriptPlay, CommandsWaitTheirTimeAndForTheGestureBeforeThem) {
    // The tap is due while the swipe is still being drawn; the back key after both.
    const std::vector<Seen> seen = Run("0.05 swipe right\n0.06 tap\n0.06 back\n", 14);
    // Frames 0-2 are before 0.05 s: nothing.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(seen[i].touching) << i;
    EXPECT_TRUE(seen[3].touching);              // swipe down
    EXPECT_FALSE(seen[7].touching);             // swipe up
    EXPECT_TRUE(seen[8].touching);              // tap down, once the swipe is done
    EXPECT_EQ(seen[8].at, glm::vec2(240, 400)); // at the centre of the default screen
    EXPECT_FALSE(seen[9].touching);             // tap up
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(seen[i].back) << i;
    EXPECT_TRUE(seen[10].back);
    EXPECT_FALSE(seen[11].back); // the key reads as pressed for one frame only
}

TEST_F(InputScriptPlay, DoubleTapIsTwoTapsOnConsecutiveFrames) {
    const std::vector<Seen> seen = Run("0 doubletap\n", 5);
    // Down in frames 0 and 2, up in 1 and 3. The lifted frame between them is what makes two
    // touches instead of one long one.
    const bool expected[] = {true, false, true, false, false};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(seen[i].touching, expected[i]) << i;
}

// Answers routines by name, as the game's screens do.
class Pinged final : public Component {
    // Its routines can be found by name only because describe lists them; the counters show how
    // often each one ran.
    ZARNIVO_COMPONENT(Pinged)
public:
    int ping = 0, pong = 0;
    void Ping() { ++ping; }
    void Pong() { ++pong; }
    static void describe(Fields<Pinged>& f) {
        f.routine("Ping", &Pinged::Ping);
        f.routine("Pong", &Pinged::Pong);
    }
};

TEST(InputScriptButton, PressesTheFirstLiveButtonThenAnyComponentWithTheRoutine) {
    Scene scene("Buttons");
    GameObject* target = scene.CreateObject("Target");
    auto* pinged = target->AddComponent<Pinged>();
    // Every button made here calls a routine on the same target, so the target's counters show the
    // outcome whichever way the call went.
    const auto button = [&](const char* name, const char* routine) {
        GameObject* o = scene.CreateObject(name);
        auto* b = o->AddComponent<Button>();
        b->AddOnClick(target, routine);
        return b;
    };
    // Three different ways for a button not to be live: its object is inactive, it is not
    // interactable, or the component itself is disabled.
    Button* hidden = button("Hidden", "Ping");
    hidden->gameObject().SetActive(false);
    Button* locked = button("Locked", "Ping");
    locked->interactable = false;
    Button* off = button("Off", "Ping");
    off->SetEnabled(false);
    scene.Tick(0.02f);

    // No live button calls Ping, so the routine is called on the component that has it.
    EXPECT_TRUE(InputScript::PressButton(scene, "Ping"));
    EXPECT_EQ(pinged->ping, 1);

    // A live button wins, and its click runs its handlers once.
    button("Live", "Pong");
    scene.Tick(0.02f);
    EXPECT_TRUE(InputScript::PressButton(scene, "Pong"));
    // Exactly one: had the press gone on to call the component directly after the button's click,
    // this would be 2.
    EXPECT_EQ(pinged->pong, 1);

    // With neither a button nor a component for the name, the press reports false.
    EXPECT_FALSE(InputScript::PressButton(scene, "Nobody"));
    target->SetActive(false);
    EXPECT_FALSE(InputScript::PressButton(scene, "Ping")); // a switched-off screen does not answer
    EXPECT_EQ(pinged->ping, 1);
}

} // namespace
} // namespace zarnivo
