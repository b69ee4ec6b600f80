/*
 * Checks obstacles from their set-up to their switching off, and the road piece that falls away
 * under the hero. CallStart decides from the game phase, the flight flags and the length whether
 * an obstacle shows; after that, each physics step moves it, decides once on horn and lights, and
 * hides it when far behind. The trap runs on scene ticks instead: a touch starts a dip, a
 * recovery, a wait and a drop, in that order. Modules holds the phase and flags that both the
 * tests and the obstacles read.
 */
#include "PickupFixture.h"
#include "core/GameLayers.h"
#include "engine/Layers.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "world/BarrierInformation.h"
#include "world/BonusRoadDown.h"

namespace zarnivo {
namespace {

class ObstacleTest : public PickupFixture {
protected:
    void SetUp() override {
        PickupFixture::SetUp();
        // At speed 1 a vehicle moves by exactly its speedMove in each step, which keeps the
        // distances below easy to follow.
        Modules.speedGame = 1.0f;
        player = scene.CreateObject("Sounds")->AddComponent<AudioSource>();
        // The one sound player is kept at hand, so its clip tells whether a horn was sounded.
        Modules.audioSource = {player};
    }

    // A vehicle whose near end is `nearEnd` ahead, driving at one unit per step toward
    // the hero, with its lights off and a horn.
    BarrierController* MakeVehicle(float nearEnd, float length = 4.0f, float x = 0.0f) {
        // Position is the middle of the obstacle, while ranges are given to its near end: a near
        // end at 68.5 with length 4 puts z at 70.5.
        BarrierController* v = MakeBarrier(nearEnd + 0.5f * length, length, x);
        v->speedMove = -1.0f;
        v->audioHorn = "Horn";
        v->listLights = scene.CreateObject("Lights", &v->gameObject());
        return v;
    }
    static float Z(const BarrierController* b) { return b->transform().position().z; }

