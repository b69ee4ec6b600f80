// The policeman: he replays the hero's path a fixed number of physics steps late, comes
// up and drops back with the chase distance, reacts once to the crash, and changes clips
// with what he replays.

#include "hero/EnemyFixture.h"

#include <algorithm>
#include <cmath>

namespace zarnivo::enemy_test {
namespace {

// Feeds in one path entry per tick and expects it back timeDelayFollow - 1 ticks later, because
// the tick that records an entry counts towards the delay. With a delay of ten, entry 0 is
// replayed in step 9 and the lane change at entry 5 in step 14. The side offset pointX is added to
// the replayed x but not to the height.
TEST_F(EnemyTest, ReplaysTheHerosLaneHeightAndStatusTenStepsLate) {
    for (const float pointX : {0.0f, 2.0f}) {
        SCOPED_TRACE(pointX);
        enemy->pointX = pointX;
        hero->transform().SetPosition({0, 0, 0});
        heroCtl->statusHero = StatusHero::run;
        StartRun();
        // The chaser keeps the side offset he had from the hero at the restart.
        ASSERT_NEAR(Pos().x, pointX, 1e-4f);
        ASSERT_NEAR(Pos().z, kNear, 1e-4f);

        // The hero's path, one entry per physics step: lane changes, a jump and a landing.
        struct Step {
            float x, y;
            StatusHero status;
        };
        std::vector<Step> path;
        // Entries 5 to 14 are the lane at 5, later ones the lane at -5, with 20 to 29 in the air.
        // With a delay of ten the landing at entry 30 is replayed in step 39, which leaves ten
        // more ticks to settle before the checks after the loop.
        for (int i = 0; i < 50; ++i) {
            const float x = i < 5 ? 0.0f : i < 15 ? 5.0f : -5.0f;
            const bool air = i >= 20 && i < 30;
            path.push_back({x, air ? 3.0f : 0.0f, air ? StatusHero::jump : StatusHero::run});
        }
        for (int i = 0; i < static_cast<int>(path.size()); ++i) {
            hero->transform().SetPosition({path[i].x, path[i].y, 0});
            heroCtl->statusHero = path[i].status;
            Tick();
            const int replayed = i - (enemy->timeDelayFollow - 1);
            if (replayed < 0) {
                // Nothing to replay yet: he stays where the restart put him.
                EXPECT_NEAR(enemy->pointNewEnemy.x, pointX, 1e-4f) << "step " << i;
                EXPECT_NEAR(Pos().x, pointX, 1e-4f) << "step " << i;
                continue;
            }
            const Step& s = path[static_cast<std::size_t>(replayed)];
            // pointNewEnemy is the replayed target and must match at once; his own x and y are
            // compared after the loop, with a wider tolerance.
            EXPECT_NEAR(enemy->pointNewEnemy.x, s.x + pointX, 1e-4f) << "step " << i;
            EXPECT_NEAR(enemy->pointNewEnemy.y, s.y, 1e-4f) << "step " << i;
            EXPECT_EQ(enemy->mesRunAniNow, s.status) << "step " << i;
            EXPECT_NEAR(Pos().z, kNear, 1e-4f) << "replay never moves him along the track";
            EXPECT_EQ(enemy->stepHero.size(), static_cast<std::size_t>(enemy->timeDelayFollow - 1));
        }
        // Caught up with the last lane, on the ground and running again.
        EXPECT_NEAR(Pos().x, -5.0f + pointX, 0.01f);
        EXPECT_NEAR(Pos().y, 0.0f, 0.05f);
        EXPECT_EQ(Clip(), "TestRun");
    }
}

// The hero stands at x 5 when the run ends, yet the target must be the x of GetOldPoint, not the
// recorded 5. The full delay is ticked so that the first recorded step has come up for replay.
TEST_F(EnemyTest, AfterACrashHeFollowsTheLaneTheHeroCameFrom) {
    hero->transform().SetPosition({5, 0, 0});
    StartRun();
    Modules.statusGame = StatusGame::over;
    Tick(enemy->timeDelayFollow);
    // The puppet hero never changed lane, so the lane he came from is the middle one.
    EXPECT_NEAR(enemy->pointNewEnemy.x, heroCtl->GetOldPoint().x, 1e-4f);
    EXPECT_NEAR(enemy->pointNewEnemy.x, 0.0f, 1e-4f);
}

TEST_F(EnemyTest, RecordsOnlyWhileTheRunIsGoing) {
    const struct {
        StatusGame status;
        float timeScale;
        bool records;
    } cases[] = {
        {StatusGame::menu, 1, false},    {StatusGame::start, 1, false}, {StatusGame::pause, 1, false},
        {StatusGame::play, 0, false},    {StatusGame::play, 1, true},   {StatusGame::over, 1, true},
        {StatusGame::flyScene, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        StartRun();
        Modules.statusGame = c.status;
        scene.SetTimeScale(c.timeScale);
        hero->transform().SetPosition({5, 0, 0});
        // Five ticks stay below the replay delay, so nothing has been taken out yet and the queue
        // length equals the number of recorded steps.
        Tick(5);
        EXPECT_EQ(enemy->stepHero.size(), c.records ? 5u : 0u);
        // The two queues run in parallel, a position and its status per step, so they must grow
        // together.
        EXPECT_EQ(enemy->aniHero.size(), enemy->stepHero.size());
        hero->transform().SetPosition({0, 0, 0});
        scene.SetTimeScale(1);
    }
}

// distanceEnemy is the request and mesMoveNearFar says that a move is under way. Hiding waits for
// arrival at the far point, while an approach must show him in its first tick, already between the
// two points.
TEST_F(EnemyTest, RetreatHidesOnlyAtTheFarPointAndApproachShowsAtOnce) {
    Modules.speedGame = 0.78f;
    StartRun(1);
    ASSERT_TRUE(Shown());
    Tick();
    EXPECT_FALSE(enemy->mesMoveNearFar) << "no change of distance, no move";
    EXPECT_TRUE(Sounds().empty());

    Modules.distanceEnemy = 2;
    Tick();
    EXPECT_TRUE(enemy->mesMoveNearFar);
    EXPECT_NEAR(enemy->speedMove, 15 * 0.78f, 1e-4f);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"PoFar"});
    // Starts at 1 for the tick above that began the move; the limit of 1000 keeps a move that
    // never ends from hanging the test.
    int frames = 1;
    while (enemy->mesMoveNearFar && frames < 1000) {
        EXPECT_TRUE(Shown()) << "still on his way back at z " << Pos().z;
        EXPECT_GT(Pos().z, kFar);
        Tick();
        ++frames;
    }
    EXPECT_FALSE(Shown());
    EXPECT_NEAR(Pos().z, kFar, 1e-4f);
    // 24 units at 11.7 a second.
    EXPECT_NEAR(frames * kStep, (kNear - kFar) / (15 * 0.78f), 2 * kStep);

