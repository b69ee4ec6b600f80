/*
 * Drives the tile pool and the track controller together, with one frame moving the track one unit
 * at speed 1. The pool builds its tiles one per physics step; the controller then lays some of
 * them end to end, moves them past the origin, switches off the oldest at its mark and lays the
 * next. A controller needs a built pool, and ResetAt lays the first tiles before Frames can move
 * them. The resume point, status, speed and bonus flags pass through Modules, where the tests set
 * and read them.
 */
#include "StreamFixture.h"
#include "core/Trace.h"

#include <set>
#include <sstream>

namespace zarnivo {
namespace {

using Codes = std::vector<std::string>;

TEST_F(StreamFixture, PoolMakesOneSwitchedOffTilePerPhysicsStep) {
    AddTemplates({{"A"}, {"B"}});
    GameObject* holder = scene.CreateObject("PoolTerrains");
    auto* p = holder->AddComponent<CreatePoolTerrains>();
    for (const auto& t : templates) p->listTypeTerrain.emplace_back(t.get());
    // "Z" has no template; the empty scene in the middle must not stop the build.
    p->listSceneTerrain = {ListCodeTerrain(Codes{"A", "B", "Z"}), ListCodeTerrain(Codes{}),
                           ListCodeTerrain(Codes{"A", "A"})};
    p->CallStart();
    // The missing Z counts as a step of its own and the empty scene as none: 3 + 0 + 2.
    EXPECT_EQ(p->totalObject, 5);
    EXPECT_FLOAT_EQ(p->GetPercent(), 0.0f);
    for (int step = 1; step <= 5; ++step) {
        scene.Tick(0.02f);
        EXPECT_EQ(p->runTime, step);
        EXPECT_FLOAT_EQ(p->GetPercent(), static_cast<float>(step) / 5.0f);
    }
    scene.Tick(0.02f);
    EXPECT_EQ(p->runTime, 5) << "nothing is made once the pool is complete";

    ASSERT_EQ(p->listUseTerrain.size(), 3u);
    const std::vector<std::vector<std::string>> expected = {{"A", "B", ""}, {}, {"A", "A"}};
    std::set<GameObject*> seen;
    for (std::size_t s = 0; s < expected.size(); ++s) {
        const auto& uses = p->listUseTerrain[s].listTerrain;
        ASSERT_EQ(uses.size(), expected[s].size()) << "scene " << s;
        for (std::size_t j = 0; j < uses.size(); ++j) {
            if (expected[s][j].empty()) {
                EXPECT_FALSE(uses[j]) << "a code without a template leaves an empty slot";
                continue;
            }
            ASSERT_TRUE(uses[j]);
            EXPECT_EQ(uses[j]->GetComponent<TerrainInformation>()->codeTerrain, expected[s][j]);
            EXPECT_FALSE(uses[j]->activeSelf());
            EXPECT_EQ(uses[j]->parent(), holder);
            EXPECT_TRUE(seen.insert(uses[j].get()).second) << "every position has its own instance";
        }
    }

    // With no codes there is nothing to divide by, yet the answer must be 1, since waiting for a
    // pool means waiting for 1.
    auto* none = scene.CreateObject("EmptyPool")->AddComponent<CreatePoolTerrains>();
    none->CallStart();
    EXPECT_FLOAT_EQ(none->GetPercent(), 1.0f) << "an empty scene table is complete at once";
}

TEST_F(StreamFixture, TilesTouchAndTheOneBehindIsRecycledAtItsMark) {
    // Unequal lengths make the gap depend on both neighbours: A and B stand half of 10 plus half
    // of 20 apart, 15 between centres.
    AddTemplates({{"A", 10}, {"B", 20}, {"C", 30}, {"D", 40}, {"E", 50}});
    BuildPool({{"A", "B", "C", "D", "E"}});
    MakeController({0});
    ResetAt(0, 0, 3.0f);
    EXPECT_EQ(ShownCodes(), (Codes{"A", "B", "C", "D"}));
    EXPECT_FLOAT_EQ(Z(track->listShowTerrain[0]), 3.0f);
    Modules.statusGame = StatusGame::play;
    Modules.speedGame = 1.0f; // one unit per frame
    int recycled = 0;
    for (int frame = 0; frame < 600; ++frame) {
        const Ref<GameObject> oldest = track->listShowTerrain.front();
        const float before = Z(oldest);
        Frames(1);
        ASSERT_EQ(track->listShowTerrain.size(), 4u);
        ExpectEndToEnd();
        if (track->listShowTerrain.front() == oldest) continue;
        ++recycled;
        // The mark depends on the tile's own length: 5 plus destanShowMore behind the origin for
        // A, 25 plus it for E. Above the mark before the frame and at or below it after means no
        // frame was missed.
        const float mark = -0.5f * Length(oldest) - track->destanShowMore;
        EXPECT_FALSE(oldest->activeSelf());
        EXPECT_LE(Z(oldest), mark + 1e-3f);
        EXPECT_GT(before, mark) << "recycled one frame late";
    }
    EXPECT_GT(recycled, 5);
}

TEST_F(StreamFixture, SceneRepeatsAfterItsLastCodeUnlessOnTheBonusRoad) {
    AddTemplates({{"A"}, {"B"}, {"C"}, {"D"}, {"E"}});
    BuildPool({{"A", "B", "C", "D", "E"}});
    MakeController({0});
    // Four tiles are shown at the start, so E is laid first in either case. Then the scene wraps
    // to A, while on the bonus road nothing follows and the shown tiles dwindle.
    const struct {
        bool useBonus;
        Codes laid;
    } cases[] = {{false, {"E", "A", "B", "C", "D", "E"}}, {true, {"E"}}};
    for (const auto& c : cases) {
        ResetAt(0, 0, 0.5f); // off the recycling marks, so float steps cannot tip a frame
        Modules.statusGame = StatusGame::play;
        Modules.speedGame = 1.0f;
        Modules.useBonus = c.useBonus;
        Codes laid = LaidCodes(75);
        EXPECT_EQ(laid, c.laid) << "useBonus " << c.useBonus;
        if (c.useBonus) {
            EXPECT_LT(track->listShowTerrain.size(), 4u) << "the road runs out";
        }
    }
}

TEST_F(StreamFixture, GuideCyclesTheFirstTilesAndReportsTheDistanceRun) {
    AddTemplates({{"A"}, {"B"}, {"C"}, {"D"}, {"E"}, {"F"}});
    BuildPool({{"A", "B", "C", "D", "E", "F"}});
    MakeController({0});
    float ran = 0.0f;
    Modules.runLinks.trackRan = [&ran](float distance, bool forward) {
        if (forward) ran += distance;
    };
    // The guide wraps after the fourth tile, so E and F never appear, while the normal run goes on
    // to them before wrapping. Both lay eight tiles in 100 units.
    const struct {
        const char* guide;
        Codes laid;
    } cases[] = {{"YES", {"A", "B", "C", "D", "A", "B", "C", "D"}}, {"NO", {"E", "F", "A", "B", "C", "D", "E", "F"}}};
    for (const auto& c : cases) {
        Modules.gameGuide = c.guide;
        ran = 0.0f;
        ResetAt(0, 0, 0.5f);
        Modules.statusGame = StatusGame::play;
        Modules.speedGame = 1.0f;
        EXPECT_EQ(LaidCodes(100), c.laid) << c.guide;
        EXPECT_NEAR(ran, 100.0f, 0.01f) << "one unit per frame, scored or not: " << c.guide;
    }
}

TEST_F(StreamFixture, NewRandomSceneIsNeverTheOneLeft) {
    AddTemplates({{"A"}, {"B"}, {"C"}});
    // One code per scene lets the shown codes tell which scene is laid: index 0 gives A, 1 gives
    // B.
    BuildPool({{"A", "A", "A", "A"}, {"B", "B", "B", "B"}, {"C", "C", "C", "C"}});
    MakeController({0, 1, 2});
    std::ostringstream log;
    Trace::Open(&log, &scene.time());
    ResetAt(1, 0);
    std::set<int> reached;
    for (int i = 0; i < 40; ++i) {
        const int left = track->indexScenesNow;
        // An argument of -1 leaves the choice to the controller, which here draws at random among
        // the other normal scenes.
        track->SetNewScene(-1);
        EXPECT_NE(track->indexScenesNow, left);
        const std::string code = std::string(1, static_cast<char>('A' + track->indexScenesNow));
        EXPECT_EQ(ShownCodes(), (Codes(4, code)));
        reached.insert(track->indexScenesNow);
    }
    // The trace was given a pointer to the local stream, so it is let go before the stream ends.
    Trace::Open(nullptr, nullptr);
    EXPECT_EQ(reached, (std::set<int>{0, 1, 2}));
    EXPECT_NE(log.str().find("\"ev\":\"scene\",\"index\":1"), std::string::npos) << log.str();

    // With a single normal scene there is nowhere else to go: the track stays on it.
    track->listIndexScenesNormal = {2};
    track->SetNewScene(-1);
    EXPECT_EQ(track->indexScenesNow, 2);
    EXPECT_EQ(ShownCodes(), (Codes(4, "C")));
}

TEST_F(StreamFixture, BonusSceneRunsInBackwardsThenForwardAndReturns) {
    AddTemplates({{"A"}, {"B"}, {"C"}, {"D"}, {"E"}, {"P0"}, {"P1"}, {"P2"}, {"P3"}, {"P4"}, {"P5"}});
    BuildPool({{"A", "B", "C", "D", "E"}, {"P0", "P1", "P2", "P3", "P4", "P5"}});
    MakeController({0}, {1});
    GameObject* city = scene.CreateObject("FakeCity");
    Modules.panelFakeCity = city;
    ResetAt(0, 0);
    Modules.statusGame = StatusGame::play;
    Modules.speedGame = 0.9f;
    Frames(5);
    std::vector<int> banners;
    Modules.runLinks.showMessageBonusRoad = [&banners](int type) { banners.push_back(type); };

    track->SetBonusScene();
    Modules.statusGame = StatusGame::bonusEffect;
    EXPECT_FALSE(city->activeSelf());
    EXPECT_EQ(track->indexScenesNow, 1);
    EXPECT_EQ(track->oldIndexScenesNow, 0);
    EXPECT_EQ(track->runFront, -1);
    EXPECT_EQ(track->maxShowTerrainFront, 5);
    EXPECT_EQ(Modules.speedGame, 0.0f);
    // Laid from the scene's last tile with runFront at -1, so each next tile stands at a lower z.
    // Five are shown instead of four, which leaves only P0 out.
    EXPECT_EQ(ShownCodes(), (Codes{"P5", "P4", "P3", "P2", "P1"}));
    EXPECT_FLOAT_EQ(Z(track->listShowTerrain[0]), 0.0f);
    ExpectEndToEnd();

    const float score = Modules.scorePlayer;
    Frames(85); // the ramp waits timeShowChest seconds
    EXPECT_EQ(Modules.speedGame, 0.0f);
    EXPECT_FLOAT_EQ(Z(track->listShowTerrain[0]), 0.0f);
    for (int i = 0; i < 600 && !Modules.startBonusRoad; ++i) {
        Frames(1);
        // Asked again after the frame, because the frame that starts the road also turns the
        // direction and sends the banner.
        if (!Modules.startBonusRoad) {
            EXPECT_EQ(track->runFront, -1);
            EXPECT_EQ(Modules.scorePlayer, score) << "the lead-in scores nothing";
            EXPECT_TRUE(banners.empty());
        }
    }
    ASSERT_TRUE(Modules.startBonusRoad);
    EXPECT_EQ(banners, std::vector<int>{2}) << "the banner comes with the road laid ahead";
    Modules.runLinks.showMessageBonusRoad = nullptr;
    EXPECT_EQ(track->runFront, 1);
    EXPECT_FLOAT_EQ(Modules.speedGame, 0.9f);
    EXPECT_FALSE(track->IsInvoking("UpdateSpeedBack"));
    // The road is laid afresh from the scene's start, again with five tiles in view, leaving P5 as
    // the one still to come.
    EXPECT_EQ(ShownCodes(), (Codes{"P0", "P1", "P2", "P3", "P4"}));
    ExpectEndToEnd();

    Modules.statusGame = StatusGame::play;
    Modules.useBonus = true;
    EXPECT_EQ(LaidCodes(200), (Codes{"P5"})) << "the bonus road ends with its scene";

    Modules.useBonus = false;
    // With a scene remembered, -1 goes back to it and does not draw. The window shrinks to four
    // again and the city returns.
    track->SetNewScene(-1);
    EXPECT_EQ(track->indexScenesNow, 0);
    EXPECT_EQ(track->oldIndexScenesNow, -1);
    EXPECT_EQ(track->maxShowTerrainFront, 4);
    EXPECT_TRUE(city->activeSelf());
    EXPECT_EQ(ShownCodes(), (Codes{"A", "B", "C", "D"})) << "past the old scene's end: it starts over";
    ExpectEndToEnd();
}

TEST_F(StreamFixture, WithoutBonusScenesTheCurrentSceneServesAsOne) {
    AddTemplates({{"A"}, {"B"}, {"C"}, {"D"}, {"E"}, {"F"}});
    BuildPool({{"A", "B", "C", "D", "E", "F"}});
    MakeController({0});
    ResetAt(0, 0);
    track->SetBonusScene();
    EXPECT_EQ(track->indexScenesNow, 0);
    EXPECT_EQ(track->runFront, -1);
    EXPECT_EQ(ShownCodes(), (Codes{"F", "E", "D", "C", "B"}));
    track->SetNewScene(-1);
    EXPECT_EQ(track->indexScenesNow, 0);
    EXPECT_EQ(track->runFront, 1);
}

TEST_F(StreamFixture, SpeedCurveStopsAtTheTop) {
    AddTemplates({{"A"}, {"B"}, {"C"}, {"D"}});
    BuildPool({{"A", "B", "C", "D"}});
    MakeController({0});
    // 0.1 seconds is six frames, so the eight frames below hold one step of 0.001; two curves
    // running at once would give 1.002.
    track->timeChangeSpeed = 0.1f;

    // Two rebuilds leave one curve, not two.
    Modules.statusGame = StatusGame::play;
    Modules.speedGame = 1.0f;
    ResetAt(0, 0);
    ResetAt(0, 0);
    Frames(8);
    EXPECT_NEAR(Modules.speedGame, 1.001f, 1e-6f);

    // Paused or menu time holds the curve without ending it.
    Modules.statusGame = StatusGame::menu;
    // One second covers about ten steps of the curve, and none of them may add speed. The
    // repeating call must survive, or the speed would never rise again after the menu.
    Frames(60);
    EXPECT_NEAR(Modules.speedGame, 1.001f, 1e-6f);
    EXPECT_TRUE(track->IsInvoking("UpdateSpeedMap"));

    Modules.statusGame = StatusGame::play;
    // Two steps of 0.001 lead from 1.4985 over 1.4995 to 1.5005. The limit is tested before a step
    // and not after it, so the speed passes the top once, and the next call clamps it and ends the
    // repetition.
    Modules.speedGame = 1.4985f;
    std::vector<float> seen{Modules.speedGame};
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        if (Modules.speedGame != seen.back()) seen.push_back(Modules.speedGame);
    }
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NEAR(seen[1], 1.4995f, 1e-5f);
    EXPECT_NEAR(seen[2], 1.5005f, 1e-5f) << "the step that first passes the top is taken";
    EXPECT_EQ(seen[3], Modules.maxSpeedGame) << "and clamped at the next one";
    EXPECT_FALSE(track->IsInvoking("UpdateSpeedMap"));
}

TEST_F(StreamFixture, TrackMovesOnlyWhileRunning) {
    AddTemplates({{"A"}, {"B"}, {"C"}, {"D"}});
    BuildPool({{"A", "B", "C", "D"}});
    MakeController({0});
    GameObject* flash = scene.CreateObject("BGEffectBonus");
    Modules.panelBGEffectBonus = flash;
    // Of the statuses listed, only play and bonusEffect move the track. The flash panel holds it
    // while shown unless runAffterDownBonus is set, and speedAddMoreUse multiplies the speed, so 2
    // gives 20 units in 10 frames.
    const struct {
        StatusGame status;
        bool flashShown;
        bool afterDownBonus;
        float speedAddMoreUse;
        float moved; // over 10 frames at speed 1
    } cases[] = {
        {StatusGame::play, false, false, 1.0f, 10.0f}, {StatusGame::bonusEffect, false, false, 1.0f, 10.0f},
        {StatusGame::play, false, false, 2.0f, 20.0f}, {StatusGame::play, true, false, 1.0f, 0.0f},
        {StatusGame::play, true, true, 1.0f, 10.0f},   {StatusGame::menu, false, false, 1.0f, 0.0f},
        {StatusGame::start, false, false, 1.0f, 0.0f}, {StatusGame::flyScene, false, false, 1.0f, 0.0f},
        {StatusGame::pause, false, false, 1.0f, 0.0f}, {StatusGame::stop, false, false, 1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        // Starting at 40 keeps the first tile well ahead even after 20 units, so it is not
        // recycled and entry 0 stays the same tile.
        ResetAt(0, 0, 40.0f);
        Modules.statusGame = c.status;
        Modules.speedGame = 1.0f;
        Modules.speedAddMoreUse = c.speedAddMoreUse;
        Modules.runAffterDownBonus = c.afterDownBonus;
        flash->SetActive(c.flashShown);
        Frames(10);
        EXPECT_NEAR(40.0f - Z(track->listShowTerrain[0]), c.moved, 1e-3f)
            << ToString(c.status) << " flash " << c.flashShown << " after " << c.afterDownBonus;
    }
}

TEST_F(StreamFixture, GameOverSlidesTheTrackBackOnce) {
    AddTemplates({{"A"}, {"B"}, {"C"}, {"D"}});
    BuildPool({{"A", "B", "C", "D"}});
    MakeController({0});
    ResetAt(0, 0, -4.0f);
    Modules.statusGame = StatusGame::over;
    // Twelve steps of 0.25 make exactly 3.0, which floats hold without error, and the slide ends
    // only once it is past 3.0. The thirteenth step brings 3.25, so the track stops at -0.75.
    Frames(12);
    EXPECT_TRUE(Modules.getPointFirst);
    EXPECT_FLOAT_EQ(track->pointFirst, -4.0f);
    EXPECT_FALSE(Modules.runGameOverEffect) << "3.0 reached, not yet passed";
    Frames(1);
    EXPECT_TRUE(Modules.runGameOverEffect);
    const float end = Z(track->listShowTerrain[0]);
    EXPECT_NEAR(end, -4.0f + 13 * 0.25f, 1e-4f) << "a fixed step per frame";
    Frames(20);
    EXPECT_EQ(Z(track->listShowTerrain[0]), end);
    ExpectEndToEnd();
}

TEST_F(StreamFixture, SavedTrackComesBackWithItsVariantsThenDrawsAgain) {
    AddTemplates(
        {{"A"}, {"B", 10, {"V1", "V2"}, 100}, {"C"}, {"D"}, {"E"}, {"V1"}, {"V2"}, {"F"}, {"G"}, {"H"}});
    BuildPool({{"A", "B", "C", "D", "E", "V1", "V2", "F", "G", "H"}});
    MakeController({0});
    // Saved codes take precedence over the draw. V2 is a variant of B and is laid in its place, B
    // is laid as itself, and the unknown X9 falls back to B.
    const struct {
        const char* saved;
        Codes shown;
    } cases[] = {
        {"A;V2;C;D", {"A", "V2", "C", "D"}},
        {"A;B;C;D", {"A", "B", "C", "D"}},  // laid as itself although a variant is certain
        {"A;X9;C;D", {"A", "B", "C", "D"}}, // no longer a variant: the tile itself
    };
    for (const auto& c : cases) {
        ResetAt(0, 0, -1.5f, c.saved);
        EXPECT_EQ(ShownCodes(), c.shown) << c.saved;
        EXPECT_EQ(track->listCodeTerrain, "") << "every saved code is used up";
        EXPECT_FLOAT_EQ(Z(track->listShowTerrain[0]), -1.5f);
        ExpectEndToEnd();
        Modules.statusGame = StatusGame::play;
        Modules.speedGame = 1.0f;
        const Codes laid = LaidCodes(95);
        ASSERT_EQ(laid.size(), 8u) << c.saved;
        // V1 and V2 come up here at their own positions 5 and 6, not as variants. The eighth tile
        // is B's turn again, and with the saved codes used up and 100 percent set, a variant is
        // certain.
        EXPECT_EQ(Codes(laid.begin(), laid.begin() + 7), (Codes{"E", "V1", "V2", "F", "G", "H", "A"}));
        EXPECT_TRUE(laid[7] == "V1" || laid[7] == "V2") << "the next pass draws a variant: " << laid[7];
    }
}

TEST_F(StreamFixture, VariantNeverTakesATileAboutToBeLaid) {
    AddTemplates({{"A"}, {"B", 10, {"V1"}, 100}, {"C"}, {"V1"}, {"D"}, {"E"}});
    BuildPool({{"A", "B", "C", "V1", "D", "E", "V1"}});
    MakeController({0});
    ResetAt(0, 0);
    // V1 has copies at positions 3 and 6. Laying the one at 3 in place of B would need the same
    // object again two tiles later, so the copy at 6 is taken.
    EXPECT_EQ(ShownCodes(), (Codes{"A", "V1", "C", "V1"}));
    EXPECT_TRUE(track->listShowTerrain[1] == pool->listUseTerrain[0].listTerrain[6])
        << "the copy at position 3 is next in line; the one at 6 stands in";
    ExpectEndToEnd();
}

TEST_F(StreamFixture, ResumePointRebuildsTheSameTrack) {
    // The variants have lengths of their own, so drawing another one on the rebuild would move the
    // tiles after it and show up in the positions.
    AddTemplates({{"A"}, {"B", 10, {"V1", "V2"}, 100}, {"C", 15}, {"D", 25}, {"E"}, {"V1", 20}, {"V2", 30}});
    BuildPool({{"A", "B", "C", "D", "E", "V1", "V2"}});
    MakeController({0});
    ResetAt(0, 0, 0.5f);
    Modules.statusGame = StatusGame::play;
    Modules.speedGame = 1.0f;
    Frames(7);
    const Codes codes = ShownCodes();
    std::vector<float> zs;
    for (const auto& t : track->listShowTerrain) zs.push_back(Z(t));

    const glm::vec4 point = track->GetPointRunTerrain(1.25f);
    EXPECT_EQ(point, glm::vec4(0.0f, 0.0f, zs[0], 1.25f));
    EXPECT_EQ(track->listCodeTerrain, codes[0] + ";" + codes[1] + ";" + codes[2] + ";" + codes[3]);
    // What the run's end stores and the next menu reads back.
    Modules.indexTypeTerrain = static_cast<int>(std::lround(point.x));
    Modules.indexRunTerrain = static_cast<int>(std::lround(point.y));
    Modules.pointRunTerrain = point.z;
    Modules.listCodeTerrain = track->listCodeTerrain;

    // The track runs on first, so the rebuild cannot pass by finding everything where it was.
    // ResetTerrain is called directly because ResetAt would overwrite the stored point.
    Frames(60);
    track->ResetTerrain();
    EXPECT_EQ(ShownCodes(), codes);
    for (std::size_t k = 0; k < zs.size(); ++k) EXPECT_NEAR(Z(track->listShowTerrain[k]), zs[k], 1e-4f);
}

TEST_F(StreamFixture, ResumePointFallsBackToATileThatCanStandBehindTheMenu) {
    AddTemplates({{"S"}, {"X", 10, {}, 0, false}});
    BuildPool({{"S", "X", "S", "S", "S", "S"}, {"X", "X", "S", "S", "S"}, {"S", "S", "S", "S", "S", "S"}});
    MakeController({0, 1}, {2});
    // S may stand behind the menu and X may not. When the first or a near second tile is X, the
    // point falls back and its fourth value is 0; otherwise it is the ground height passed in.
    // From position 1 the fallback is the tile before, and with X there as well the position
    // becomes -1.
    const struct {
        int scene, start;
        float z;
        const char* guide;
        glm::vec4 point; // ground height passed in: 1.25
        const char* codes;
    } cases[] = {
        {0, 0, 0.0f, "NO", {0, 0, 0, 0}, "S;X;S;S"},       // next tile near and not a backdrop
        {0, 0, 25.0f, "NO", {0, 0, 25, 1.25f}, "S;X;S;S"}, // next tile still far ahead
        {0, 1, 0.0f, "NO", {0, 0, 0, 0}, ""},              // back to the tile before
        {1, 1, 0.0f, "NO", {1, -1, 0, 0}, ""},             // none before: nothing to resume at
        {0, 4, 0.0f, "NO", {0, 4, 0, 1.25f}, "S;S;S;X"},   // wrapped past the scene's end
        {0, 2, 0.0f, "YES", {0, 2, 0, 1.25f}, "S;S;S;X"},  // the guide wraps at four tiles
    };
    for (const auto& c : cases) {
        Modules.gameGuide = c.guide;
        ResetAt(c.scene, c.start, c.z);
        EXPECT_EQ(track->GetPointRunTerrain(1.25f), c.point)
            << c.scene << " from " << c.start << " z " << c.z;
        EXPECT_EQ(track->listCodeTerrain, c.codes) << c.scene << " from " << c.start << " z " << c.z;
    }

    Modules.gameGuide = "NO";
    track->SetBonusScene();
    // A marker: for a bonus scene the call must leave the codes alone, not empty them.
    track->listCodeTerrain = "kept";
    EXPECT_EQ(track->GetPointRunTerrain(1.25f), glm::vec4(0.0f)) << "a bonus scene is never resumed";
    EXPECT_EQ(track->listCodeTerrain, "kept");
}

TEST_F(StreamFixture, MissingTemplatesAndScenesLeaveAWorkingTrack) {
    // A's only variant has no template, so even at 100 percent A is laid as itself.
    AddTemplates({{"A", 10, {"Z"}, 100}, {"B"}, {"C"}, {"D"}, {"E"}});
    BuildPool({{"Z", "A", "B", "C", "D", "E"}, {"Z", "Z"}});
    MakeController({0});
    ResetAt(0, 0, 0.5f);
    EXPECT_EQ(ShownCodes(), (Codes{"A", "B", "C", "D"})) << "the empty slot is passed over";
    Modules.statusGame = StatusGame::play;
    Modules.speedGame = 1.0f;
    EXPECT_EQ(LaidCodes(75), (Codes{"E", "A", "B", "C", "D", "E"}));
    ExpectEndToEnd();

    ResetAt(1, 0);
    EXPECT_TRUE(track->listShowTerrain.empty()) << "a scene of empty slots lays nothing";
    // Status is still play, so these frames run the movement with no first tile to look at.
    Frames(5);

    // A saved scene the pool does not have starts the first normal scene afresh.
    ResetAt(7, 3, 12.0f, "B;C");
    EXPECT_EQ(track->indexScenesNow, 0);
    EXPECT_EQ(ShownCodes(), (Codes{"A", "B", "C", "D"}));
    EXPECT_FLOAT_EQ(Z(track->listShowTerrain[0]), 0.0f);
}

} // namespace
} // namespace zarnivo
