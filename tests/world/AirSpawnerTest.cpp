/*
 * Checks how coins and items are laid in the air while a flight flag in Modules is set. The
 * fixture gives the spawner pools of switched-off objects, and the spawner takes free ones and
 * hangs them on the newest tile, 50 units ahead. A test moves that tile towards the hero and then
 * runs a physics step, so laid coins travel with it and open the gap for the next. Several tests
 * write the spawner's lane and run counters directly to reach a given point in a run without
 * waiting for chance.
 */
#include "PickupFixture.h"
#include "world/TerrainController.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace zarnivo {
namespace {

// The spawner with a pool of air coins, on a track of two shown tiles. The track
// controller only tells which tile is newest; the test moves that tile itself, five units
// (one coin spacing) per step, so every step lays one coin.
class AirSpawnerTest : public PickupFixture {
protected:
    void SetUp() override {
        PickupFixture::SetUp();
        spawner = MakeSpawner();
        for (int i = 0; i < 20; ++i) {
            ItemInformation* coin = MakeItem(0, TypeItems::coin, 1, &spawner->gameObject());
            coin->heightItem = true;
            // Pool objects start switched off, because an active one counts as in use and cannot
            // be laid.
            coin->gameObject().SetActive(false);
            spawner->listCoins.emplace_back(&coin->gameObject());
        }
        GameObject* camera = scene.CreateObject("MainCamera");
        auto* terrain = camera->AddComponent<TerrainController>();
        terrain->SetEnabled(false); // the test drives the track
        oldTile = scene.CreateObject("TileOld");
        newTile = scene.CreateObject("TileNew");
        // The newest tile stands last in the list; laid coins become its children.
        terrain->listShowTerrain = {oldTile, newTile};
    }

    ItemInformation* AddAirItem(TypeItems type) {
        ItemInformation* item = MakeItem(0, type, 1, &spawner->gameObject());
        item->heightItem = true;
        item->gameObject().SetActive(false);
        spawner->listItems.emplace_back(&item->gameObject());
        return item;
    }

    // One physics step of flight; returns the coin laid in it, if any.
    GameObject* Fly() {
        const GameObject* before = Last();
        // A new coin shows either as a different last coin or as a changed run counter. The
        // counter also catches a step in which the last coin's index stays the same.
        const int runBefore = spawner->runCoinLane;
        newTile->transform().Translate({0.0f, 0.0f, -spawner->distance});
        Step();
        GameObject* last = Last();
        return last != before || spawner->runCoinLane != runBefore ? last : nullptr;
    }
    GameObject* Last() const { return spawner->listCoins[spawner->oldIndexCoins].get(); }

    std::vector<GameObject*> ActiveItems() const {
        std::vector<GameObject*> out;
        for (const auto& item : spawner->listItems)
            if (item->activeInHierarchy()) out.push_back(item.get());
        return out;
    }

    // Switching the items off makes them free candidates again and keeps one round's items out of
    // the next round's count.
    void ClearItems() {
        for (const auto& item : spawner->listItems) item->SetActive(false);
    }

    // Flies until the current lane run has laid its middle coin (the eighth).
    void FlyToMiddleCoin() {
        // The limit of 40 steps ends the loop even if the run never reaches its eighth coin.
        for (int i = 0; i < 40 && spawner->runCoinLane != 8; ++i) Fly();
        ASSERT_EQ(spawner->runCoinLane, 8);
    }

