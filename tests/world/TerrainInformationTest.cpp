/*
 * Checks how a tile gathers its contents and puts them back for its next pass. GetStart fills a
 * list of displays and a list of insteads, each with the local places found at that moment, so the
 * contents must be in place before it is called. Restart then restores those places, hides the
 * insteads and switches the displays on: with false all within the call, with true a few items per
 * tick while startReset stays set. Both forms hide the insteads first, since a display may choose
 * one of them.
 */
#include "world/TerrainInformation.h"

#include "core/Modules.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "world/BarrierController.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zarnivo {
namespace {

class TerrainInformationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Modules.reset();
        Modules.gameGuide = "NO";
        Modules.statusGame = StatusGame::play;
        Random::Shared().Seed(3);
        tile = scene.CreateObject("Tile");
        info = tile->AddComponent<TerrainInformation>();
        scene.Tick(0.02f); // started, so its frame step runs
    }
    void TearDown() override { Modules.reset(); }

    GameObject* Child(GameObject* parent, const std::string& name, float z = 0.0f) {
        GameObject* g = scene.CreateObject(name, parent);
        g->transform().SetLocalPosition({0.0f, 0.0f, z});
        return g;
    }

    // A tile with `insteads` alternatives (shown) and `displays` contents (hidden).
    void Fill(int insteads, int displays) {
        info->containInsteads = Child(tile, "Insteads");
        info->containDisplays = Child(tile, "Displays");
        for (int i = 0; i < insteads; ++i) Child(info->containInsteads.get(), "i" + std::to_string(i));
        for (int d = 0; d < displays; ++d)
            Child(info->containDisplays.get(), "d" + std::to_string(d))->SetActive(false);
        info->GetStart();
    }

    static int CountActive(const std::vector<Ref<GameObject>>& list) {
        int n = 0;
        for (const auto& g : list) n += g->activeSelf() ? 1 : 0;
        return n;
    }

    static std::vector<std::string> Names(const std::vector<Ref<GameObject>>& list) {
        std::vector<std::string> out;
        for (const auto& g : list) out.push_back(g->name);
        return out;
    }

    Scene scene;
    GameObject* tile = nullptr;
    TerrainInformation* info = nullptr;
};

TEST_F(TerrainInformationTest, CollectsContentsInOrderWithTheirPlaces) {
    info->containDisplays = Child(tile, "Displays");
    Child(info->containDisplays.get(), "cd0", 1);
    Child(info->containDisplays.get(), "cd1", 2);
    info->containInsteads = Child(tile, "Insteads");
    Child(info->containInsteads.get(), "ci0", 3);
    // Coin containers have one level more: the groups g0 and g1 are opened and only the coins
    // inside are listed.
    info->coinDisplays = Child(tile, "Coins");
    GameObject* g0 = Child(info->coinDisplays.get(), "g0");
    Child(g0, "c0", 4);
    Child(g0, "c1", 5);
    Child(Child(info->coinDisplays.get(), "g1"), "c2", 6);
    info->coinInsteads = Child(tile, "CoinsOther");
    Child(Child(info->coinInsteads.get(), "h0"), "k0", 7);
    // The object with a barrier component is taken whole, while the plain bundle is opened. So the
    // bundle's own 99 appears nowhere, and b0 and b1 keep 9 and 10, their places relative to it.
    GameObject* barrier = Child(tile, "barrier", 8);
    barrier->AddComponent<BarrierController>();
    GameObject* bundle = Child(tile, "bundle", 99);
    Child(bundle, "b0", 9);
    Child(bundle, "b1", 10);
    info->listObjectChilds = {barrier, bundle};

    info->GetStart();
    // Displays come container first, then coins group by group, then listObjectChilds, and each
    // place has the same index as its object.
    EXPECT_EQ(Names(info->listDisplays),
              (std::vector<std::string>{"cd0", "cd1", "c0", "c1", "c2", "barrier", "b0", "b1"}));
    EXPECT_EQ(Names(info->listInsteads), (std::vector<std::string>{"ci0", "k0"}));
    const std::vector<float> displayZ = {1, 2, 4, 5, 6, 8, 9, 10};
    ASSERT_EQ(info->listOriginPointDisplays.size(), displayZ.size());
    for (std::size_t i = 0; i < displayZ.size(); ++i)
        EXPECT_EQ(info->listOriginPointDisplays[i].z, displayZ[i]);
    ASSERT_EQ(info->listOriginPointInsteads.size(), 2u);
    EXPECT_EQ(info->listOriginPointInsteads[0].z, 3);
    EXPECT_EQ(info->listOriginPointInsteads[1].z, 7);
}

