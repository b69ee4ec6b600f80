#include "core/Trace.h"
#include "hero/HeroFixture.h"
#include "text/AllLanguages.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

namespace zarnivo::hero_test {

namespace {

struct LaneSide {
    const char* name;
    int outer;
};
const LaneSide kSides[] = {{"left", -1}, {"right", 1}};

} // namespace

// Outside the tutorial the outer lane does not refuse a swipe outward: the hero heads for
// twice the lane width and the track's side object stops him with a side hit, which bounces
// him back into the outer lane without ending the run.
TEST_F(HeroTest, SwipeOutwardFromTheOuterLaneEndsAtTheSideObject) {
    for (const LaneSide& side : kSides) {
        SCOPED_TRACE(side.name);
        Fresh();
        const float wallX = side.outer * 8.5f;
        Box("Side", {wallX, 2, 0}, {1, 4, 400});
        ToLane(side.outer);
        ASSERT_FLOAT_EQ(Position().x, side.outer * 5.0f);

        side.outer < 0 ? hero->MoveLeft() : hero->MoveRight();
        EXPECT_EQ(hero->GetLaneNew(), 2 * side.outer) << "heads for twice the lane width";
        ASSERT_TRUE(RunUntil([&] { return hero->IsBouncing(); }, 3.0f)) << "no side hit";
        EXPECT_LT(std::fabs(Position().x), 8.0f + 0.01f) << "went through the side object";
        EXPECT_EQ(Modules.distanceEnemy, 1) << "a side hit is a stumble";
        ASSERT_TRUE(RunUntil([&] { return !hero->IsBouncing(); }, 3.0f));
        EXPECT_FLOAT_EQ(Position().x, side.outer * 5.0f);
        EXPECT_EQ(Modules.statusGame, StatusGame::play);
        EXPECT_FLOAT_EQ(Modules.speedAddMoreUse, 1.0f) << "the finished bounce ends the slow-down";
    }
}

TEST_F(HeroTest, TheTutorialAndFlightsRefuseTheOuterLane) {
    const std::vector<std::pair<const char*, std::function<void()>>> refusals = {
        {"tutorial", [] { Modules.gameGuide = "YES"; }},
        {"bonus road", [] { Modules.useBonus = true; }},
        {"jetpack", [] { Modules.useRocket = true; }},
    };
    for (const auto& [name, refuse] : refusals) {
        SCOPED_TRACE(name);
        Fresh();
        ToLane(-1);
        refuse();
        hero->MoveLeft(true);
        EXPECT_FALSE(hero->IsMoving());
        EXPECT_EQ(hero->GetAddMoreMove(), 0) << "a refusal at the outer lane is not queued";
    }
}

// A left swipe queued during the change into lane -1 would push into the side: it is dropped.
TEST_F(HeroTest, AQueuedMoveIntoTheSideIsDropped) {
    hero->MoveLeft();
    hero->MoveLeft(true);
    EXPECT_EQ(hero->GetAddMoreMove(), 1);
    ASSERT_TRUE(RunUntil([&] { return !hero->IsMoving(); }, 3.0f));
    Run(0.5f);
    EXPECT_EQ(hero->GetAddMoreMove(), 0);
    EXPECT_EQ(hero->GetLaneNew(), -1);
    EXPECT_FLOAT_EQ(Position().x, -5.0f);
}

// The queue holds one command: a refused swipe replaces the queued one only when it may
// queue, and the survivor runs when the change ends.
TEST_F(HeroTest, OnlyTheLastQueuableRefusedSwipeStaysQueued) {
    hero->MoveRight();
    hero->MoveRight(true);
    EXPECT_EQ(hero->GetAddMoreMove(), 2);
    hero->MoveLeft(true);
    hero->MoveRight(false); // may not queue: leaves the left swipe in place
    EXPECT_EQ(hero->GetAddMoreMove(), 1);
    // The frame the change reaches lane 1 runs the queued left swipe: back toward the
    // middle.
    ASSERT_TRUE(RunUntil([&] { return hero->GetLaneNew() == 0; }, 3.0f));
    EXPECT_NEAR(Position().x, 5.0f, 1e-4f);
    EXPECT_TRUE(hero->IsMoving());
    EXPECT_EQ(hero->GetAddMoreMove(), 0);
}

// While the jump clip plays a jump is refused (and may queue); a contact clears the clip,
// so the queued jump runs at the landing.
TEST_F(HeroTest, AJumpIsRefusedDuringAJumpClipAndAcceptedAfterAContact) {
    hero->MoveUp();
    ASSERT_TRUE(hero->IsJumping());
    ASSERT_EQ(hero->GetAniRunNow(), TypeAniRun::jumpNormal);
    // Even standing (as any contact leaves him), the jump clip refuses a new jump.
    HeroTestAccess::SetOnGround(*hero, true);
    EXPECT_FALSE(hero->CheckAniAllowJump());
    HeroTestAccess::SetOnGround(*hero, false);
    hero->MoveUp(true);
    EXPECT_EQ(hero->GetAddMoreMove(), 3);

    ASSERT_TRUE(RunUntil([&] { return hero->IsFalling(); }, 5.0f));
    ASSERT_TRUE(RunUntil([&] { return !hero->IsFalling(); }, 5.0f)) << "never landed";
    // The landing ran the queued jump at once.
    EXPECT_TRUE(hero->IsJumping());
    EXPECT_EQ(hero->GetAddMoreMove(), 0);
}

TEST_F(HeroTest, ARollInMidAirDivesWithTwenty) {
    hero->MoveUp();
    Run(0.3f);
    ASSERT_GT(Position().y, 0.5f);
    hero->MoveDown();
    EXPECT_FALSE(hero->IsJumping());
    EXPECT_TRUE(hero->IsOnGround());
    EXPECT_TRUE(hero->IsDown());
    EXPECT_FLOAT_EQ(body->velocity().y, -20.0f * Modules.speedGame * hero->numSpeedAct);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(body->useGravity);
    const Transform& box = hero->myCollider->transform();
    EXPECT_FLOAT_EQ(box.localScale().y, 1.0f);
    EXPECT_FLOAT_EQ(box.localPosition().y, 0.5f);
}

// The high jump needs the roof to be more than its rise plus 3.6 above the take-off.
TEST_F(HeroTest, SuperSneakersUnderALowRoofGiveAnOrdinaryJump) {
    struct Case {
        const char* name;
        float roofBottom; // 0: no roof
        float rise;
    };
    const Case cases[] = {{"open sky", 0.0f, 7.0f}, {"high roof", 11.0f, 7.0f}, {"low roof", 10.0f, 5.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        if (c.roofBottom > 0) Box("Roof", {0, c.roofBottom + 0.5f, 0}, {40, 1, 40}, "MCG-Terrain");
        Modules.usePower = true;
        const float takeOff = Position().y;
        hero->MoveUp();
        EXPECT_NEAR(hero->GetMaxHeightJump() - takeOff, c.rise, 1e-4f);
    }
}

// The hero hangs at the top: 0.2 s, 0.3 s more with super sneakers, 2.0 s more on a
// trampoline.
TEST_F(HeroTest, HangTimesAtTheTopOfAJump) {
    struct Case {
        const char* name;
        bool power, trampoline;
        float hang;
    };
    const Case cases[] = {{"ordinary", false, false, 0.2f},
                          {"super sneakers", true, false, 0.5f},
                          {"trampoline", false, true, 2.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Modules.usePower = c.power;
        Modules.useJumper = c.trampoline;
        HeroTestAccess::JumpHero(*hero);
        ASSERT_TRUE(RunUntil([&] { return Position().y >= hero->GetMaxHeightJump(); }, 10.0f));
        float hung = 0.0f;
        while (hero->IsJumping() && hung < 5.0f) {
            Tick();
            hung += kStep;
        }
        // Each stage of the hang ends on a frame: up to a frame late per stage.
        EXPECT_NEAR(hung, c.hang, 2.5f * kStep);
        EXPECT_TRUE(hero->IsFalling());
        EXPECT_EQ(calls["removeJumperItem"], c.trampoline ? 1 : 0) << "the trampoline ends with the fall";
    }
}

// A jetpack or hoverbike flight stays at its height as long as its indicator is shown,
// however long that is; the fall starts once it is gone, and ends the flight.
TEST_F(HeroTest, FlightsHoldTheirHeightWhileTheIndicatorLives) {
    struct Case {
        const char* name;
        TypeItems kind;
        bool* flag;
        const char* ended;
    };
    const Case cases[] = {{"jetpack", TypeItems::jetpack, &Modules.useRocket, "removeRocketItem"},
                          {"hoverbike", TypeItems::hoverbike, &Modules.useCable, "removeCableItem"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        *c.flag = true;
        indicators[c.kind] = true;
        HeroTestAccess::JumpHero(*hero);
        EXPECT_TRUE(body->isKinematic);
        Run(8.0f);
        EXPECT_FLOAT_EQ(Position().y, 20.0f);
        EXPECT_TRUE(hero->IsJumping());
        EXPECT_EQ(calls[c.ended], 0);

        indicators.clear();
        ASSERT_TRUE(RunUntil([&] { return !hero->IsJumping(); }, 0.3f));
        EXPECT_TRUE(hero->IsFalling());
        EXPECT_EQ(calls[c.ended], 1);
        EXPECT_FALSE(body->isKinematic);
    }
}

// The ground height for the track is read under the middle lane through whatever is not
// ground, at most six objects deep.
TEST_F(HeroTest, GetGroundNearLooksThroughSixObjectsAtMost) {
    struct Case {
        const char* name;
        int cover;        // boxes on the Default layer stacked above the road
        bool keepBarrier; // an obstacle kept by every clear-out lies on top
        float expected;
    };
    // The road's top is at -2.
    const Case cases[] = {{"bare road", 0, false, -2.0f},
                          {"five boxes over the road", 5, false, -2.0f},
                          {"six boxes over the road", 6, false, 0.0f},
                          {"a kept obstacle on top", 2, true, 14.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Out of the ray's way: the probe is always under the middle lane.
        ToLane(1);
        road->transform().SetLocalPosition({0, -2.5f, 0});
        hero->pointCheckRay->transform().SetLocalPosition({0, 30, 0});
        for (int i = 0; i < c.cover; ++i) Box("Cover", {0, 1.0f + 2.0f * i, 0}, {2, 1, 2});
        if (c.keepBarrier)
            Barrier("Kept", {0, 13.5f, 0}, {2, 1, 2})->GetComponent<BarrierInformation>()->neverDestroy =
                true;
        EXPECT_FLOAT_EQ(hero->GetGroundNear(), c.expected);
    }
}

} // namespace zarnivo::hero_test

namespace zarnivo::hero_test {

// Each command moves the tutorial on only from its own step, with the next instruction
// and the arrow turned to the next swipe.
TEST_F(HeroTest, TheTutorialAdvancesOnlyFromEachCommandsOwnStep) {
    Modules.gameGuide = "YES";
    Modules.indexLanguage = 1;
    GameObject* panel = scene_->CreateObject("PanelGameGuide");
    auto* text = scene_->CreateObject("TextGuide", panel)->AddComponent<Text>();
    GameObject* arrow = scene_->CreateObject("ArrowGuide", panel);
    Modules.panelGameGuide = panel;
    struct Step {
        const char* name;
        std::function<void()> command;
        int step;
        const TextList* text; // null: unchanged
        float arrow;          // below 0: hidden
    };
    const Step steps[] = {
        {"jump too early", [&] { hero->MoveUp(); }, 0, nullptr, 0.0f},
        {"left", [&] { hero->MoveLeft(); }, 1, &AllLanguages::playSwipeRight, 180.0f},
        {"left again", [&] { hero->MoveLeft(); }, 1, &AllLanguages::playSwipeRight, 180.0f},
        {"right", [&] { hero->MoveRight(); }, 2, &AllLanguages::playSwipeUp, 270.0f},
        {"jump", [&] { hero->MoveUp(); }, 3, &AllLanguages::playSwipeDown, 90.0f},
        {"roll", [&] { hero->MoveDown(); }, 4, &AllLanguages::playUseHoverboard, -1.0f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(
            RunUntil([&] { return !hero->IsMoving() && hero->IsOnGround() && !hero->IsJumping(); }, 5.0f));
        Run(0.6f); // the jump clip is over
        s.command();
        EXPECT_EQ(Modules.stepGuide, s.step);
        EXPECT_EQ(text->text, s.text ? (*s.text)[1] : "");
        if (s.arrow < 0)
            EXPECT_FALSE(arrow->activeSelf());
        else
            EXPECT_FLOAT_EQ(arrow->transform().localEulerAngles().z, s.arrow);
    }
}

// Every half second in play the ray up tells whether a hoverbike has room: open sky allows
// it, a roof of the track forbids it, the plain scenery ("Default") changes nothing.
TEST_F(HeroTest, TheCeilingProbeAllowsTheHoverbikeUnderOpenSkyOnly) {
    struct Case {
        const char* name;
        const char* roofLayer; // null: open sky
        int expected;          // -1: never told
    };
    const Case cases[] = {
        {"open sky", nullptr, 1}, {"tunnel roof", "MCG-Terrain", 0}, {"scenery", "Default", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        int allowed = -1;
        hero->links.setAllowHoverbike = [&](bool allow) { allowed = allow ? 1 : 0; };
        if (c.roofLayer) Box("Roof", {0, 8, 0}, {40, 1, 40}, c.roofLayer);
        Run(0.3f); // 0.4 s after the restart
        EXPECT_EQ(allowed, -1) << "first probe after 0.5 s";
        Run(0.2f);
        EXPECT_EQ(allowed, c.expected);
    }
}

// The balloon: lift-off clip, rise to the flight height, the fall, the landing clip on the
// first ground met, then running again in play.
TEST_F(HeroTest, TheBalloonFlightRisesFallsAndLandsBackIntoPlay) {
    std::vector<bool> fog;
    hero->links.heightFog = [&](bool on) { fog.push_back(on); };
    hero->balloonHeight = 12.0f;
    hero->speedBalloonFly = 10.0f;
    hero->aniMoveUp = "h.sideL";
    hero->aniDriver = "h.idle";
    hero->aniMoveDown = "h.sideR";
    Modules.statusGame = StatusGame::flyScene;
    HeroTestAccess::PlayClip(*hero, hero->aniMoveUp, TypeAniRun::balloonUp);
    ASSERT_TRUE(RunUntil([&] { return hero->GetAniRunNow() == TypeAniRun::balloonDriver; }, 1.0f));
    EXPECT_TRUE(body->isKinematic);
    float top = 0.0f;
    ASSERT_TRUE(RunUntil(
        [&] {
            top = std::max(top, Position().y);
            return hero->GetAniRunNow() == TypeAniRun::balloonDown;
        },
        10.0f));
    EXPECT_FLOAT_EQ(top, 12.0f);
    EXPECT_NEAR(Position().y, 0.0f, 0.1f);
    ASSERT_TRUE(RunUntil([&] { return Modules.statusGame == StatusGame::play; }, 2.0f));
    EXPECT_EQ(ClipNow(), "h.run");
    EXPECT_EQ(fog, (std::vector<bool>{true, false}));
}

} // namespace zarnivo::hero_test

namespace zarnivo::hero_test {

// What the hero does shows in the run's event log, with the fields the log promises.
TEST_F(HeroTest, TheHerosMovesAndCrashesAreTraced) {
    std::ostringstream log;
    Trace::Open(&log, &scene_->time());
    hero->MoveLeft();
    RunUntil([&] { return !hero->IsMoving(); }, 3.0f);
    Modules.usePower = true;
    hero->MoveUp();
    Run(0.1f);
    hero->MoveDown();
    RunUntil([&] { return hero->IsOnGround() && !hero->IsFalling(); }, 3.0f);
    hero->ColliderWithBarrier(TypeFalling::backScene);
    Trace::Open(nullptr, nullptr);
    const std::string text = log.str();
    for (const char* expected :
         {R"("ev":"lane","lane":-1})", R"("ev":"jump","mode":"power"})", R"("ev":"roll"})",
          R"("ev":"status","from":"play","to":"over"})", R"("ev":"crash","fall":"backScene"})"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

} // namespace zarnivo::hero_test