    AudioSource* player = nullptr;
};

TEST_F(ObstacleTest, SetUpDecidesByPhaseFlightAndLength) {
    // The near end is z minus half the length. At start, 35 - 5 = 30 is too close and stays
    // hidden, while 35.5 - 5 = 30.5 shows. During a flight it is the length that decides: 3.0 is
    // hidden and 3.5 shows.
    const struct {
        const char* name;
        StatusGame status;
        float z, length;
        bool rocket, cable, bonus;
        const char* guide;
        bool shown;
    } cases[] = {
        {"start, near end at 30", StatusGame::start, 35, 10, false, false, false, "NO", false},
        {"start, near end at 30.5", StatusGame::start, 35.5f, 10, false, false, false, "NO", true},
        {"menu, near end at 20", StatusGame::menu, 25, 10, false, false, false, "NO", false},
        {"bonus road leap, near", StatusGame::bonusEffect, 10, 2, false, false, false, "NO", false},
        {"on the bonus road, near", StatusGame::bonusEffect, 10, 2, false, false, true, "NO", true},
        {"play, near", StatusGame::play, 10, 2, false, false, false, "NO", true},
        {"guide", StatusGame::play, 60, 2, false, false, false, "YES", false},
        {"pause", StatusGame::pause, 60, 2, false, false, false, "NO", false},
        {"over", StatusGame::over, 60, 2, false, false, false, "NO", false},
        {"stop", StatusGame::stop, 60, 2, false, false, false, "NO", false},
        {"jetpack, length 3.0", StatusGame::play, 60, 3.0f, true, false, false, "NO", false},
        {"jetpack, length 3.5", StatusGame::play, 60, 3.5f, true, false, false, "NO", true},
        {"hoverbike, length 3.0", StatusGame::play, 60, 3.0f, false, true, false, "NO", false},
        {"hoverbike, length 3.5", StatusGame::play, 60, 3.5f, false, true, false, "NO", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets the phase and all the flags, so nothing carries over from the case
        // before.
        Modules.statusGame = c.status;
        Modules.useRocket = c.rocket;
        Modules.useCable = c.cable;
        Modules.useBonus = c.bonus;
        Modules.gameGuide = c.guide;
        BarrierController* b = MakeBarrier(c.z, c.length);
        b->listLights = scene.CreateObject("Lights", &b->gameObject());
        b->statusPlay = true; // left over from the last pass
        b->CallStart();
        EXPECT_EQ(b->gameObject().activeSelf(), c.shown);
        // startNow must agree with the visible state, since an obstacle that does not show must
        // not count as started.
        EXPECT_EQ(b->startNow, c.shown);
        if (c.shown) {
            EXPECT_FALSE(b->statusPlay);
            EXPECT_FALSE(b->listLights->activeSelf());
        }
    }
}

TEST_F(ObstacleTest, ObstacleThatDoesNotShowBringsUpItsAlternative) {
    BarrierController* other = MakeBarrier(60, 2);
    GameObject* coins = scene.CreateObject("Coins");
    ItemInformation* coin = MakeItem(60, TypeItems::coin, 1, coins);
    // The alternatives begin switched off, so finding them active later proves that the hidden
    // obstacle brought them up.
    coins->SetActive(false);
    coin->gameObject().SetActive(false);
    other->gameObject().SetActive(false);

    for (GameObject* alternative : {&other->gameObject(), coins}) {
        BarrierController* b = MakeBarrier(60, 2);
        // At 0 percent the obstacle never shows, which forces the alternative.
        b->percentShow = 0;
        b->objectOther = alternative;
        b->CallStart();
        EXPECT_FALSE(b->gameObject().activeSelf());
        EXPECT_FALSE(b->startNow);
        EXPECT_TRUE(alternative->activeSelf());
    }
    // Being active is not enough: the other obstacle must also have been started, and the coin
    // inside the group must be live, not just its parent.
    EXPECT_TRUE(other->startNow);
    EXPECT_TRUE(Live(coin));
}

TEST_F(ObstacleTest, VehicleMovesOnceItsNearEndIsWithinRange) {
    Modules.speedGame = 1.5f;
    const struct {
        float nearEnd;
        StatusGame status;
        bool moves;
    } cases[] = {{101.0f, StatusGame::play, false},
                 {100.0f, StatusGame::play, true},
                 {40.0f, StatusGame::play, true},
                 {40.0f, StatusGame::over, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nearEnd);
        // Set-up happens in play so that the vehicle shows; the phase under test is set afterwards
        // and affects only the movement.
        Modules.statusGame = StatusGame::play;
        BarrierController* v = MakeVehicle(c.nearEnd);
        v->CallStart();
        Modules.statusGame = c.status;
        const float before = Z(v);
        Step();
        // The limit of 100 is inclusive. There the middle is at 102 and one step of -1 * 1.5 takes
        // it to 100.5.
        EXPECT_FLOAT_EQ(Z(v), c.moves ? before - 1.5f : before) << "speedMove times speedGame per step";
    }

    BarrierController* reset = MakeVehicle(50);
    reset->CallStart();
    reset->ResetBarrier();
    const float before = Z(reset);
    Step();
    EXPECT_FLOAT_EQ(Z(reset), before) << "a reset obstacle stands still";
}

TEST_F(ObstacleTest, ObstacleFarBehindTheHeroSwitchesOff) {
    // Off once the near end is at or below -length - rangeHireBack - farMoreHide.
    const struct {
        // With length 2 and farMoreHide 3, the limit of -15 leaves 10 for rangeHireBack. The near
        // end at -14.9 is just short of it, and -15 itself already switches off.
        float nearEnd;
        bool stays;
    } cases[] = {{-14.9f, true}, {-15.0f, false}, {-40.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nearEnd);
        BarrierController* b = MakeBarrier(c.nearEnd + 1.0f, 2.0f);
        b->farMoreHide = 3.0f;
        b->CallStart();
        Step();
        EXPECT_EQ(b->gameObject().activeSelf(), c.stays);
    }
}

TEST_F(ObstacleTest, HornAndLightsOnlyWhenTheHeroIsInLine) {
    // The vehicle drives at x 0, so the hero's position is the offset itself. Both limits are
    // exclusive: under 5 to the side, the width of one lane, and under 7 in height.
    const struct {
        float dx, dy;
        bool honks;
    } cases[] = {{0, 0, true},      {4.9f, 0, true}, {-4.9f, 0, true}, {5.0f, 0, false}, {-5.0f, 0, false},
                 {10.0f, 0, false}, {0, 6.9f, true}, {0, 7.0f, false}, {0, -7.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        // The player is shared by all cases, so a horn from an earlier vehicle must be wiped
        // first.
        player->clip.clear();
        hero->transform().SetPosition({c.dx, c.dy, 0.0f});
        BarrierController* v = MakeVehicle(68.5f); // z 70.5: reaches distancePlay 70 on its first step
        v->CallStart();
        Step();
        // statusPlay marks that the decision was taken, whatever its outcome, so it is set for
        // silent vehicles too.
        EXPECT_TRUE(v->statusPlay);
        EXPECT_EQ(v->listLights->activeSelf(), c.honks);
        EXPECT_EQ(player->clip, c.honks ? "Horn" : "");
    }
}

TEST_F(ObstacleTest, HornIsDecidedOnceWhenTheVehicleReachesItsDistance) {
    // Length 4 puts the middle at 72. Two steps bring it to 70, the distance at which the decision
    // is taken.
    BarrierController* v = MakeVehicle(70.0f);
    v->CallStart();
    hero->transform().SetPosition({10.0f, 0.0f, 0.0f}); // two lanes away
    Step();
    EXPECT_FALSE(v->statusPlay) << "z 71: not yet at distancePlay";
    Step();
    EXPECT_TRUE(v->statusPlay);
    hero->transform().SetPosition({0.0f, 0.0f, 0.0f}); // changes lane into its path
    // These steps carry the vehicle on to 50 with the hero now in line; the earlier decision
    // stands, so it stays dark and silent.
    Step(20);
    EXPECT_FALSE(v->listLights->activeSelf());
    EXPECT_EQ(player->clip, "");

    // A vehicle without lights or a horn simply skips them.
    BarrierController* plain = MakeBarrier(60, 4);
    // At z 60 it is already within distancePlay, so the first step takes the decision.
    plain->CallStart();
    Step();
    EXPECT_TRUE(plain->statusPlay);
}

TEST_F(ObstacleTest, ColliderStandsForItselfUnlessGivenAParent) {
    GameObject* truck = scene.CreateObject("Truck");
    auto* own = scene.CreateObject("Cab", truck)->AddComponent<BarrierInformation>();
    // The default is the component's own object, not the truck above it in the tree.
    EXPECT_EQ(own->parentBarrier.get(), &own->gameObject());

    auto g = std::make_unique<GameObject>("Trailer");
    auto* shared = g->AddComponent<BarrierInformation>();
    // The parent is set before the object joins the scene, so this checks that joining does not
    // put the default in its place.
    shared->parentBarrier = truck;
    GameObject* trailer = scene.Adopt(std::move(g), truck);
    EXPECT_EQ(trailer->GetComponent<BarrierInformation>()->parentBarrier.get(), truck);
}

class ObstacleTrapTest : public PickupFixture {
protected:
    // A quarter second is 16 frames and half a second is 32.
    static constexpr float kFrame = 1.0f / 64.0f; // exact in binary, so phase times add up exactly

    void SetUp() override {
        PickupFixture::SetUp();
        // The layers are defined first, so that the lookup by name on the next line can find the
        // hero's.
        DefineGameLayers();
        hero->layer = Layers::NameToLayer("MCG-Hero");
        GameObject* road = scene.CreateObject("Road");
        trap = road->AddComponent<BonusRoadDown>();
        trap->parentTran = road;
        trap->timeDownStart = 0.25f;
        trap->timeDownEnd = 0.5f;
        // Both values are equal, so the wait before the drop is a fixed 16 frames.
        trap->timeFall = {0.25f, 0.25f};
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(kFrame);
    }
    float Y() const { return trap->parentTran->transform().position().y; }

    BonusRoadDown* trap = nullptr;
};

TEST_F(ObstacleTrapTest, DipRecoveryWaitAndDrop) {
    trap->Touched(*hero);
    // Phase changes take a frame of their own: 16 frames down plus 1 to turn, then 32 up plus 1 to
    // schedule the drop.
    Frames(17); // 16 frames of dip, then the turn
    EXPECT_FLOAT_EQ(Y(), -16.0f * 0.25f);
    EXPECT_FALSE(trap->GetStatusTrap());
    Frames(33); // 32 frames back up, then the wait is scheduled
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    Frames(15);
    EXPECT_FALSE(trap->GetStatusTrap()) << "still waiting";
    Frames(1);
    EXPECT_TRUE(trap->GetStatusTrap());
    Frames(128);
    // The drop lasts 128 frames, which is 2 seconds at 70 units a second. One more frame ends it,
    // and the road then stays at -140.
    EXPECT_FLOAT_EQ(Y(), -70.0f * 2.0f);
    Frames(1);
    EXPECT_FALSE(trap->GetStatusTrap()) << "the drop is over";
    Frames(10);
    EXPECT_FLOAT_EQ(Y(), -140.0f);
}

TEST_F(ObstacleTrapTest, ABodyOnTheHerosLayerLandingOnTheRoadSetsItOff) {
    PhysicsWorld world(scene);
    const struct {
        const char* layer;
        bool setsOff;
    } cases[] = {{"MCG-Hero", true}, {"Default", false}};
    float x = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layer);
        // Each case gets its own place 20 units along, clear of the road and body of the case
        // before.
        x += 20.0f;
        GameObject* road = scene.CreateObject("TrapRoad");
        road->transform().SetPosition({x, 0.0f, 0.0f});
        road->transform().SetLocalScale({5.0f, 1.0f, 10.0f});
        road->AddComponent<BoxCollider>();
        auto* roadTrap = road->AddComponent<BonusRoadDown>();
        roadTrap->parentTran = road;
        // Built like the hero: the body on the root, its box on a child.
        GameObject* body = scene.CreateObject("Runner");
        // Only the root gets the layer; the child with the box is left as created, so the landing
        // must be judged by the body's object.
        body->layer = Layers::NameToLayer(c.layer);
        body->transform().SetPosition({x, 2.0f, 0.0f});
        body->AddComponent<Rigidbody>();
        scene.CreateObject("RunnerBox", body)->AddComponent<BoxCollider>();
        // The loop ends as soon as the trap goes off; for the other layer it runs all 40 steps,
        // giving the body time to land.
        for (int i = 0; i < 40 && !roadTrap->statusRun; ++i) Step();
        EXPECT_EQ(roadTrap->statusRun, c.setsOff);
    }
}

TEST_F(ObstacleTrapTest, OnlyTheHerosFirstLandingSetsItOff) {
    GameObject* crate = scene.CreateObject("Crate");
    trap->Touched(*crate);
    // 20 frames would cover the whole dip of 17, so an unmoved road shows that the crate started
    // nothing.
    Frames(20);
    EXPECT_FALSE(trap->statusRun);
    EXPECT_FLOAT_EQ(Y(), 0.0f);

    trap->Touched(*hero);
    Frames(8);
    trap->Touched(*hero); // lands again mid-dip: the dip does not start over
    // 8 + 9 makes the 17 frames of one undisturbed dip: 4 units down and the turn made.
    Frames(9);
    EXPECT_FLOAT_EQ(Y(), -4.0f);
    EXPECT_TRUE(trap->startRunEnd);

    trap->percentPlay = 0;
    // Switching off and on arms the trap again and clears statusRun from the first landing, so the
    // last check sees only the new touch.
    trap->gameObject().SetActive(false);
    trap->gameObject().SetActive(true);
    EXPECT_FALSE(trap->statusRun);
    trap->Touched(*hero);
    EXPECT_FALSE(trap->statusRun) << "percentPlay 0 never sets it off";
}

TEST_F(ObstacleTrapTest, PlacedAgainItIsArmedAfreshAndTheWaitingDropIsCancelled) {
    trap->Touched(*hero);
    Frames(50); // dip and recovery done, drop pending
    trap->gameObject().SetActive(false);
    trap->gameObject().SetActive(true);
    EXPECT_FALSE(trap->statusRun);
    // The wait is 16 frames, so a drop still pending from before would have begun well within
    // these 40.
    Frames(40);
    EXPECT_FALSE(trap->GetStatusTrap());
    EXPECT_FLOAT_EQ(Y(), 0.0f);
}

} // namespace
} // namespace zarnivo