TEST_F(TerrainInformationTest, StagedResetSpendsTheFramesItShould) {
    // A staged reset costs one step for each instead, one for the switch to the displays, one for
    // each display and one to find the end. For 25 and 40 that is 67 steps, so seven frames at ten
    // each; for 4 and 6 at two each it is 12 steps, so six frames.
    const struct {
        int insteads, displays, perFrame;
        int displaysAfterFirstFrame;
        int frames; // until the reset is finished
    } cases[] = {
        {25, 40, 10, 0, 7}, // 25 insteads, the switch, 40 displays, then the end
        {0, 40, 10, 9, 5},  // the switch uses one of the first frame's ten
        {0, 9, 10, 9, 2},   // all nine in the first frame; the end is found in the next
        {3, 0, 10, 0, 1},   {4, 6, 2, 0, 6},
    };
    for (const auto& c : cases) {
        // Walks a copy, because destroying a child takes it out of the tile's own list.
        for (GameObject* child : std::vector<GameObject*>(tile->children())) scene.DestroyImmediate(child);
        // These still refer to the destroyed objects of the row before, which the counts below
        // would reach for.
        info->listDisplays.clear();
        info->listInsteads.clear();
        info->handelPerTime = c.perFrame;
        Fill(c.insteads, c.displays);
        info->Restart(true);
        EXPECT_TRUE(info->startReset);
        int frames = 0;
        while (info->startReset && frames < 100) {
            scene.Tick(0.02f);
            ++frames;
            if (frames == 1) {
                EXPECT_EQ(CountActive(info->listDisplays), c.displaysAfterFirstFrame) << c.insteads;
            }
        }
        EXPECT_EQ(frames, c.frames) << c.insteads << " insteads, " << c.displays << " displays";
        EXPECT_EQ(CountActive(info->listDisplays), c.displays);
        EXPECT_EQ(CountActive(info->listInsteads), 0);
        EXPECT_EQ(info->runReset, 0);
        EXPECT_EQ(info->typeReset, 0);
    }
}

TEST_F(TerrainInformationTest, ResetPutsContentBackAndLetsEachDisplayChooseAgain) {
    info->containInsteads = Child(tile, "Insteads");
    GameObject* other = Child(info->containInsteads.get(), "carOther", 12);
    info->containDisplays = Child(tile, "Displays");
    GameObject* car = Child(info->containDisplays.get(), "car", 30);
    auto* barrier = car->AddComponent<BarrierController>();
    barrier->objectOther = other;
    info->GetStart();

    const struct {
        bool handleSafe;
        int percentShow; // of the second pass
        bool carShown;
    } cases[] = {{false, 100, true}, {false, 0, false}, {true, 100, true}, {true, 0, false}};
    for (const auto& c : cases) {
        // First pass: the car hands over to its alternative, then drives off.
        barrier->percentShow = 0;
        // The immediate form is used so that the hand-over is complete when the next lines look at
        // it.
        info->Restart(false);
        ASSERT_TRUE(other->activeSelf());
        ASSERT_FALSE(car->activeSelf());
        // Neither spot matches the 30 and 12 recorded by GetStart, so the places checked below can
        // only come from the reset.
        car->transform().SetLocalPosition({5.0f, 0.0f, -70.0f});
        other->transform().SetLocalPosition({0.0f, 2.0f, 0.0f});

        barrier->percentShow = c.percentShow;
        // Cleared by hand, so that a set flag afterwards proves a fresh set-up and is not left
        // over from an earlier pass.
        barrier->startNow = false;
        info->Restart(c.handleSafe);
        for (int i = 0; i < 3; ++i) scene.Tick(0.02f);
        EXPECT_FALSE(info->startReset);
        EXPECT_EQ(car->activeSelf(), c.carShown) << "safe " << c.handleSafe << " show " << c.percentShow;
        EXPECT_EQ(other->activeSelf(), !c.carShown) << "hidden first, so the car's new choice stands";
        EXPECT_EQ(car->transform().localPosition(), glm::vec3(0.0f, 0.0f, 30.0f));
        EXPECT_EQ(other->transform().localPosition(), glm::vec3(0.0f, 0.0f, 12.0f));
        if (c.carShown) {
            EXPECT_TRUE(barrier->startNow) << "the car was set up for the pass";
        }
    }
}

// A gate the hero passed is taken off its tile and destroyed; the tile's next passes go on
// with what is left instead of reaching for the gone object.
TEST_F(TerrainInformationTest, AGoneDisplayIsSkippedOnTheNextPasses) {
    Fill(1, 3);
    // The middle one goes, so a neighbour is left on each side. Its slot stays in the list, which
    // is why index 2 below still finds the last display.
    GameObject* gate = info->listDisplays[1].get();
    gate->SetParent(nullptr, true);
    scene.DestroyImmediate(gate);
    for (const bool handleSafe : {false, true}) {
        info->Restart(handleSafe);
        for (int i = 0; i < 6; ++i) scene.Tick(0.02f);
        EXPECT_FALSE(info->startReset);
        EXPECT_TRUE(info->listDisplays[0]->activeSelf());
        EXPECT_TRUE(info->listDisplays[2]->activeSelf());
        EXPECT_FALSE(info->listInsteads[0]->activeSelf());
    }
}

TEST_F(TerrainInformationTest, TwoSidedSceneryFollowsTheEffectLevel) {
    GameObject* twoSide = Child(tile, "TwoSide");
    info->objectTwoSide = twoSide;
    info->GetStart();
    // Each row reverses the state left by the one before, across both forms too, so a reset that
    // ignored the level would fail.
    const struct {
        int level;
        bool shown;
    } cases[] = {{2, false}, {0, true}, {2, false}, {1, true}};
    for (bool handleSafe : {false, true})
        for (const auto& c : cases) {
            Modules.reducedEffect = c.level;
            info->Restart(handleSafe);
            // No tick comes first: even the staged form sets the scenery within the call.
            EXPECT_EQ(twoSide->activeSelf(), c.shown) << "level " << c.level << " safe " << handleSafe;
        }
}

} // namespace
} // namespace zarnivo
