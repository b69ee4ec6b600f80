// The coin magnets of the power-up models: which coins each kind takes, and the flight of
// a pulled coin to its magnet.

#include "hero/MagnetController.h"
#include "hero/MoveToMagnet.h"
#include "hero/PowerUpFixture.h"

#include <gtest/gtest.h>

namespace zarnivo::hero_test {

// A coin of the track: its volume, a shown first child, and the tile it rides on.
class MagnetTest : public PowerUpTest {
protected:
    // The tile stays reachable as coin->parent() until a magnet takes the coin, so a test can
    // check that a used coin comes back to the same tile.
    GameObject* Coin(const glm::vec3& at) {
        GameObject* tile = scene_->CreateObject("Tile");
        GameObject* coin = Box("Coin", at, {1, 1, 1}, "Default", true);
        coin->SetParent(tile, true);
        coin->AddComponent<ItemInformation>()->typeItem = TypeItems::coin;
        scene_->CreateObject("Mesh", coin);
        return coin;
    }
    // Callers run Scan themselves, so the pull starts at a moment the test knows.
    MagnetController* Magnet(TypeMagnet kind, const glm::vec3& at) {
        GameObject* g = scene_->CreateObject("Magnet");
        g->transform().SetLocalPosition(at);
        auto* m = g->AddComponent<MagnetController>();
        m->typeMagnet = kind;
        m->speedMove = 1.0f;
        m->radiusEnd = 0.5f;
        return m;
    }
};

// The verdict is read straight after Scan, with no step in between: a coin that was taken already
// carries a MoveToMagnet.
TEST_F(MagnetTest, SneakerAndBoardMagnetsTakeOnlyCoinsPassedInTheLane) {
    struct Case {
        TypeMagnet kind;
        glm::vec3 offset; // from the hero
        bool pulled;
    };
    // A negative z lies behind the hero. For the sneaker kind 0.4 to the side is still taken and 1
    // is not; a coin above him (y 1) or ahead of him (z 2) is refused too. The plain magnet takes
    // one 5 aside, 3 up and 4 ahead.
    const Case cases[] = {
        {TypeMagnet::magnet, {5, 3, 4}, true},         {TypeMagnet::sneaker, {0, -1, -2}, true},
        {TypeMagnet::sneaker, {0.4f, -1, -2}, true},   {TypeMagnet::sneaker, {1, -1, -2}, false},
        {TypeMagnet::sneaker, {0, 1, -2}, false},      {TypeMagnet::sneaker, {0, -1, 2}, false},
        {TypeMagnet::hoverboard, {0, -1, -2}, true},   {TypeMagnet::hoverboard, {0, -1, 3}, false},
        {TypeMagnet::hoverboard, {-5, -1, -2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << EnumNames<TypeMagnet>::Get().names[static_cast<std::size_t>(c.kind)] << " at "
                     << c.offset.x << "," << c.offset.y << "," << c.offset.z);
        // Equip adds to the scene and hero that Fresh leaves, so it comes second; heroAt is read
        // after both because Equip runs a step of its own.
        Fresh();
        Equip();
        const glm::vec3 heroAt = Position();
        GameObject* coin = Coin(heroAt + c.offset);
        Magnet(c.kind, heroAt)->Scan();
        EXPECT_EQ(coin->GetComponent<MoveToMagnet>() != nullptr, c.pulled);
    }
}

// The sneaker kind works with the sneakers on and the magnet off, the hoverboard kind in the one
// case where both flags are off.
TEST_F(MagnetTest, SneakerMagnetRestsWhileTheCoinMagnetRuns) {
    struct Case {
        TypeMagnet kind;
        bool magnet, sneakers, working;
    };
    for (const Case& c :
         {Case{TypeMagnet::sneaker, true, false, false}, Case{TypeMagnet::sneaker, false, true, true},
          Case{TypeMagnet::hoverboard, false, true, false}, Case{TypeMagnet::hoverboard, true, false, false},
          Case{TypeMagnet::hoverboard, false, false, true}, Case{TypeMagnet::magnet, true, true, true}}) {
        Modules.useMagnet = c.magnet;
        Modules.usePower = c.sneakers;
        MagnetController m;
        m.typeMagnet = c.kind;
        EXPECT_EQ(m.Working(), c.working) << static_cast<int>(c.kind) << c.magnet << c.sneakers;
    }
}

TEST_F(MagnetTest, PulledCoinFliesToTheMagnetAndIsCounted) {
    GameObject* coin = Coin({0, 1, 6});
    GameObject* tile = coin->parent();
    MagnetController* magnet = Magnet(TypeMagnet::magnet, {0, 1, 0});
    magnet->Scan();
    // Two steps of 0.02 s put the coin in flight: off its tile, so the road no longer carries it,
    // and with its collider off.
    Run(0.04f);
    EXPECT_EQ(coin->parent(), nullptr);
    EXPECT_FALSE(coin->GetComponent<BoxCollider>()->enabled());
    // A coin on its way is not taken twice.
    magnet->Scan();
    // Although Scan ran twice the count ends at 1. The coin then hangs on its old tile with the
    // collider on again, inactive.
    ASSERT_TRUE(RunUntil([&] { return !coin->activeSelf(); }, 2.0f));
    EXPECT_EQ(Modules.coinPlayer, 1);
    EXPECT_EQ(coin->parent(), tile);
    EXPECT_TRUE(coin->GetComponent<BoxCollider>()->enabled());
    // The component outlives the arrival by a moment, so one more step passes before it is looked
    // for.
    Run(0.02f);
    EXPECT_EQ(coin->GetComponent<MoveToMagnet>(), nullptr);
}

TEST_F(MagnetTest, CoinIsDroppedAtGameOver) {
    GameObject* coin = Coin({0, 1, 8});
    Magnet(TypeMagnet::magnet, {0, 1, 0})->Scan();
    Run(0.04f);
    // The coin is already flying when the game ends; it is hidden and given a parent again, but
    // not counted.
    Modules.statusGame = StatusGame::over;
    Run(0.04f);
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(Modules.coinPlayer, 0);
    EXPECT_NE(coin->parent(), nullptr);
}

} // namespace zarnivo::hero_test