    Modules.distanceEnemy = 1;
    Tick();
    EXPECT_TRUE(Shown()) << "an approach shows him at once";
    EXPECT_GT(Pos().z, kFar);
    EXPECT_LT(Pos().z, kNear);
    Tick(200);
    EXPECT_FALSE(enemy->mesMoveNearFar);
    EXPECT_TRUE(Shown());
    EXPECT_NEAR(Pos().z, kNear, 1e-4f);
    const auto sounds = Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "PoNear"), 1);
}

TEST_F(EnemyTest, ApproachAndRetreatSoundsFollowPlayAudio) {
    for (const bool playAudio : {true, false}) {
        SCOPED_TRACE(playAudio);
        // Stops what the first pass left playing, since Sounds lists whatever is still playing and
        // the silent pass expects nothing.
        for (AudioSource* p : players) p->Stop();
        enemy->playAudio = playAudio;
        StartRun(1);
        Modules.distanceEnemy = 2;
        Tick(150);
        Modules.distanceEnemy = 1;
        Tick(150);
        auto sounds = Sounds();
        // Sounds lists clips in player order, not in the order they were started, so the result is
        // sorted before comparing.
        std::sort(sounds.begin(), sounds.end());
        const std::vector<std::string> expected =
            playAudio ? std::vector<std::string>{"PoFar", "PoNear"} : std::vector<std::string>{};
        EXPECT_EQ(sounds, expected);
        EXPECT_TRUE(Shown());
        EXPECT_NEAR(Pos().z, kNear, 1e-4f) << "he moves the same without sound";
    }
}

// A distance of 0 is left to SetNearFarPoint: the update must neither start a move nor take 0 into
// oldDistanceEnemy, which stays 2 through ten ticks.
TEST_F(EnemyTest, ADistanceOfZeroStartsNoApproachTheCaptureCrashPlacesHimNear) {
    StartRun(2);
    enemy->oldDistanceEnemy = 2;
    ASSERT_FALSE(Shown());
    ASSERT_NEAR(Pos().z, kFar, 1e-4f);

    Modules.distanceEnemy = 0;
    Tick(10);
    EXPECT_FALSE(enemy->mesMoveNearFar);
    EXPECT_EQ(enemy->oldDistanceEnemy, 2);
    EXPECT_FALSE(Shown());
    EXPECT_NEAR(Pos().z, kFar, 1e-4f);
    EXPECT_TRUE(Sounds().empty());

    // The capture crash: at the near point at once, keeping his lane.
    police->transform().SetPosition({3, Pos().y, Pos().z});
    enemy->pointNewEnemy.x = 3;
    enemy->SetNearFarPoint(false);
    EXPECT_TRUE(Shown());
    EXPECT_NEAR(Pos().z, kNear, 1e-4f);
    EXPECT_NEAR(Pos().x, 3.0f, 1e-4f);
    enemy->SetNearFarPoint(true);
    EXPECT_NEAR(Pos().x, enemy->pointX, 1e-4f);
}

