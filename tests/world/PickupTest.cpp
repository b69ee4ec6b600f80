/*
 * Follows a pickup from its set-up to its end, with the hero fixed at the origin so that an item's
 * z is its distance. CallStart decides whether the item goes live; later ticks reveal its hidden
 * parts, spin its model or switch it off once it is behind. The tests write the shared Modules
 * state, make items through the fixture, call CallStart themselves and then step the scene. Flags
 * in Modules outlast a table row, which is why the rows set the ones they depend on.
 */
#include "PickupFixture.h"
#include "engine/FrameClock.h"

#include <cmath>

namespace zarnivo {
namespace {

class PickupTest : public PickupFixture {};

// A stand-in for the magnet's follower: the reveal rule knows it by its type name.
class MoveToMagnet final : public Component {
    ZARNIVO_COMPONENT(MoveToMagnet)
};

// No tick runs here, so this covers the decision in CallStart alone. A coin that goes live must
// still have its parts hidden and checkShowItems set, because the reveal is left to a later tick.
TEST_F(PickupTest, SetUpDecidesByPhaseFlightAndDistance) {
    // The clear stretch of 30 units includes its own edge: in the menu 30 is refused and 30.5 is
    // shown. In play a coin at 5 shows. A rocket or a cable refuses a ground coin and a jumper
    // does not, and useBonus turns the refusal during bonusEffect into a show.
    const struct {
        const char* name;
        StatusGame status;
        float z;
        bool rocket, cable, jumper, bonus, high;
        bool shown;
    } cases[] = {
        {"start, 20 ahead", StatusGame::start, 20, false, false, false, false, false, false},
        {"start, 40 ahead", StatusGame::start, 40, false, false, false, false, false, true},
        {"menu, exactly at the clear stretch", StatusGame::menu, 30, false, false, false, false, false,
         false},
        {"menu, just beyond it", StatusGame::menu, 30.5f, false, false, false, false, false, true},
        {"balloon flight, near", StatusGame::flyScene, 10, false, false, false, false, false, false},
        {"leap to the bonus road, near", StatusGame::bonusEffect, 10, false, false, false, false, false,
         false},
        {"on the bonus road, near", StatusGame::bonusEffect, 10, false, false, false, true, false, true},
        {"play, near", StatusGame::play, 5, false, false, false, false, false, true},
        {"pause", StatusGame::pause, 40, false, false, false, false, false, false},
        {"over", StatusGame::over, 40, false, false, false, false, false, false},
        {"stop", StatusGame::stop, 40, false, false, false, false, false, false},
        {"jetpack, ground coin", StatusGame::play, 40, true, false, false, false, false, false},
        {"hoverbike, ground coin", StatusGame::play, 40, false, true, false, false, false, false},
        {"jetpack, high coin", StatusGame::play, 40, true, false, false, false, true, true},
        {"trampoline, ground coin", StatusGame::play, 40, false, false, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Modules.statusGame = c.status;
        Modules.useRocket = c.rocket;
        Modules.useCable = c.cable;
        Modules.useJumper = c.jumper;
        Modules.useBonus = c.bonus;
        ItemInformation* coin = MakeItem(c.z, TypeItems::coin, 2);
        coin->heightItem = c.high;
        coin->CallStart();
        EXPECT_EQ(Live(coin), c.shown);
        EXPECT_EQ(coin->gameObject().activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_TRUE(coin->checkShowItems);
            for (const GameObject* part : coin->gameObject().children()) EXPECT_FALSE(part->activeSelf());
        }
    }
}

// A goal catalogue of one mission item and three letters, each a one-part model.
void FillGoalCatalogues(Scene& scene) {
    auto model = [&](const char* name) {
        GameObject* m = scene.CreateObject(name);
        scene.CreateObject("Part", m);
        m->SetActive(false);
        return Ref<GameObject>(m);
    };
    Modules.listMissions = {{"icon-key", model("ModelKey")}};
    Modules.listChallenge = {{"Z", model("ModelZ")}, {"A", model("ModelA")}, {"R", model("ModelR")}};
    Modules.indexItemMissions = 0;
}

TEST_F(PickupTest, GuideAndMissingGoalsKeepPickupsHidden) {
    FillGoalCatalogues(scene);
    // The items stand at 40 in play with no flight, so only the guide or the goal strings can hide
    // them. The two refused tokens have the other goal's string filled, which must not help them.
    const struct {
        const char* name;
        TypeItems type;
        const char* guide;
        const char* missions;
        const char* challenge;
        bool shown;
    } cases[] = {
        {"coin in the guide", TypeItems::coin, "YES", "", "", false},
        {"magnet in the guide", TypeItems::magnet, "YES", "", "", false},
        {"mission token, no mission", TypeItems::missions, "NO", "", "x", false},
        {"mission token, mission on", TypeItems::missions, "NO", "m", "", true},
        {"challenge token, no challenge", TypeItems::challenge, "NO", "m", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Modules.gameGuide = c.guide;
        Modules.dataMissionsUse = c.missions;
        Modules.dataChallengeUse = c.challenge;
        ItemInformation* item = MakeItem(40, c.type);
        item->CallStart();
        EXPECT_EQ(Live(item), c.shown);
    }
}

TEST_F(PickupTest, ChallengeTokenStandsForTheNextTextToCollect) {
    FillGoalCatalogues(scene);
    Modules.dataChallengeUse = "challenge";
    Modules.listTextRequire = {"Z", "A", "R"};
    Modules.listTextColect = {"Z"};
    ItemInformation* token = MakeItem(40, TypeItems::challenge);
    token->CallStart();
    EXPECT_TRUE(Live(token));
    EXPECT_EQ(token->valueText, "A");
    EXPECT_EQ(token->indexText, 1);
    // It wears a copy of the letter's model, switched on, in place of any older one.
    GameObject* worn = token->meshShow.get();
    ASSERT_NE(worn, nullptr);
    // A pointer unlike the catalogue's, together with the one child below, means a full copy: the
    // catalogue keeps its model for later tokens.
    EXPECT_NE(worn, Modules.listChallenge[1].model.get());
    EXPECT_EQ(worn->parent(), &token->gameObject());
    EXPECT_TRUE(worn->activeSelf());
    EXPECT_EQ(worn->childCount(), 1);

    // A letter the catalogue has no model for is never shown.
    Modules.listTextRequire = {"Z", "Q"};
    ItemInformation* unknown = MakeItem(40, TypeItems::challenge);
    unknown->CallStart();
    EXPECT_FALSE(unknown->gameObject().activeSelf());
    Modules.listTextRequire = {"Z", "A", "R"};

    // Everything collected: nothing left for a token to stand for.
    Modules.listTextColect = {"Z", "A", "R"};
    ItemInformation* spare = MakeItem(40, TypeItems::challenge);
    spare->CallStart();
    EXPECT_FALSE(spare->gameObject().activeSelf());
}

// The hand-over must start what it switches on, so the barrier and the pickups are checked for
// startNow and not just for being active. In a group this goes for each pickup inside, while the
// prop only has to be switched on.
TEST_F(PickupTest, PickupThatDoesNotShowHandsOverToItsAlternative) {
    // The three kinds of alternative: an obstacle, a pickup, a plain group of pickups.
    BarrierController* barrier = MakeBarrier(40, 2);
    ItemInformation* single = MakeItem(40, TypeItems::key);
    GameObject* group = scene.CreateObject("Group");
    ItemInformation* a = MakeItem(40, TypeItems::coin, 1, group);
    ItemInformation* b = MakeItem(42, TypeItems::coin, 1, group);
    GameObject* prop = scene.CreateObject("Prop", group);
    for (GameObject* g :
         {&barrier->gameObject(), &single->gameObject(), group, &a->gameObject(), &b->gameObject(), prop})
        g->SetActive(false);

    for (GameObject* other : {&barrier->gameObject(), &single->gameObject(), group}) {
        SCOPED_TRACE(other->name);
        // Twenty draws guard against a percentShow of 0 slipping through by chance. From the
        // second pass on the alternative is already active, and a repeated hand-over must leave it
        // so.
        for (int pass = 0; pass < 20; ++pass) {
            ItemInformation* item = MakeItem(40, TypeItems::magnet);
            item->percentShow = 0;
            item->objectOther = other;
            item->CallStart();
            EXPECT_FALSE(item->gameObject().activeSelf()) << "percentShow 0 never shows";
            EXPECT_TRUE(other->activeSelf());
        }
    }
    EXPECT_TRUE(barrier->startNow);
    EXPECT_TRUE(Live(single));
    EXPECT_TRUE(Live(a));
    EXPECT_TRUE(Live(b));
    EXPECT_TRUE(prop->activeSelf());

    // A pickup that shows leaves its alternative alone.
    GameObject* unused = scene.CreateObject("Unused");
    unused->SetActive(false);
    ItemInformation* shown = MakeItem(40, TypeItems::magnet);
    shown->objectOther = unused;
    shown->CallStart();
    EXPECT_TRUE(Live(shown));
    EXPECT_FALSE(unused->activeSelf());
}

TEST_F(PickupTest, CoinRevealsWithinRangeAheadOfTheHero) {
    // The window is open at the hero and closed at the far end: 0.5 and 50.0 reveal, 0.0 and 50.5
    // do not. A coin that misses it keeps checkShowItems set, even at -3 where it is already
    // behind.
    const struct {
        float z;
        bool revealed;
    } cases[] = {{50.5f, false}, {50.0f, true}, {25.0f, true}, {0.5f, true}, {0.0f, false}, {-3.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.z);
        ItemInformation* coin = MakeItem(c.z, TypeItems::coin, 2);
        coin->CallStart();
        Step();
        EXPECT_EQ(PartsShown(coin), c.revealed);
        EXPECT_EQ(coin->checkShowItems, !c.revealed);
    }
}

TEST_F(PickupTest, RevealWaitsForTheRightKindOfFlight) {
    const struct {
        const char* name;
        bool high, rocket, jumper;
        bool revealed;
    } cases[] = {
        {"ground coin, jetpack", false, true, false, false},
        {"ground coin, trampoline", false, false, true, true},
        {"ground coin, on foot", false, false, false, true},
        {"high coin, on foot", true, false, false, false},
        {"high coin, trampoline", true, false, true, true},
        {"high coin, jetpack", true, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both flights are off while CallStart runs, since a rocket there would refuse the ground
        // coin outright. Turning them on afterwards leaves the reveal rule as the only thing under
        // test.
        Modules.useRocket = false;
        Modules.useJumper = false;
        ItemInformation* coin = MakeItem(40, TypeItems::coin, 1);
        coin->heightItem = c.high;
        coin->CallStart();
        Modules.useRocket = c.rocket;
        Modules.useJumper = c.jumper;
        Step();
        EXPECT_EQ(PartsShown(coin), c.revealed);
    }
}

// The reveal is postponed and not dropped: the coin waits at 20, inside the reveal window, through
// five steps and appears in the first step after the flag clears.
TEST_F(PickupTest, GroundCoinNearDuringJetpackAppearsAfterLanding) {
    ItemInformation* coin = MakeItem(20, TypeItems::coin, 1);
    coin->CallStart();
    Modules.useRocket = true;
    Step(5);
    EXPECT_FALSE(PartsShown(coin));
    Modules.useRocket = false;
    Step();
    EXPECT_TRUE(PartsShown(coin));
}

// The follower is added after CallStart, so the coin is live and in range and would be revealed by
// this very step. With the follower on it, parts and checkShowItems both stay untouched.
TEST_F(PickupTest, CoinPulledByTheMagnetIsLeftAsItIs) {
    ItemInformation* coin = MakeItem(20, TypeItems::coin, 1);
    coin->CallStart();
    coin->gameObject().AddComponent<MoveToMagnet>();
    Step();
    EXPECT_FALSE(PartsShown(coin));
    EXPECT_TRUE(coin->checkShowItems);
}

TEST_F(PickupTest, PickupBehindTheHeroSwitchesOffOnlyInPlay) {
    // The limit of 10 behind counts as passed: -9.9 stays and -10.0 goes. The last row is far
    // behind yet stays, because the status is over.
    const struct {
        StatusGame status;
        float z;
        bool stays;
    } cases[] = {{StatusGame::play, -9.9f, true},
                 {StatusGame::play, -10.0f, false},
                 {StatusGame::play, -30.0f, false},
                 {StatusGame::over, -30.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.z);
        // CallStart refuses items when the status is over, so the item is set up in play and the
        // row's status comes in just before the step.
        Modules.statusGame = StatusGame::play;
        ItemInformation* item = MakeItem(c.z, TypeItems::key);
        item->CallStart();
        Modules.statusGame = c.status;
        Step();
        EXPECT_EQ(item->gameObject().activeSelf(), c.stays);
    }
}

// The pool holds a single sparkle, so level 0 can only pass if level 1's sparkle came back.
TEST_F(PickupTest, RevealSparklesOnlyAtHighOrMediumEffects) {
    HighItemsController* spawner = MakeSpawner();
    GameObject* sparkles = scene.CreateObject("ParCoins", &spawner->gameObject());
    GameObject* sparkle = scene.CreateObject("Sparkle", sparkles);
    sparkle->SetActive(false);
    spawner->listParCoins = {sparkle};
    spawner->timeEffect = 0.1f;

    for (int level : {2, 1, 0}) {
        SCOPED_TRACE(level);
        Modules.reducedEffect = level;
        ItemInformation* coin = MakeItem(20, TypeItems::coin, 1);
        coin->CallStart();
        Step();
        ASSERT_TRUE(PartsShown(coin));
        // A higher reducedEffect means fewer effects: 2 gives no sparkle, 1 and 0 hang it on the
        // coin, which is revealed either way.
        EXPECT_EQ(sparkle->activeSelf(), level < 2);
        EXPECT_EQ(sparkle->parent() == &coin->gameObject(), level < 2);
        Step(6); // past its time: off and back in the pool, free for the next coin
        EXPECT_FALSE(sparkle->activeSelf());
        EXPECT_EQ(sparkle->parent(), sparkles);
    }
}

TEST_F(PickupTest, TokenModelSpinsAndResetsWhenTaken) {
    ItemInformation* token = MakeItem(40, TypeItems::key);
    token->meshShow = scene.CreateObject("Model", &token->gameObject());
    token->speedRotate = 50.0f;
    token->CallStart();
    Step(10);
    const float y = token->meshShow->transform().localEulerAngles().y;
    // Degrees per second times time: 50 over 10 steps of 0.02 is 10 degrees.
    EXPECT_NEAR(y, 50.0f * 10 * kStep, 1e-3f);

    token->ResetItem();
    EXPECT_FALSE(token->startNow);
    EXPECT_EQ(token->meshShow->transform().localEulerAngles(), glm::vec3(0.0f));
    // The steps after the reset prove that the spin has ended; a token still live would have
    // turned 5 degrees by now.
    Step(5);
    EXPECT_EQ(token->meshShow->transform().localEulerAngles(), glm::vec3(0.0f)) << "not live: no spin";
}

} // namespace
} // namespace zarnivo