    HighItemsController* spawner = nullptr;
    GameObject* oldTile = nullptr;
    GameObject* newTile = nullptr;
};

TEST_F(AirSpawnerTest, IdleOnFootFirstCoinWithAFlightClearedOnLanding) {
    Step(3);
    EXPECT_TRUE(spawner->lockAllItem);
    EXPECT_FALSE(Last()->activeSelf());

    Modules.useRocket = true;
    Step();
    EXPECT_FALSE(spawner->lockAllItem);
    GameObject* first = Last();
    ASSERT_TRUE(first->activeInHierarchy());
    // The first coin lies in the middle lane (x 0), at flight height 27 and 50 units ahead.
    EXPECT_EQ(first->transform().position(), glm::vec3(0.0f, 27.0f, 50.0f));
    EXPECT_EQ(first->parent(), newTile) << "carried by the newest tile";
    EXPECT_EQ(spawner->runCoinLane, 1);
    // A run's length is drawn from 15 to 29 coins.
    EXPECT_GE(spawner->totalCoinLane, 15);
    EXPECT_LT(spawner->totalCoinLane, 30);

    for (int i = 0; i < 5; ++i) Fly();
    ItemInformation* magnet = AddAirItem(TypeItems::magnet);
    // The magnet is switched on by hand, so that landing has an item to clear as well as the
    // coins.
    magnet->gameObject().SetActive(true);
    Modules.useRocket = false;
    Step();
    EXPECT_TRUE(spawner->lockAllItem);
    for (const auto& coin : spawner->listCoins) EXPECT_FALSE(coin->activeSelf());
    EXPECT_FALSE(magnet->gameObject().activeSelf());
}

TEST_F(AirSpawnerTest, NextCoinWaitsForTheSpacingAndForAFreeCoin) {
    Modules.useJumper = true;
    Step();
    GameObject* first = Last();
    // The coin is a child of the tile and moves with it: 50 - 4.9 = 45.1, still short of a full
    // spacing. The further 0.1 brings it to 45, and the next coin goes down at 50.
    newTile->transform().Translate({0.0f, 0.0f, -4.9f});
    Step();
    EXPECT_EQ(Last(), first) << "45.1 ahead: not yet";
    newTile->transform().Translate({0.0f, 0.0f, -0.1f});
    Step();
    EXPECT_NE(Last(), first);
    EXPECT_FLOAT_EQ(Last()->transform().position().z, 50.0f);

    // With every coin in the air the spawner just waits.
    spawner->listCoins.resize(2);
    // An unchanged run counter after three full spacings shows that no coin was laid and the run
    // did not advance.
    const int run = spawner->runCoinLane;
    for (int i = 0; i < 3; ++i) Fly();
    EXPECT_EQ(spawner->runCoinLane, run);
}

TEST_F(AirSpawnerTest, FirstCoinAfterALaneChangeSitsHalfway) {
    const struct {
        int oldLane, indexLane;
        float x;
    } cases[] = {{0, 1, 2.5f}, {0, -1, -2.5f}, {1, 0, 2.5f}, {-1, 0, -2.5f}, {1, 1, 5.0f}, {0, 0, 0.0f}};
    // Lanes are 5 units apart, so the coin at a change sits at 5 * (oldLane + indexLane) / 2: from
    // 0 to 1 gives 2.5, and from 1 to 1 gives 5.
    Modules.useRocket = true;
    Step();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.oldLane << " -> " << c.indexLane);
        spawner->oldLane = c.oldLane;
        spawner->indexLane = c.indexLane;
        // A long run keeps the spawner from picking a new lane of its own while the case is being
        // checked.
        spawner->totalCoinLane = 100;
        GameObject* coin = Fly();
        ASSERT_NE(coin, nullptr);
        EXPECT_FLOAT_EQ(coin->transform().position().x, c.x);
        EXPECT_EQ(spawner->oldLane, c.indexLane);
        // The coin at the change has already brought oldLane up to indexLane, so the one after it
        // lies fully in the new lane.
        EXPECT_FLOAT_EQ(Fly()->transform().position().x, 5.0f * static_cast<float>(c.indexLane));
    }
}

TEST_F(AirSpawnerTest, LaneRunsAlternateBetweenTheMiddleAndASide) {
    Modules.useRocket = true;
    std::vector<float> xs;
    for (int i = 0; i < 600; ++i)
        if (GameObject* coin = Fly()) xs.push_back(coin->transform().position().x);

    // Cut the line into runs: each later run begins with its halfway coin.
    struct Run {
        float halfway;
        float lane;
        int coins;
    };
    // The first run has no halfway coin. It takes its lane from the first coin but starts at zero,
    // since the loop below counts that coin too.
    std::vector<Run> runs{{0.0f, xs[0], 0}};
    for (float x : xs) {
        Run& r = runs.back();
        if (x == r.lane) {
            ++r.coins;
        } else if (r.coins > 0 && std::fabs(x) == 2.5f) {
            // The lane is not known until the coin after the halfway one. NAN equals nothing, so
            // that coin fails the first test and, not being at 2.5, reaches the isnan branch,
            // which fills the lane in.
            runs.push_back({x, NAN, 1});
        } else if (std::isnan(r.lane)) {
            r.lane = x;
            ++r.coins;
        } else {
            FAIL() << "coin at x " << x << " in a run on x " << r.lane;
        }
    }
    ASSERT_GT(runs.size(), 10u);
    EXPECT_EQ(runs[0].lane, 0.0f);
    EXPECT_GE(runs[0].coins, 15);
    EXPECT_LE(runs[0].coins, 29);
    std::set<float> sides;
    // The last run is left out because the 600 steps may have cut it short; the first was checked
    // above.
    for (std::size_t i = 1; i + 1 < runs.size(); ++i) {
        SCOPED_TRACE(i);
        const float from = runs[i - 1].lane, to = runs[i].lane;
        if (from == 0.0f) {
            EXPECT_TRUE(to == 5.0f || to == -5.0f) << "a middle run goes to a side";
            EXPECT_FLOAT_EQ(runs[i].halfway, 0.5f * to);
            sides.insert(to);
        } else {
            EXPECT_EQ(to, 0.0f) << "a side run always comes back to the middle";
            EXPECT_FLOAT_EQ(runs[i].halfway, 0.5f * from);
        }
        // The new run counts from 1 at the change, so it lays one coin fewer than its length.
        EXPECT_GE(runs[i].coins, 14);
        // A length of 15 gives 14 coins and a length of 29 gives 28, with the halfway coin counted
        // in.
        EXPECT_LE(runs[i].coins, 28);
    }
    EXPECT_EQ(sides.size(), 2u) << "both sides get runs";
}