// overGame is the latch: over or stop together with a fall sets it and picks TestAttack for fallC,
// TestStan for fallA and fallB. While it is set no second reaction may start; ReStart clears it.
// Either condition alone must leave it unset.
TEST_F(EnemyTest, CrashReactionPlaysOncePerRun) {
    const struct {
        StatusGame status;
        StatusHero hero;
        const char* clip;
    } cases[] = {
        {StatusGame::over, StatusHero::fallC, "TestAttack"},
        {StatusGame::over, StatusHero::fallB, "TestStan"},
        {StatusGame::over, StatusHero::fallA, "TestStan"},
        {StatusGame::stop, StatusHero::fallB, "TestStan"},
        {StatusGame::over, StatusHero::run, nullptr},
        {StatusGame::play, StatusHero::fallA, nullptr},
    };
    // Halted by the race (stop), he goes back to replaying once the reaction has played.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.clip ? c.clip : "none") + " " + std::to_string(static_cast<int>(c.hero)));
        heroCtl->statusHero = StatusHero::run;
        StartRun();
        Tick();
        heroCtl->statusHero = c.hero;
        Modules.statusGame = c.status;
        Tick();
        if (!c.clip) {
            EXPECT_FALSE(enemy->overGame) << "nothing to react to yet";
            EXPECT_NE(Clip(), "TestStan");
            EXPECT_NE(Clip(), "TestAttack");
            continue;
        }
        EXPECT_TRUE(enemy->overGame);
        EXPECT_EQ(Clip(), c.clip);
        EXPECT_EQ(enemy->mesRunAniNow, c.hero);
        EXPECT_FLOAT_EQ(ani->current()->speed, enemy->numEditSpeed);
        // The status stays over for many frames and the hero's fall changes: the reaction
        // has been played and stays played to its end.
        heroCtl->statusHero = c.hero == StatusHero::fallC ? StatusHero::fallA : StatusHero::fallC;
        Tick(200);
        EXPECT_TRUE(enemy->overGame);
        if (c.status == StatusGame::over) {
            EXPECT_EQ(Clip(), c.clip);
            EXPECT_TRUE(ani->current()->finished());
        } else {
            EXPECT_NE(Clip(), c.hero == StatusHero::fallC ? "TestStan" : "TestAttack");
        }
        // A continue restarts the chase and allows the next reaction.
        StartRun(2);
        EXPECT_FALSE(enemy->overGame);
        EXPECT_EQ(Clip(), "TestRun");
    }
}

