// Pickups and their power-ups on the hero: indicators, restarts, the grid of slots,
// flights holding the other timers, game over, the hoverboard button and the bonus road.

#include "core/Trace.h"
#include "hero/CheckUseSkis.h"
#include "hero/PowerUpFixture.h"
#include "world/RotateParticleSpeed.h"

#include <gtest/gtest.h>
#include <sstream>

namespace zarnivo::hero_test {

// The second pickup has to reuse the running indicator: same pointer, counter back at 0 and still
// one model on the hero.
TEST_F(PowerUpTest, SecondMagnetRestartsItsIndicatorWithoutASecondModel) {
    Take(TypeItems::magnet);
    Run(0.1f);
    PanelShowUseItem* panel = Panel(TypeItems::magnet);
    ASSERT_NE(panel, nullptr);
    Run(1.0f);
    // Without this the later check for 0 would prove nothing, since the counter might never have
    // moved.
    ASSERT_GT(panel->runTimeCool, 0);
    EXPECT_EQ(hero->GetTypeAniRun(), TypeAniRun::runMagnet);

    Take(TypeItems::magnet);
    EXPECT_EQ(Panel(TypeItems::magnet), panel);
    EXPECT_EQ(panel->runTimeCool, 0);
    // 5..10 s of 0.02 s steps.
    EXPECT_GE(panel->totalTime, 250);
    EXPECT_LE(panel->totalTime, 500);
    EXPECT_EQ(PanelShowUseItem::All().size(), 1u);
    EXPECT_EQ(Models("Magnet"), 1);
    EXPECT_TRUE(Modules.useMagnet);
}

// 3 becomes 6 and stays 6 on a second pickup instead of growing to 12. Ending it gives back 3, and
// ending it again must not subtract a second time.
TEST_F(PowerUpTest, MultiplierDoublesOnceAndGivesItBackWhenItEnds) {
    Modules.xPointPlayer = 3;
    Take(TypeItems::xpoint);
    EXPECT_EQ(Modules.xPointPlayer, 6);
    EXPECT_EQ(Modules.numberXpoint, 3);
    Take(TypeItems::xpoint);
    EXPECT_EQ(Modules.xPointPlayer, 6);
    EXPECT_TRUE(Modules.useXPoint);

    powerUps->RemoveXPointItem();
    EXPECT_EQ(Modules.xPointPlayer, 3);
    EXPECT_FALSE(Modules.useXPoint);
    powerUps->RemoveXPointItem();
    EXPECT_EQ(Modules.xPointPlayer, 3);
}

// Either kind of consumable in stock limits the indicators to the right column, slots 1, 3, 5;
// with none they fill 0, 1, 2 across both columns.
TEST_F(PowerUpTest, SlotsFollowTheConsumablesInStock) {
    struct Case {
        int headStarts, boosters;
        std::vector<int> slots;
    };
    for (const Case& c : {Case{1, 0, {1, 3, 5}}, Case{0, 2, {1, 3, 5}}, Case{0, 0, {0, 1, 2}}}) {
        SCOPED_TRACE(testing::Message() << c.headStarts << " head starts, " << c.boosters << " boosters");
        Fresh();
        Equip();
        // The stock is set after Equip, which zeroes it, and before the first Take, which picks a
        // slot by it.
        Modules.totalHeadStart = c.headStarts;
        Modules.totalScoreBooster = c.boosters;
        Take(TypeItems::sneaker);
        Take(TypeItems::magnet);
        Take(TypeItems::xpoint);
        ASSERT_EQ(Slots(), c.slots);
        for (PanelShowUseItem* p : PanelShowUseItem::All()) {
            const glm::vec3 at = p->transform().localPosition();
            // Even slots stand in the left column and odd ones in the right. The row is the slot
            // halved and rounded down, 60 apart: slot 5 is in row 2, at x 140 and y 120.
            EXPECT_FLOAT_EQ(at.x, p->numberSlot % 2 == 0 ? -380.0f : 140.0f);
            EXPECT_FLOAT_EQ(at.y, static_cast<float>(p->numberSlot / 2) * 60.0f);
        }
    }
}

// ChooseSlot is called on plain lists, without indicators. A gap is filled before a new row is
// opened ({1, 5} with stock gives 3), the order of the used slots does not matter ({3, 1, 0} gives
// 2), and a taken left slot has no effect on the choice with stock ({0, 1, 3} gives 5).
TEST_F(PowerUpTest, ChooseSlotTakesTheFirstFreeCellOfItsColumns) {
    struct Case {
        std::vector<int> used;
        bool stock;
        int slot;
    };
    for (const Case& c :
         {Case{{}, false, 0}, Case{{}, true, 1}, Case{{0, 2}, false, 1}, Case{{1, 3}, true, 5},
          Case{{0, 1, 3}, true, 5}, Case{{3, 1, 0}, false, 2}, Case{{1, 5}, true, 3}}) {
        SCOPED_TRACE(testing::Message() << "stock " << c.stock << ", " << c.used.size() << " used");
        EXPECT_EQ(PanelShowUseItem::ChooseSlot(c.used, c.stock), c.slot);
    }
}

TEST_F(PowerUpTest, RemovingSlotOneMovesSlotThreeDownAndLeavesTheLeftColumn) {
    Take(TypeItems::sneaker);                          // 0
    Take(TypeItems::magnet);                           // 1
    Take(TypeItems::xpoint);                           // 2
    // The board's indicator is opened directly and its flag set by hand, so no board is needed in
    // stock.
    powerUps->ShowIndicator(TypeItems::hoverboard, 0); // 3
    Modules.useSkis = true;
    ASSERT_EQ(Slots(), (std::vector<int>{0, 1, 2, 3}));
    Run(0.1f);

    // Ending the indicator also ends the power-up: after half a second the flag and the model are
    // gone with it. The hoverboard moves within its own column, from 3 to 1, while slot 2 in the
    // other column stays.
    PowerUpController::RemoveProgress(TypeItems::magnet);
    Run(0.5f);
    EXPECT_EQ(Panel(TypeItems::magnet), nullptr);
    EXPECT_FALSE(Modules.useMagnet);
    EXPECT_EQ(Models("Magnet"), 0);
    EXPECT_EQ(Panel(TypeItems::sneaker)->numberSlot, 0);
    EXPECT_EQ(Panel(TypeItems::xpoint)->numberSlot, 2);
    EXPECT_EQ(Panel(TypeItems::hoverboard)->numberSlot, 1);
    // Dropped into the row below.
    EXPECT_LT(Panel(TypeItems::hoverboard)->transform().localPosition().y, 60.0f);
    EXPECT_TRUE(Modules.useSkis);
}

// A flight holds the timers of the other power-ups but not its own, and they go on from the same
// count once the hero has landed.
TEST_F(PowerUpTest, MagnetTimerStandsStillDuringAJetpackFlight) {
    Take(TypeItems::magnet);
    Run(0.5f);
    PanelShowUseItem* magnet = Panel(TypeItems::magnet);
    ASSERT_NE(magnet, nullptr);
    Take(TypeItems::jetpack, 5.0f);
    EXPECT_TRUE(Modules.useRocket);
    // The pickup lay at x 5, so the hero is sent to lane 1 within the same call.
    EXPECT_EQ(hero->GetLaneNew(), 1);
    EXPECT_EQ(hero->GetTypeAniRun(), TypeAniRun::runRocketMagnet);
    EXPECT_FLOAT_EQ(Modules.speedAddMoreUse, Modules.speedAddUseRocket);
    Run(0.1f);
    PanelShowUseItem* jetpack = Panel(TypeItems::jetpack);
    ASSERT_NE(jetpack, nullptr);
    const int magnetBefore = magnet->runTimeCool;
    const int jetpackBefore = jetpack->runTimeCool;
    // One second is 50 steps of 0.02 s: the jetpack's counter gains exactly 50 and the magnet's
    // none.
    Run(1.0f);
    EXPECT_EQ(magnet->runTimeCool, magnetBefore);
    EXPECT_EQ(jetpack->runTimeCool, jetpackBefore + 50);

    // The jetpack's end lands the hero and lets the magnet run on.
    PowerUpController::RemoveProgress(TypeItems::jetpack);
    // Removing the indicator starts the descent; useRocket stays set until the hero is down, so
    // the test waits for it. After that the speed factor is back at 1 and the run animation is the
    // magnet's again.
    ASSERT_TRUE(RunUntil([&] { return !Modules.useRocket; }, 20.0f));
    EXPECT_FLOAT_EQ(Modules.speedAddMoreUse, 1.0f);
    EXPECT_EQ(Models("Rocket"), 0);
    EXPECT_EQ(hero->GetTypeAniRun(), TypeAniRun::runMagnet);
    // The count is read again here, because the timer may have moved on by the step in which the
    // flight ended.
    const int magnetLanded = magnet->runTimeCool;
    Run(0.2f);
    EXPECT_GT(magnet->runTimeCool, magnetLanded);
}

TEST_F(PowerUpTest, PickupsPutTheHeroInTheNearestLane) {
    const std::pair<float, int> cases[] = {{-7.0f, -1}, {-5.0f, -1}, {-1.6f, -1}, {-1.4f, 0}, {0.4f, 0},
                                           {1.4f, 0},   {1.5f, 1},   {5.0f, 1},   {12.0f, 1}};
    for (const auto& [x, lane] : cases) {
        hero->SetLaneFollowItem(x);
        EXPECT_EQ(hero->GetLaneNew(), lane) << x;
        // No step runs between the call and these checks: the hero is placed in the lane at once
        // rather than gliding there, and his remembered point moves with him.
        EXPECT_FLOAT_EQ(Position().x, static_cast<float>(lane) * hero->moveLeftRight) << x;
        EXPECT_EQ(HeroTestAccess::OldPoint(*hero), Position()) << x;
    }
}

TEST_F(PowerUpTest, TrampolineTakesOverAJetpackFlightAndKeepsItsOwnSpeedUp) {
    Take(TypeItems::jetpack);
    Run(0.1f);
    ASSERT_NE(Panel(TypeItems::jetpack), nullptr);
    Take(TypeItems::trampoline);
    // The change of flight is complete when Take returns: jetpack flag and model off, trampoline
    // on, at three quarters of the jetpack's speed factor. The old indicator takes longer and is
    // looked for half a second later.
    EXPECT_FALSE(Modules.useRocket);
    EXPECT_TRUE(Modules.useJumper);
    EXPECT_EQ(Models("Rocket"), 0);
    EXPECT_FLOAT_EQ(Modules.speedAddMoreUse, Modules.speedAddUseRocket * 0.75f);
    EXPECT_EQ(hero->GetTypeAniRun(), TypeAniRun::runJumper);
    Run(0.5f);
    EXPECT_EQ(Panel(TypeItems::jetpack), nullptr);
}

// The balloon clears the flight flags and the speed factor in the same call, but a power-up that
// is no flight, here the magnet, keeps its flag and its indicator.
TEST_F(PowerUpTest, BalloonEndsEveryFlightAndLiftsOff) {
    Take(TypeItems::magnet);
    Take(TypeItems::hoverbike, -5.0f);
    Run(0.1f);
    Take(TypeItems::balloon, 5.0f);
    EXPECT_FALSE(Modules.useCable || Modules.useRocket || Modules.useJumper);
    EXPECT_TRUE(Modules.useMagnet);
    EXPECT_EQ(Models("Cable"), 0);
    EXPECT_EQ(Modules.statusGame, StatusGame::flyScene);
    EXPECT_EQ(hero->GetTypeAniRun(), TypeAniRun::runMagnet);
    // The lane comes from the balloon's x of 5 and replaces lane -1, where the hoverbike had put
    // him.
    EXPECT_EQ(hero->GetLaneNew(), 1);
    EXPECT_FLOAT_EQ(Modules.speedAddMoreUse, 1.0f);
    Run(0.5f);
    EXPECT_EQ(Panel(TypeItems::hoverbike), nullptr);
    EXPECT_NE(Panel(TypeItems::magnet), nullptr);
}

// Indicators removed by game over do not end their power-ups, unlike one that runs out or is
// removed by RemoveProgress; the flags stay up until something else clears them.
TEST_F(PowerUpTest, GameOverRemovesIndicatorsButKeepsTheFlags) {
    Take(TypeItems::magnet);
    Take(TypeItems::sneaker);
    Run(0.1f);
    ASSERT_EQ(PanelShowUseItem::All().size(), 2u);
    Modules.statusGame = StatusGame::over;
    Run(0.1f);
    EXPECT_TRUE(PanelShowUseItem::All().empty());
    EXPECT_TRUE(Modules.useMagnet);
    EXPECT_TRUE(Modules.usePower);

    // The continue strips the models.
    powerUps->ResetItemUse();
    Run(0.02f);
    EXPECT_EQ(Models("Magnet") + Models("ShoeLeft") + Models("ShoeRight"), 0);
}

TEST_F(PowerUpTest, IndicatorRunsOutAndEndsItsPowerUp) {
    // Equal ends of the range fix the drawn duration at 1 s, and level 0 adds nothing to it, so
    // the end can be timed.
    Modules.timeUsePower = {1.0f, 1.0f};
    Modules.levelUpgradePower = 0;
    Take(TypeItems::sneaker);
    EXPECT_EQ(Models("ShoeLeft"), 1);
    EXPECT_EQ(Models("ShoeRight"), 1);
    Run(0.9f);
    EXPECT_TRUE(Modules.usePower);
    // That makes 1.5 s in all, which leaves the finished indicator half a second to go away.
    Run(0.6f);
    EXPECT_FALSE(Modules.usePower);
    EXPECT_EQ(Panel(TypeItems::sneaker), nullptr);
    EXPECT_EQ(Models("ShoeLeft") + Models("ShoeRight"), 0);
}

// The level times timeAddPerLevel is added to both ends of the range: 2 levels of 3 s give 6, 4
// levels give 12.
TEST_F(PowerUpTest, DurationsAddTheUpgradeLevels) {
    Modules.timeAddPerLevel = 3.0f;
    Modules.levelUpgradeMagnet = 2;
    Modules.levelUpgradeSkis = 1;
    Modules.levelUpgradeCable = 4;
    EXPECT_EQ(PowerUpController::GetTimeItemUse(TypeItems::magnet), Modules.timeUseMagnet + glm::vec2(6.0f));
    EXPECT_EQ(PowerUpController::GetTimeItemUse(TypeItems::hoverbike),
              Modules.timeUseCable + glm::vec2(12.0f));
    EXPECT_EQ(PowerUpController::GetTimeItemUse(TypeItems::hoverboard),
              Modules.timeUseSkis + glm::vec2(3.0f));
    // A kind without a duration of its own gets the hoverboard's range, including the hoverboard's
    // upgrade level.
    EXPECT_EQ(PowerUpController::GetTimeItemUse(TypeItems::coin), Modules.timeUseSkis + glm::vec2(3.0f));
}

// A pickup at the cap changes nothing: boards stay at 4 of 4, and the second head start leaves 2
// of 2. The store holds the counts as text.
TEST_F(PowerUpTest, StockPickupsCountUpToTheirCapsAndAreSaved) {
    Modules.totalSkis = Modules.maxHoverboard = 4;
    Modules.totalHeadStart = 1;
    Modules.maxHeadstart = 2;
    Take(TypeItems::hoverboard);
    Take(TypeItems::headStart);
    Take(TypeItems::headStart);
    Take(TypeItems::key);
    EXPECT_EQ(Modules.totalSkis, 4);
    EXPECT_EQ(Modules.totalHeadStart, 2);
    EXPECT_EQ(Modules.totalKey, 1);
    EXPECT_EQ(store.GetString("SaveKey"), "1");
    EXPECT_EQ(store.GetString("SaveHeadStart"), "2");

    // A bought score booster adds to the run's multiplier instead of the stock.
    powerUps->RunFunctionItem(TypeItems::scoreBooster, 0.0f, true);
    EXPECT_EQ(Modules.xPointPlayer, 2);
    EXPECT_EQ(Modules.totalScoreBooster, 0);
    Take(TypeItems::scoreBooster);
    EXPECT_EQ(Modules.totalScoreBooster, 1);
}

// Step 2 refuses the board and leaves the stock of 3 alone. Step 4 spends one, fastens the model,
// opens the indicator and moves the tutorial on to 5.
TEST_F(PowerUpTest, HoverboardButtonInTheTutorialOnlyAtStepFour) {
    struct Case {
        int step;
        bool used;
    };
    for (const Case& c : {Case{2, false}, Case{4, true}}) {
        SCOPED_TRACE(testing::Message() << "step " << c.step);
        Fresh();
        // The last check of this test leans on Equip, which empties the head start stock.
        Equip();
        Modules.gameGuide = "YES";
        Modules.stepGuide = c.step;
        Modules.totalSkis = 3;
        hero->UseSkis();
        EXPECT_EQ(Modules.useSkis, c.used);
        EXPECT_EQ(Modules.totalSkis, c.used ? 2 : 3);
        EXPECT_EQ(Panel(TypeItems::hoverboard) != nullptr, c.used);
        EXPECT_EQ(Models("Skis"), c.used ? 1 : 0);
        EXPECT_EQ(Modules.stepGuide, c.used ? 5 : c.step);
        // No head start in stock: the tutorial ends with the board.
        EXPECT_EQ(Modules.gameGuide, c.used ? "NO" : "YES");
    }
}

TEST_F(PowerUpTest, HoverboardButtonRefusedWithoutStockOrDuringAFlight) {
    Modules.totalSkis = 0;
    hero->UseSkis();
    EXPECT_FALSE(Modules.useSkis);

    Modules.totalSkis = 2;
    // The flag alone stands for the flight here; no hoverbike is taken, and the refusal must not
    // cost a board.
    Modules.useCable = true;
    hero->UseSkis();
    EXPECT_FALSE(Modules.useSkis);
    Modules.useCable = false;

    hero->UseSkis();
    EXPECT_TRUE(Modules.useSkis);
    EXPECT_EQ(Modules.totalSkis, 1);
    EXPECT_EQ(store.GetString("SaveSkis"), "1");
    EXPECT_EQ(hero->GetTypeAniRun(), TypeAniRun::runSkis);
    // Pressing the button while a board is already ridden must not spend another one.
    hero->UseSkis();
    EXPECT_EQ(Modules.totalSkis, 1);
}

// The stocks are compared with their values before the box, so the test does not depend on what a
// new run starts with.
TEST_F(PowerUpTest, BonusBoxOffTheBonusRoadDoesNothing) {
    Modules.useBonus = false;
    const int keys = Modules.totalKey, skis = Modules.totalSkis;
    const int heads = Modules.totalHeadStart, boosters = Modules.totalScoreBooster;
    Take(TypeItems::boxBonus);
    Run(0.3f);
    EXPECT_EQ(Modules.totalKey, keys);
    EXPECT_EQ(Modules.totalSkis, skis);
    EXPECT_EQ(Modules.totalHeadStart, heads);
    EXPECT_EQ(Modules.totalScoreBooster, boosters);
    EXPECT_EQ(Modules.statusGame, StatusGame::play);
}

TEST_F(PowerUpTest, BonusBoxGrantsOneRewardAndDropsTheHeroOffTheRoad) {
    Modules.useBonus = true;
    // Starting from zero makes each stock equal to what the box gave.
    Modules.totalKey = Modules.totalSkis = Modules.totalHeadStart = Modules.totalScoreBooster = 0;
    Take(TypeItems::boxBonus);
    // The reward is drawn, so the test does not know which stock grew. It checks that exactly one
    // did, and by the amount at the same place in the list: 15 keys, 15 boards, 10 head starts or
    // 7 boosters.
    const int gained[] = {Modules.totalKey, Modules.totalSkis, Modules.totalHeadStart,
                          Modules.totalScoreBooster};
    const int amounts[] = {15, 15, 10, 7};
    int rewards = 0;
    for (int i = 0; i < 4; ++i) {
        if (gained[i] == 0) continue;
        ++rewards;
        EXPECT_EQ(gained[i], amounts[i]) << "reward " << i + 1;
    }
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(Modules.statusGame, StatusGame::bonusEffect);
    EXPECT_EQ(hero->GetAniRunNow(), TypeAniRun::idleMenu);

    // Without a flash to wait for, the hero is back in the city at once.
    ASSERT_TRUE(RunUntil([] { return Modules.statusGame == StatusGame::play; }, 1.0f));
    EXPECT_FALSE(Modules.useBonus);
    EXPECT_TRUE(Modules.runAffterDownBonus);
    EXPECT_TRUE(hero->IsFalling());
    EXPECT_EQ(hero->GetLaneNew(), 0);
}

// The draw is passed in, so each reward can be tested by itself. Boards go from 1 by 15 to 16 and
// are cut to 10, head starts from 4 by 10 to 14 and cut to 10, boosters from 2 by 7 to 9 and cut
// to 7. Keys follow none of the three caps: 5 becomes 20 with the caps at 0.
TEST_F(PowerUpTest, BonusBoxRewardsKeepToTheirCaps) {
    struct Case {
        int draw;
        // A pointer to member lets each row name the stock it starts from and checks.
        int ModulesState::*stock;
        int start, cap, after;
    };
    for (const Case& c :
         {Case{1, &ModulesState::totalKey, 5, 0, 20}, Case{2, &ModulesState::totalSkis, 1, 10, 10},
          Case{3, &ModulesState::totalHeadStart, 0, 10, 10},
          Case{3, &ModulesState::totalHeadStart, 4, 10, 10},
          Case{4, &ModulesState::totalScoreBooster, 2, 7, 7}}) {
        SCOPED_TRACE(testing::Message() << "draw " << c.draw << " from " << c.start);
        // The reset clears what the case before granted, so the caps and the start value must be
        // set after it.
        Modules.reset();
        Modules.maxHoverboard = Modules.maxHeadstart = Modules.maxScorebooster = c.cap;
        Modules.*c.stock = c.start;
        PowerUpController::GrantBonusBox(c.draw);
        EXPECT_EQ(Modules.*c.stock, c.after);
    }
}

// The flags, the run animation and the lane change within the call, while indicators and models
// are given half a second to go.
TEST_F(PowerUpTest, RoadBonusLeavesEveryPowerUpBehind) {
    Take(TypeItems::magnet);
    Take(TypeItems::xpoint);
    Modules.totalSkis = 2;
    hero->UseSkis();
    Run(0.1f);
    Take(TypeItems::roadBonus, -5.0f);
    EXPECT_TRUE(Modules.useBonus);
    EXPECT_FALSE(Modules.useMagnet || Modules.useSkis || Modules.useXPoint);
    EXPECT_FALSE(Modules.allowUseHoverbike);
    EXPECT_EQ(Modules.statusGame, StatusGame::bonusEffect);
    EXPECT_EQ(hero->GetTypeAniRun(), TypeAniRun::runNormal);
    EXPECT_EQ(hero->GetLaneNew(), -1);
    Run(0.5f);
    EXPECT_TRUE(PanelShowUseItem::All().empty());
    EXPECT_EQ(Models("Magnet") + Models("Skis"), 0);
}

// The leap goes in two parts: up to jumpBonusHeight, where the hero is hidden and held, and down
// again once startBonusRoad is set.
TEST_F(PowerUpTest, BonusLeapHidesTheHeroAtTheTopAndDropsHimOntoTheRoad) {
    hero->jumpBonusHeight = 4.0f;
    hero->speedJumpBonus = 10.0f;
    // The pickup lies to the side at x 5, yet at the top the hero must be back in lane 0 at x 0.
    Take(TypeItems::roadBonus, 5.0f);
    ASSERT_TRUE(RunUntil([&] { return hero->hideMeshBonus; }, 5.0f));
    EXPECT_FLOAT_EQ(Position().y, 4.0f);
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    EXPECT_EQ(hero->GetLaneNew(), 0);
    // Hiding works on his direct children; the hero object must stay active for his own update to
    // go on.
    for (GameObject* child : heroObject->children()) EXPECT_FALSE(child->activeSelf()) << child->name;
    // Held at the top until the bonus scene has come in.
    Run(0.5f);
    EXPECT_FLOAT_EQ(Position().y, 4.0f);
    EXPECT_EQ(Modules.statusGame, StatusGame::bonusEffect);

    // The test sets the signal for the finished bonus scene itself. The hero uses it up by setting
    // it back to false, so it cannot end a later leap early.
    Modules.startBonusRoad = true;
    Run(0.04f);
    EXPECT_EQ(Modules.statusGame, StatusGame::play);
    EXPECT_FALSE(hero->hideMeshBonus);
    EXPECT_FALSE(Modules.startBonusRoad);
    for (GameObject* child : heroObject->children()) EXPECT_TRUE(child->activeSelf()) << child->name;
    EXPECT_TRUE(Modules.useBonus);
    ASSERT_TRUE(RunUntil([&] { return hero->IsOnGround() && !hero->IsFalling(); }, 5.0f));
    EXPECT_LT(Position().y, 1.0f);
}

// The log holds changes, not pickups: taking a second magnet while one is running adds no new "on"
// line.
TEST_F(PowerUpTest, PowerUpsStartingAndEndingReachTheEventLog) {
    std::ostringstream log;
    // Events are written to the local stream under the scene's clock. The log is closed before the
    // text is read, and must be closed before the stream goes out of scope.
    Trace::Open(&log, &scene_->time());
    Take(TypeItems::magnet);
    Take(TypeItems::magnet);
    powerUps->RemoveMagnetItem(true);
    Trace::Open(nullptr, nullptr);
    const std::string text = log.str();
    const auto count = [&](const std::string& what) {
        std::size_t n = 0;
        // Each search starts one character after the last hit, until find reports none.
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(R"("ev":"powerup","kind":"magnet","on":true)"), 1u) << text;
    EXPECT_EQ(count(R"("ev":"powerup","kind":"magnet","on":false)"), 1u) << text;
}

// The stowed board shows when there is stock and nothing hangs from the bone; with 2 in stock it
// is still hidden while one is ridden.
TEST_F(PowerUpTest, StowedBoardShowsWithStockWhileNoBoardIsRidden) {
    GameObject* bone = scene_->CreateObject("SlotSkis", heroObject);
    GameObject* stowed = scene_->CreateObject("Stowed", heroObject);
    auto* check = heroObject->AddComponent<CheckUseSkis>();
    check->boneControllSkis = bone;
    check->meshShowSkis = stowed;
    struct Case {
        int stock;
        bool riding, shown;
    };
    for (const Case& c :
         {Case{2, false, true}, Case{0, false, false}, Case{2, true, false}, Case{1, false, true}}) {
        Modules.totalSkis = c.stock;
        // An object below the bone stands for the ridden board, so neither UseSkis nor its
        // indicator is involved.
        GameObject* board = c.riding ? scene_->CreateObject("Skis", bone) : nullptr;
        Run(0.04f);
        EXPECT_EQ(stowed->activeSelf(), c.shown) << c.stock << " boards, riding " << c.riding;
        // The cases share one hero, so the board is destroyed at once; left hanging, it would make
        // the next case look ridden.
        if (board) scene_->DestroyImmediate(board);
    }
}

// A screen narrower than it is high gives -135, a square or wider one -110, however wide:
// 1920x1080 and 3000x1000 agree. A height of 0 has no ratio and must give -135 without a division
// by zero.
TEST(RotateParticleSpeedTest, AngleFollowsTheWholeScreenRatio) {
    struct Case {
        int width, height;
        float angle;
    };
    RotateParticleSpeed rotate;
    for (const Case& c : {Case{480, 800, -135.0f}, Case{1920, 1080, -110.0f}, Case{3000, 1000, -110.0f},
                          Case{800, 0, -135.0f}, Case{1080, 1080, -110.0f}})
        EXPECT_FLOAT_EQ(rotate.AngleFor(c.width, c.height), c.angle) << c.width << "x" << c.height;
}

} // namespace zarnivo::hero_test
