/*
 * Puts the hero into a run mode or a clip state, issues a move command and checks which clip
 * plays, how it wraps and how fast. Two views are compared, the mode from GetAniRunNow and the
 * clip name from ClipNow, since different modes can share one clip. Other tests step time with Run
 * or RunUntil to see what brings the run clip back: the clip's own end on the ground, or the
 * landing after a jump. Tests with several cases call Fresh or clear the Modules flags between
 * them, so that one case does not colour the next.
 */
#include "hero/HeroFixture.h"

namespace zarnivo::hero_test {

namespace {

enum class Command { jump, roll, left };

struct ClipCase {
    const char* name;
    TypeAniRun mode;
    bool power;
    Command command;
    TypeAniRun clip; // none: no clip change
    const char* clipName;
    bool loop;
    float speed; // with numSpeedAni 3
};

// As ratios to numSpeedAni 3 the speeds are 1.75 for a plain jump, 2 for the looping power jump, 1
// for a roll and 0.75 for a side step. The last two rows are modes in which the command must leave
// the clip alone.
const ClipCase kClipCases[] = {
    {"jump", TypeAniRun::runNormal, false, Command::jump, TypeAniRun::jumpNormal, "h.jump", false, 5.25f},
    {"power jump", TypeAniRun::runNormal, true, Command::jump, TypeAniRun::jumpPower, "h.jumpPower", true,
     6.0f},
    {"magnet power jump", TypeAniRun::runMagnet, true, Command::jump, TypeAniRun::jumpMagnetPower,
     "h.jumpPower", true, 6.0f},
    {"board jump", TypeAniRun::runSkis, false, Command::jump, TypeAniRun::jumpSkis, "h.jumpSkis", false,
     5.25f},
    // On a board super sneakers do not loop the jump.
    {"board power jump", TypeAniRun::runSkis, true, Command::jump, TypeAniRun::jumpSkisPower, "h.jumpSkis",
     false, 5.25f},
    {"roll", TypeAniRun::runNormal, false, Command::roll, TypeAniRun::downNormal, "h.down", false, 3.0f},
    {"board roll", TypeAniRun::runSkis, false, Command::roll, TypeAniRun::downSkis, "h.downSkis", false,
     3.0f},
    {"side step", TypeAniRun::runNormal, false, Command::left, TypeAniRun::moveNormalLeft, "h.left", false,
     2.25f},
    {"board side step", TypeAniRun::runSkis, false, Command::left, TypeAniRun::moveSkisLeft, "h.leftSkis",
     false, 2.25f},
    {"trampoline side step", TypeAniRun::runJumper, false, Command::left, TypeAniRun::none, "", false, 0.0f},
    {"bonus-road roll", TypeAniRun::runBonus, false, Command::roll, TypeAniRun::none, "", false, 0.0f},
};

} // namespace

TEST_F(HeroTest, TheClipFollowsTheCommandAndTheRunMode) {
    for (const ClipCase& c : kClipCases) {
        SCOPED_TRACE(c.name);
        Fresh();
        HeroTestAccess::SetMode(*hero, c.mode);
        Modules.usePower = c.power;
        // Taken after the mode is set and before the command, so the no-change rows compare
        // against the mode itself.
        const TypeAniRun before = hero->GetAniRunNow();
        const std::string clipBefore = ClipNow();
        switch (c.command) {
        case Command::jump:
            hero->MoveUp();
            break;
        case Command::roll:
            hero->MoveDown();
            break;
        case Command::left:
            hero->MoveLeft();
            break;
        }
        if (c.clip == TypeAniRun::none) {
            EXPECT_EQ(hero->GetAniRunNow(), before);
            EXPECT_EQ(ClipNow(), clipBefore);
            continue;
        }
        // Both checks are needed: jumpSkis and jumpSkisPower share h.jumpSkis, so the name alone
        // would not tell them apart.
        EXPECT_EQ(hero->GetAniRunNow(), c.clip);
        ASSERT_EQ(ClipNow(), c.clipName);
        EXPECT_EQ(ani->current()->wrapMode, c.loop ? WrapMode::Loop : WrapMode::Once);
        EXPECT_FLOAT_EQ(ani->current()->speed, c.speed);
    }
}

// A lane change in mid-air without a flight keeps the jump clip; a missing fall clip
// leaves the clip alone but the hero still counts as falling.
TEST_F(HeroTest, MidAirMovesKeepTheJumpClipAndAMissingFallClipStillFalls) {
    hero->MoveUp();
    Run(0.1f);
    hero->MoveLeft();
    EXPECT_EQ(hero->GetAniRunNow(), TypeAniRun::jumpNormal);
    EXPECT_EQ(ClipNow(), "h.jump");

    Fresh();
    HeroTestAccess::SetMode(*hero, TypeAniRun::runMagnet); // no magnet fall clip in the set
    road->transform().SetLocalPosition({0, -20.5f, 0});    // far below: no ground near
    // With no ground near, the end of the side step must turn into a fall.
    hero->MoveLeft();
    ASSERT_TRUE(RunUntil([&] { return !hero->IsMoving(); }, 3.0f));
    EXPECT_TRUE(hero->IsFalling());
    EXPECT_EQ(hero->statusHero, StatusHero::fall);
    EXPECT_NE(ClipNow(), "h.fall");
}

// Once a clip that is not a run clip has ended the hero runs again, at the capped speed;
// with no cap the run plays at numSpeedAni plus the extra.
TEST_F(HeroTest, AFinishedClipReturnsToTheRunClip) {
    struct Case {
        const char* name;
        float more, cap, speed;
    };
    // The run speed is numSpeedAni 3 plus moreSpeedAni, cut to the cap: 3 + 0 becomes 1.75, while
    // a cap of -1 is no limit and gives 3 + 0.5 = 3.5.
    const Case cases[] = {{"capped", 0.0f, 1.75f, 1.75f}, {"no cap", 0.5f, -1.0f, 3.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Modules.moreSpeedAni = c.more;
        Modules.maxSpeedAni = c.cap;
        hero->MoveDown();
        ASSERT_EQ(ClipNow(), "h.down");
        ASSERT_TRUE(RunUntil([&] { return hero->GetAniRunNow() == TypeAniRun::runNormal; }, 2.0f));
        EXPECT_EQ(ClipNow(), "h.run");
        EXPECT_EQ(ani->current()->wrapMode, WrapMode::Loop);
        EXPECT_FLOAT_EQ(ani->current()->speed, c.speed);
        EXPECT_FALSE(hero->IsDown()) << "the roll ends with its clip";
        EXPECT_FLOAT_EQ(hero->myCollider->transform().localScale().y, 2.0f);
    }
}

// A jump or fall clip that has ended does not hand back to the run while in the air: the
// landing does, at once.
TEST_F(HeroTest, TheLandingReturnsToTheRunClip) {
    hero->MoveUp();
    // Waits for the fall first: a wait for IsFalling to be false could otherwise succeed before he
    // has come down.
    ASSERT_TRUE(RunUntil([&] { return hero->IsFalling(); }, 5.0f));
    EXPECT_EQ(hero->GetAniRunNow(), TypeAniRun::jumpNormal) << "no run clip in the air";
    ASSERT_TRUE(RunUntil([&] { return !hero->IsFalling(); }, 5.0f));
    EXPECT_EQ(hero->GetAniRunNow(), TypeAniRun::runNormal);
    EXPECT_EQ(ClipNow(), "h.run");
    EXPECT_EQ(hero->statusHero, StatusHero::run);
}

// A jump clip refuses another jump but still allows a roll or a board, while a fall clip allows
// all three. The hoverboard blocks only a second board; trampoline, jetpack and hoverbike block
// all three.
TEST_F(HeroTest, WhatTheClipAndPowerUpsAllow) {
    struct Case {
        const char* name;
        TypeAniRun clip;
        bool* flag; // a power-up in use, or none
        bool jump, down, skis;
    };
    const Case cases[] = {
        {"running", TypeAniRun::runNormal, nullptr, true, true, true},
        {"cleared by a contact", TypeAniRun::none, nullptr, true, true, true},
        {"first jump clip", TypeAniRun::jumpNormal, nullptr, false, true, true},
        {"last jump clip", TypeAniRun::jumpSkisMagnetPower, nullptr, false, true, true},
        {"fall clip", TypeAniRun::fallNormal, nullptr, true, true, true},
        {"hoverboard", TypeAniRun::runSkis, &Modules.useSkis, true, true, false},
        {"trampoline", TypeAniRun::runJumper, &Modules.useJumper, false, false, false},
        {"jetpack", TypeAniRun::runRocket, &Modules.useRocket, false, false, false},
        {"hoverbike", TypeAniRun::runCable, &Modules.useCable, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the flag of the case before, as a row expects at most its own power-up in use.
        Modules.useSkis = Modules.useJumper = Modules.useRocket = Modules.useCable = false;
        if (c.flag) *c.flag = true;
        HeroTestAccess::SetClip(*hero, c.clip);
        EXPECT_EQ(hero->CheckAniAllowJump(), c.jump);
        EXPECT_EQ(hero->CheckAniAllowDown(), c.down);
        EXPECT_EQ(hero->CheckAniAllowSkis(), c.skis);
    }
}

// For the menu copy h.idle at speed 2 answers 0.25, which makes the clip half a second long; a
// missing clip or a speed of 0 answers 0.
TEST_F(HeroTest, AMenuCopyAnswersItsClipLengthAndIgnoresCommands) {
    hero->SetupShowMenu(1);
    Tick();
    EXPECT_EQ(heroObject->GetComponent<Rigidbody>(), nullptr);
    EXPECT_FLOAT_EQ(hero->CallAniMenu("h.idle", 2.0f), 0.25f);
    EXPECT_FLOAT_EQ(hero->CallAniMenu("missing", 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(hero->CallAniMenu("h.idle", 0.0f), 0.0f) << "a still clip never ends";
    hero->ReStart();
    // Half a second far below the road must neither end the game nor reach handleGameOver, even
    // after a ReStart.
    heroObject->transform().SetPosition({20, -60, 0});
    Run(0.5f);
    EXPECT_EQ(Modules.statusGame, StatusGame::play) << "a menu copy never leaves the world";
    EXPECT_EQ(calls["handleGameOver"], 0);
}

} // namespace zarnivo::hero_test