// Holding a status for the full delay puts its first replay on the last of those ticks, so the
// clip is read right after the change. A status without a clip is still stored in mesRunAniOld.
TEST_F(EnemyTest, TheReplayedStatusPicksTheClip) {
    StartRun();
    const struct {
        StatusHero status;
        const char* clip;
        bool loop;
    } cases[] = {
        {StatusHero::jump, "TestJump", false}, {StatusHero::run, "TestRun", true},
        {StatusHero::fall, "TestFall", false}, {StatusHero::left, "TestFall", false}, // no clip of its own
        {StatusHero::run, "TestRun", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        heroCtl->statusHero = c.status;
        Tick(enemy->timeDelayFollow);
        EXPECT_EQ(Clip(), c.clip);
        EXPECT_EQ(ani->current()->wrapMode, c.loop ? WrapMode::Loop : WrapMode::Once);
        EXPECT_EQ(enemy->mesRunAniOld, c.status);
    }
}

// The replayed status stays the same while each clip runs out, so only the clip's end can cause a
// change: a jump is played again from the start, a fall is left at its end.
TEST_F(EnemyTest, AFinishedJumpStartsAgainAFinishedFallHolds) {
    StartRun();
    heroCtl->statusHero = StatusHero::jump;
    Tick(enemy->timeDelayFollow);
    ASSERT_EQ(Clip(), "TestJump");
    // 0.5 s at 0.75: finished after 34 frames, then started again from its beginning.
    Tick(36);
    EXPECT_EQ(Clip(), "TestJump");
    EXPECT_LT(ani->current()->time, 0.1f);

    heroCtl->statusHero = StatusHero::fall;
    Tick(enemy->timeDelayFollow);
    ASSERT_EQ(Clip(), "TestFall");
    Tick(60);
    EXPECT_TRUE(ani->current()->finished()) << "a fall holds its last pose";
}

// The run clip plays at 0.75 plus moreSpeedAni, cut to maxSpeedAni: 0.75 + 2 = 2.75 becomes 1.75.
// A negative maximum means no cap, so the last case keeps 2.75. Both values are set before
// StartRun because the speed is read straight after it, with no tick between.
TEST_F(EnemyTest, RunClipSpeedFollowsTheGameCappedByTheMaximum) {
    const struct {
        float more, max, speed;
    } cases[] = {{0, 1.75f, 0.75f}, {0.5f, 1.75f, 1.25f}, {2, 1.75f, 1.75f}, {2, -1, 2.75f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        Modules.moreSpeedAni = c.more;
        Modules.maxSpeedAni = c.max;
        StartRun();
        EXPECT_EQ(Clip(), "TestRun");
        EXPECT_FLOAT_EQ(ani->current()->speed, c.speed);
        EXPECT_EQ(enemy->mesRunAniNow, StatusHero::run);
    }
}

// The first checks come before a tick or a ReStart, so waking alone starts the idle clip.
// ReStart(false) starts the run clip although the game status is still start, so the argument
// decides.
TEST_F(EnemyTest, IdlesUntilTheFirstRealStart) {
    EXPECT_EQ(Clip(), "TestIdle") << "played when he first wakes";
    EXPECT_EQ(enemy->mesRunAniNow, StatusHero::idle);
    EXPECT_EQ(ani->current()->wrapMode, WrapMode::Loop);
    EXPECT_FLOAT_EQ(ani->current()->speed, enemy->numEditSpeed);

    Modules.statusGame = StatusGame::start;
    enemy->ReStart(true);
    EXPECT_EQ(Clip(), "TestIdle");
    EXPECT_TRUE(enemy->myHero == heroCtl);
    EXPECT_NEAR(enemy->detalPoint.z, -kNear, 1e-4f);
    Tick(20);
    EXPECT_EQ(Clip(), "TestIdle") << "nothing moves him before the run";
    enemy->ReStart(false);
    EXPECT_EQ(Clip(), "TestRun");
}

// The answer is clip length over speed: 2 s at 2 gives 1, and 1 s at 0.5 gives 2. A speed of 0, an
// unknown clip or a null aniEnemy answers 0.
TEST_F(EnemyTest, MenuPosesAnswerTheirDuration) {
    const struct {
        const char* clip;
        float speed, duration;
    } cases[] = {
        {"TestIdle", 2, 1}, {"TestStan", 0.5f, 2}, {"TestStan", 0, 0}, {"NoSuchClip", 1, 0}, {"", 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        EXPECT_FLOAT_EQ(enemy->CallAniMenu(c.clip, c.speed), c.duration);
        if (c.duration > 0) {
            EXPECT_EQ(Clip(), c.clip);
            EXPECT_FLOAT_EQ(ani->current()->speed, c.speed);
        }
    }
    enemy->aniEnemy = nullptr;
    EXPECT_FLOAT_EQ(enemy->CallAniMenu("TestIdle", 1), 0.0f);
}

// Hiding works on the two mesh children and leaves the chaser object active. While useBonus is set
// ShowMesh must change nothing, whether called directly or by name.
TEST_F(EnemyTest, MeshesHideAndStayHiddenOnTheBonusRoad) {
    StartRun(1);
    enemy->HideMesh();
    EXPECT_FALSE(police->GetChild(0)->activeSelf());
    EXPECT_FALSE(police->GetChild(1)->activeSelf());
    Modules.useBonus = true;
    enemy->ShowMesh();
    EXPECT_FALSE(Shown());
    ASSERT_TRUE(enemy->CallRoutine("ShowMesh"));
    EXPECT_FALSE(Shown());
    Modules.useBonus = false;
    ASSERT_TRUE(enemy->CallRoutine("ShowMesh"));
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(police->activeSelf()) << "the chaser himself keeps running";
}

// UpdateFarEnemy moves distanceEnemy one step away, 0 to 1 and 1 to 2, and leaves 2 as it is.
TEST_F(EnemyTest, FallingBackByNameStopsAtFar) {
    for (const auto& [from, to] : std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 2}}) {
        Modules.distanceEnemy = from;
        enemy->Invoke("UpdateFarEnemy", 0.1f);
        // The 0.1 s wait is five ticks; checking after four and after six keeps the test clear of
        // rounding at the fifth.
        Tick(4);
        EXPECT_EQ(Modules.distanceEnemy, from) << "not before its time";
        Tick(2);
        EXPECT_EQ(Modules.distanceEnemy, to);
    }
}

} // namespace
} // namespace zarnivo::enemy_test