TEST_F(AirSpawnerTest, TrampolineAlwaysGetsTwoItemsBesideTheMiddleCoin) {
    ItemInformation* jetpack = AddAirItem(TypeItems::jetpack);
    ItemInformation* bike = AddAirItem(TypeItems::hoverbike);
    // At 0 percent no items come by chance, so the two found here are owed to the trampoline
    // alone.
    spawner->percentItems = 0;
    Modules.useJumper = true;
    FlyToMiddleCoin();
    std::vector<float> xs;
    for (GameObject* item : ActiveItems()) {
        EXPECT_FLOAT_EQ(item->transform().position().y, 27.0f);
        EXPECT_FLOAT_EQ(item->transform().position().z, 50.0f);
        EXPECT_EQ(item->parent(), newTile);
        xs.push_back(item->transform().position().x);
    }
    // Which item gets which side is not fixed, so the positions are sorted before they are
    // compared.
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{-5.0f, 5.0f})) << "the two lanes beside the middle run";
    EXPECT_TRUE(Live(jetpack));
    EXPECT_TRUE(Live(bike));
}

TEST_F(AirSpawnerTest, ItemsNeedEnoughFreeCandidates) {
    AddAirItem(TypeItems::magnet);
    Modules.useJumper = true; // two items, one candidate
    // One candidate for two places leaves both empty; the single magnet is not laid on its own.
    FlyToMiddleCoin();
    EXPECT_TRUE(ActiveItems().empty());
}

TEST_F(AirSpawnerTest, JetpackItemsOnlyOutsideAFlightAndOnTheOtherLanes) {
    AddAirItem(TypeItems::jetpack);
    AddAirItem(TypeItems::hoverbike);
    AddAirItem(TypeItems::magnet);
    AddAirItem(TypeItems::key);
    spawner->percentItems = 100;
    // In a jetpack flight the jetpack and the hoverbike are ruled out, which leaves the magnet and
    // the key as candidates.
    Modules.useRocket = true;
    const struct {
        int lane;
        std::set<float> allowed;
    } cases[] = {{0, {-5.0f, 5.0f}}, {1, {0.0f, -5.0f}}, {-1, {0.0f, 5.0f}}};
    Step(); // the line has begun
    std::set<std::size_t> counts;
    for (int round = 0; round < 8; ++round) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.lane);
            ClearItems();
            // Equal lanes mean no change is under way, so the coin lies in the lane itself. With
            // the counter at 7, the next coin is the eighth, the one that brings items.
            spawner->indexLane = spawner->oldLane = c.lane;
            spawner->runCoinLane = 7;
            spawner->totalCoinLane = 100;
            ASSERT_NE(Fly(), nullptr);
            const std::vector<GameObject*> items = ActiveItems();
            counts.insert(items.size());
            std::set<float> xs;
            for (GameObject* item : items) {
                const TypeItems type = item->GetComponent<ItemInformation>()->typeItem;
                EXPECT_TRUE(type == TypeItems::magnet || type == TypeItems::key)
                    << "no second flight from the air";
                xs.insert(item->transform().position().x);
            }
            EXPECT_EQ(xs.size(), items.size()) << "one item per lane";
            for (float x : xs) EXPECT_TRUE(c.allowed.count(x)) << x;
            if (items.size() == 1 && c.lane != 0) {
                // From a side lane both other lanes are allowed, but a lone item takes the middle.
                // From the middle lane it may go to either side.
                EXPECT_EQ(*xs.begin(), 0.0f) << "one item: the middle";
            }
        }
    }
    // The set gathers the item counts of 24 draws, 8 rounds over 3 lanes, and both counts must
    // have turned up.
    EXPECT_EQ(counts, (std::set<std::size_t>{1, 2})) << "one or two items";

    spawner->percentItems = 0;
    ClearItems();
    // The counter is put back to 7 so that the next coin is again the one that could bring items,
    // and only the percentage holds them back.
    spawner->runCoinLane = 7;
    Fly();
    EXPECT_TRUE(ActiveItems().empty());
}

} // namespace
} // namespace zarnivo
