#include "engine/animation/Animator.h"
#include "hero/HeroFixture.h"
#include "world/BarrierController.h"

namespace zarnivo::hero_test {

namespace {

enum class Obstacle { none, normal, neverFall, slowSpeed, alwaysFall, wallLeft };

// The hero stands in the middle lane, his box from y 0 to 2; a contact point is given in
// the world, the obstacle by its centre and height.
struct ContactCase {
    const char* name;
    Obstacle obstacle;
    glm::vec3 at;    // obstacle centre
    float height;    // obstacle height (its y scale)
    glm::vec3 point; // highest contact point
    TypeCollider expected;
};

const ContactCase kContacts[] = {
    // Feet on something: a landing, except well below the top of an ordinary obstacle.
    {"feet on the road", Obstacle::none, {0, -0.5f, 0}, 1, {0, 0, 0.5f}, TypeCollider::bottom},
    {"feet on an obstacle's top", Obstacle::normal, {0, -1, 3}, 2, {0, 0, 0.5f}, TypeCollider::bottom},
    {"feet far below a neverFall top", Obstacle::neverFall, {0, 3, 3}, 6, {0, 0, 0.5f}, TypeCollider::bottom},
    {"feet far below an obstacle's top", Obstacle::normal, {0, 3, 3}, 6, {0, 0, 0.5f}, TypeCollider::front},
    // Side contacts: a stumble, except against what stands in the lane he came from.
    {"right side, next lane", Obstacle::normal, {5, 1, 0}, 2, {0.5f, 1.5f, 0.5f}, TypeCollider::right},
    {"left side, next lane", Obstacle::normal, {-5, 1, 0}, 2, {-0.5f, 1.5f, 0.5f}, TypeCollider::left},
    {"side, own lane", Obstacle::normal, {0.5f, 1, 3}, 2, {0.5f, 1.5f, 0.5f}, TypeCollider::front},
    // Straight ahead: a frontal hit, but behind him or on a neverFall in his lane it is ground.
    {"straight ahead", Obstacle::normal, {0, 1, 3}, 2, {0, 1.5f, 0.5f}, TypeCollider::front},
    {"straight, from behind", Obstacle::normal, {0, 1, -3}, 2, {0, 1.5f, -0.5f}, TypeCollider::bottom},
    {"straight, neverFall in lane", Obstacle::neverFall, {0, 1, 3}, 2, {0, 1.5f, 0.5f}, TypeCollider::bottom},
    // What the obstacle says overrides the side.
    {"slow-down obstacle", Obstacle::slowSpeed, {0, 1, 3}, 2, {0, 1.5f, 0.5f}, TypeCollider::slower},
    {"always-fall underfoot", Obstacle::alwaysFall, {0, -1, 3}, 2, {0, 0, 0.5f}, TypeCollider::front},
    {"wall underfoot", Obstacle::wallLeft, {0, -1, 3}, 2, {0, 0, 0.5f}, TypeCollider::left},
};

} // namespace

TEST_F(HeroTest, ContactsAreReadByWhereTheyTouchTheHeroBox) {
    for (const ContactCase& c : kContacts) {
        SCOPED_TRACE(c.name);
        Fresh();
        // In the air so nothing but the contact itself reacts.
        Modules.useRocket = true;
        GameObject* other = nullptr;
        if (c.obstacle == Obstacle::none) {
            other = road;
        } else {
            const TypeBarrier kinds[] = {TypeBarrier::normal,     TypeBarrier::normal,
                                         TypeBarrier::neverFall,  TypeBarrier::slowSpeed,
                                         TypeBarrier::alwaysFall, TypeBarrier::normal};
            other = Barrier("Obstacle", c.at, {1, c.height, 1}, kinds[static_cast<int>(c.obstacle)]);
            other->GetComponent<BarrierInformation>()->isWallLeft = c.obstacle == Obstacle::wallLeft;
        }
        const glm::vec3 feet = Position();
        Touch(*other, feet + c.point);
        EXPECT_EQ(hero->GetTypeCollider(), c.expected);
        EXPECT_EQ(Modules.statusGame, StatusGame::play) << "a flight ignores every contact";
    }
}

TEST_F(HeroTest, AContactWithoutPointsIsFrontalAndHarmlessWithoutAnObstacle) {
    GameObject* plain = Box("Plain", {0, 1, 3}, {1, 2, 1});
    Collision c;
    c.gameObject = plain;
    HeroTestAccess::Contact(*hero, c);
    EXPECT_EQ(hero->GetTypeCollider(), TypeCollider::front);
    EXPECT_EQ(Modules.statusGame, StatusGame::play);
}

// A stumble in the tutorial neither stops the track nor brings the chaser closer, but the
// hero still bounces back.
TEST_F(HeroTest, StumblesInAndOutOfTheTutorial) {
    struct Case {
        const char* guide;
        int distance;
        float trackSpeed;
    };
    for (const Case& c : {Case{"NO", 1, 0.0f}, Case{"YES", 2, 1.0f}}) {
        SCOPED_TRACE(c.guide);
        Fresh();
        Modules.gameGuide = c.guide;
        GameObject* car = Barrier("Car", {5, 1, 0}, {1, 2, 1});
        hero->MoveRight();
        Run(0.1f);
        Touch(*car, Position() + glm::vec3(0.5f, 1.5f, 0.5f));
        EXPECT_EQ(hero->GetTypeCollider(), TypeCollider::right);
        EXPECT_EQ(Modules.distanceEnemy, c.distance);
        EXPECT_FLOAT_EQ(Modules.speedAddMoreUse, c.trackSpeed);
        EXPECT_TRUE(hero->IsBouncing());
        ASSERT_TRUE(RunUntil([&] { return !hero->IsBouncing(); }, 3.0f));
        EXPECT_FLOAT_EQ(Position().x, 0.0f);
        EXPECT_FLOAT_EQ(Modules.speedAddMoreUse, 1.0f);
    }
}

// After a slow-down contact (no bounce) the track stands still until the next finished move.
TEST_F(HeroTest, ASlowDownContactHoldsTheTrackUntilTheNextMove) {
    GameObject* mud = Barrier("Mud", {0, 1, 3}, {1, 2, 1}, TypeBarrier::slowSpeed);
    Touch(*mud, Position() + glm::vec3(0, 1.5f, 0.5f));
    EXPECT_FLOAT_EQ(Modules.speedAddMoreUse, 0.0f);
    EXPECT_FALSE(hero->IsBouncing());
    Run(1.0f);
    EXPECT_FLOAT_EQ(Modules.speedAddMoreUse, 0.0f);
    hero->MoveLeft();
    ASSERT_TRUE(RunUntil([&] { return !hero->IsMoving(); }, 3.0f));
    EXPECT_FLOAT_EQ(Modules.speedAddMoreUse, 1.0f);
}

// Two stumbles within the chaser's fall-back time bring him from far to caught; a
// hoverboard is given up instead and the chaser sent far again.
TEST_F(HeroTest, TwoQuickStumblesGetTheHeroCaughtOrCostTheHoverboard) {
    for (const bool board : {false, true}) {
        SCOPED_TRACE(board ? "hoverboard" : "on foot");
        Fresh();
        Modules.useSkis = board;
        GameObject* police = scene_->CreateObject("Police");
        police->transform().SetPosition({3, 0, -30});
        auto* chaser = police->AddComponent<EnemyController>();
        chaser->pointZNear = -6.0f;
        hero->enemyController = chaser;
        GameObject* sign = Barrier("Sign", {5, 1, 0}, {1, 2, 1});
        sign->GetComponent<BarrierInformation>()->supportSkis = false;
        for (int i = 0; i < 2; ++i) {
            hero->MoveRight();
            Run(0.1f);
            Touch(*sign, Position() + glm::vec3(0.5f, 1.5f, 0.5f));
            ASSERT_TRUE(RunUntil([&] { return !hero->IsBouncing(); }, 3.0f));
        }
        if (board) {
            EXPECT_EQ(Modules.distanceEnemy, 2);
            EXPECT_EQ(calls["removeProgress.hoverboard"], 1);
            EXPECT_EQ(Modules.statusGame, StatusGame::play);
        } else {
            EXPECT_EQ(Modules.distanceEnemy, 0);
            EXPECT_EQ(Modules.statusGame, StatusGame::over);
            EXPECT_EQ(hero->statusHero, StatusHero::fallC);
            EXPECT_EQ(ClipNow(), "h.dieCatch");
            // Caught: the chaser is right behind him at once.
            EXPECT_FLOAT_EQ(police->transform().position().z, -6.0f);
        }
    }
}

// A frontal hit on a hoverboard clears the obstacles and pickups around, but not gates,
// tunnel markers or obstacles that are never cleared.
TEST_F(HeroTest, AFrontalHitOnAHoverboardClearsTheAreaButNotGatesAndTunnels) {
    Modules.useSkis = true;
    Modules.distanceEnemy = 1;
    auto obstacle = [&](const char* name, float z, bool keep) {
        GameObject* parent = scene_->CreateObject(std::string(name) + "Parent");
        parent->AddComponent<BarrierController>();
        GameObject* box = Barrier(name, {0, 1, z}, {1, 2, 1});
        box->SetParent(parent, true);
        auto* info = box->GetComponent<BarrierInformation>();
        info->parentBarrier = parent;
        info->neverDestroy = keep;
        return parent;
    };
    auto pickup = [&](const char* name, TypeItems kind, float z) {
        GameObject* g = Box(name, {5, 1, z}, {1, 1, 1}, "Default", true);
        g->AddComponent<ItemInformation>()->typeItem = kind;
        return g;
    };
    GameObject* hit = obstacle("Hit", 3, false);
    GameObject* ahead = obstacle("Ahead", 40, false);
    GameObject* kept = obstacle("Kept", 20, true);
    GameObject* coin = pickup("Coin", TypeItems::coin, 10);
    GameObject* magnet = pickup("Magnet", TypeItems::magnet, 30);
    GameObject* gate = pickup("Gate", TypeItems::nextGate, 12);
    GameObject* tunnelIn = pickup("TunnelIn", TypeItems::startTunner, 14);
    GameObject* tunnelOut = pickup("TunnelOut", TypeItems::endTunner, 16);
    Run(kStep);

    Touch(*hit->GetChild(0), Position() + glm::vec3(0, 1.5f, 0.5f));
    EXPECT_EQ(Modules.statusGame, StatusGame::play) << "the board takes the crash";
    EXPECT_EQ(Modules.distanceEnemy, 2);
    EXPECT_EQ(calls["removeProgress.hoverboard"], 1);
    for (GameObject* g : {hit, ahead, coin, magnet}) EXPECT_FALSE(g->activeSelf()) << g->name;
    for (GameObject* g : {kept, gate, tunnelIn, tunnelOut}) EXPECT_TRUE(g->activeSelf()) << g->name;
}

// The four falls, each with its clip, and the save-me dialog after its delay.
TEST_F(HeroTest, CrashesHandOverToTheSaveMeDialogAfterTheirDelay) {
    struct Case {
        TypeFalling fall;
        StatusHero status;
        const char* clip;
        float delay;
    };
    const Case cases[] = {{TypeFalling::front, StatusHero::fallA, "h.dieFront", 1.0f},
                          {TypeFalling::back, StatusHero::fallA, "h.dieBack", 1.0f},
                          {TypeFalling::backScene, StatusHero::fallB, "h.dieScene", 2.0f},
                          {TypeFalling::policeCatch, StatusHero::fallC, "h.dieCatch", 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        Fresh();
        GameObject* box = scene_->CreateObject("SaveMe");
        auto* dialog = box->AddComponent<RoutineCounter>();
        auto* opening = box->AddComponent<Animator>();
        box->SetActive(false);
        Modules.mesSaveMeBox = box;
        GameObject* wall = Barrier("Wall", {0, 1, 3}, {1, 2, 1}, TypeBarrier::normal, c.fall);
        Touch(*wall, Position() + glm::vec3(0, 1.5f, 0.5f));
        EXPECT_EQ(Modules.statusGame, StatusGame::over);
        EXPECT_EQ(hero->statusHero, c.status);
        EXPECT_EQ(ClipNow(), c.clip);
        Run(c.delay - 0.1f);
        EXPECT_FALSE(box->activeSelf()) << "too early";
        Run(0.2f);
        EXPECT_TRUE(box->activeSelf());
        EXPECT_TRUE(opening->IsTriggerSet("TriOpen"));
        EXPECT_EQ(dialog->calls["StartShowMessage"], 1);
        EXPECT_EQ(calls["buttonStopRecord"], 1);
    }
}

// In a race a crash calls the race off instead of offering a continue; on the bonus road a
// crash only ends the bonus road.
TEST_F(HeroTest, NoSaveMeDialogInARaceOrOnTheBonusRoad) {
    for (const bool race : {true, false}) {
        SCOPED_TRACE(race ? "race" : "bonus road");
        Fresh();
        GameObject* box = scene_->CreateObject("SaveMe");
        box->AddComponent<RoutineCounter>();
        box->SetActive(false);
        Modules.mesSaveMeBox = box;
        GameObject* network = scene_->CreateObject("Network");
        auto* room = network->AddComponent<RoutineCounter>();
        Modules.networkManager = network;
        Modules.startViewOnline = race;
        Modules.useBonus = !race;
        GameObject* flash = scene_->CreateObject("BonusFlash");
        auto* flashing = flash->AddComponent<Animator>();
        flash->SetActive(false);
        Modules.panelBGEffectBonus = flash;
        hero->ColliderWithBarrier(TypeFalling::front);
        EXPECT_EQ(Modules.statusGame, race ? StatusGame::over : StatusGame::bonusEffect);
        EXPECT_EQ(flash->activeSelf(), !race) << "the bonus road ends behind the flash";
        EXPECT_EQ(flashing->IsTriggerSet("TriOpen"), !race);
        Run(1.5f);
        EXPECT_FALSE(box->activeSelf());
        EXPECT_EQ(room->calls["CancelRoom"], race ? 1 : 0);
    }
}

// Off the side of the track or down a hole, the run ends at once, with no continue.
TEST_F(HeroTest, LeavingTheWorldEndsTheRunAtOnce) {
    const glm::vec3 places[] = {{10.5f, 0, 0}, {-10.5f, 0, 0}, {0, -51, 0}};
    for (const glm::vec3& p : places) {
        SCOPED_TRACE(p.x + p.y);
        Fresh();
        GameObject* box = scene_->CreateObject("SaveMe");
        box->AddComponent<RoutineCounter>();
        box->SetActive(false);
        Modules.mesSaveMeBox = box;
        heroObject->transform().SetPosition(p);
        Tick();
        EXPECT_EQ(Modules.statusGame, StatusGame::over);
        EXPECT_EQ(calls["handleGameOver"], 1);
        Run(4.0f);
        EXPECT_EQ(calls["handleGameOver"], 1);
        EXPECT_FALSE(box->activeSelf());
    }
}

// Pickups: the coin is counted on the HUD, power-ups go on to their effects, gates and
// tunnel markers only steer.
TEST_F(HeroTest, PickupVolumesAreTakenByKind) {
    GameObject* label = scene_->CreateObject("CoinText");
    hero->textCoinPlay = label->AddComponent<Text>();
    bool hoverbike = true;
    hero->links.setAllowHoverbike = [&](bool allow) { hoverbike = allow; };
    struct Case {
        TypeItems kind;
        bool switchedOff;
    };
    const Case cases[] = {{TypeItems::coin, true},
                          {TypeItems::magnet, true},
                          {TypeItems::trampoline, false},
                          {TypeItems::startTunner, true},
                          {TypeItems::endTunner, true}};
    float z = 0.0f;
    for (const Case& c : cases) {
        const std::string name = EnumNames<TypeItems>::Get().names[static_cast<std::size_t>(c.kind)];
        SCOPED_TRACE(name);
        GameObject* g = Box(name, {Position().x, 1, z += 0.001f}, {1, 1, 1}, "Default", true);
        g->AddComponent<ItemInformation>()->typeItem = c.kind;
        Tick();
        Tick();
        const bool steering = c.kind == TypeItems::startTunner || c.kind == TypeItems::endTunner;
        EXPECT_EQ(g->activeSelf(), steering || !c.switchedOff);
        if (steering) {
            EXPECT_EQ(hoverbike, c.kind == TypeItems::endTunner);
            EXPECT_EQ(calls["runFunctionItem." + name], 0);
        } else if (c.kind != TypeItems::coin) {
            EXPECT_EQ(calls["runFunctionItem." + name], 1);
        }
        g->SetActive(false);
    }
    EXPECT_EQ(Modules.coinPlayer, 1);
    EXPECT_EQ(hero->textCoinPlay->text, "1");
    EXPECT_EQ(calls["runFunctionItem.coin"], 0);
}

} // namespace zarnivo::hero_test

namespace zarnivo::hero_test {

// On a hoverboard a side hit on an obstacle that allows it is a wall ride: a jump with the
// wall clip and sparks on that side, moves into the wall ignored, and at the top the hero
// bounces back into the lane he came from.
TEST_F(HeroTest, AHoverboardRidesAWallAndBouncesBackAtTheTop) {
    Modules.useSkis = true;
    hero->aniRightSkisWall = "h.sideR";
    GameObject* board = scene_->CreateObject("Board", heroObject);
    hero->skisNow = board;
    std::vector<bool> sparks;
    hero->links.playSparks = [&](bool left) { sparks.push_back(left); };
    GameObject* wall = Barrier("Wall", {5, 1, 0}, {1, 2, 1});
    wall->GetComponent<BarrierInformation>()->supportSkis = true;
    hero->MoveRight();
    Run(0.1f);
    Touch(*wall, Position() + glm::vec3(0.5f, 1.5f, 0.5f));
    EXPECT_TRUE(hero->IsJumping());
    EXPECT_EQ(hero->GetAniRunNow(), TypeAniRun::wallRightSkis);
    EXPECT_EQ(ClipNow(), "h.sideR");
    EXPECT_EQ(sparks, std::vector<bool>{false});
    EXPECT_EQ(Modules.distanceEnemy, 2) << "no stumble";
    const float x = Position().x;
    hero->MoveRight();
    Run(kStep);
    EXPECT_FLOAT_EQ(Position().x, x) << "no pushing into the wall";
    ASSERT_TRUE(RunUntil([&] { return hero->IsBouncing(); }, 5.0f));
    ASSERT_TRUE(RunUntil([&] { return !hero->IsBouncing(); }, 5.0f));
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    EXPECT_EQ(Modules.statusGame, StatusGame::play);
}

} // namespace zarnivo::hero_test

namespace zarnivo::hero_test {

// The chaser falls back a step after timeFarEnemy; a crash cancels that, so he stays.
TEST_F(HeroTest, TheChaserFallsBackAfterAStumbleUnlessTheHeroCrashes) {
    for (const bool crash : {false, true}) {
        SCOPED_TRACE(crash ? "crash" : "stumble only");
        Fresh();
        Modules.distanceEnemy = 2;
        Run(static_cast<float>(Modules.timeFarEnemy)); // the restart's own fall-back is spent
        GameObject* sign = Barrier("Sign", {5, 1, 0}, {1, 2, 1});
        hero->MoveRight();
        Run(0.1f);
        Touch(*sign, Position() + glm::vec3(0.5f, 1.5f, 0.5f));
        ASSERT_EQ(Modules.distanceEnemy, 1);
        if (crash) hero->ColliderWithBarrier(TypeFalling::front);
        Run(static_cast<float>(Modules.timeFarEnemy) + 0.1f);
        EXPECT_EQ(Modules.distanceEnemy, crash ? 1 : 2);
    }
}

// A fall out of the scene shows the cracked glass once its clip has played.
TEST_F(HeroTest, AFallOutOfTheSceneCracksTheGlass) {
    for (const TypeFalling fall : {TypeFalling::backScene, TypeFalling::front}) {
        SCOPED_TRACE(static_cast<int>(fall));
        Fresh();
        GameObject* glass = scene_->CreateObject("CrackGlass");
        glass->SetActive(false);
        Modules.panelCrackGlass = glass;
        hero->ColliderWithBarrier(fall);
        Run(kStep);
        EXPECT_FALSE(glass->activeSelf()) << "the clip is still playing";
        Run(0.5f);
        EXPECT_EQ(glass->activeSelf(), fall == TypeFalling::backScene);
    }
}

// The race halts the hero: idle pose, no more delayed calls, no save-me dialog.
TEST_F(HeroTest, TheRaceHaltsTheHero) {
    GameObject* box = scene_->CreateObject("SaveMe");
    box->AddComponent<RoutineCounter>();
    box->SetActive(false);
    Modules.mesSaveMeBox = box;
    hero->ColliderWithBarrier(TypeFalling::front);
    hero->SetStopGame();
    EXPECT_EQ(Modules.statusGame, StatusGame::stop);
    EXPECT_EQ(hero->statusHero, StatusHero::fallB);
    EXPECT_EQ(ClipNow(), "h.idle");
    EXPECT_EQ(ani->current()->wrapMode, WrapMode::Loop);
    EXPECT_FLOAT_EQ(ani->current()->speed, 1.0f);
    Run(2.0f);
    EXPECT_FALSE(box->activeSelf());
    hero->MoveLeft();
    EXPECT_FALSE(hero->IsMoving());
}

// A gate turns the camera to its follow point for two seconds, then the camera comes back
// to the hero and the gate is gone.
TEST_F(HeroTest, AGateTurnsTheCameraForAMoment) {
    std::vector<std::string> followed;
    hero->links.setObjectFollow = [&](GameObject* g) { followed.push_back(g ? g->name : "none"); };
    GameObject* group = scene_->CreateObject("GateGroup");
    GameObject* gate = Box("Gate", {0, 1, 0}, {1, 1, 1}, "Default", true);
    gate->SetParent(group, true);
    auto* item = gate->AddComponent<ItemInformation>();
    item->typeItem = TypeItems::nextGate;
    item->pointFllow = scene_->CreateObject("GateView");
    Run(0.1f);
    EXPECT_EQ(followed, std::vector<std::string>{"GateView"});
    EXPECT_EQ(gate->parent(), nullptr) << "the gate is let go of its tile";
    EXPECT_TRUE(gate->activeSelf());
    Run(2.0f);
    EXPECT_EQ(followed, (std::vector<std::string>{"GateView", "Hero"}));
    EXPECT_EQ(scene_->Find("Gate"), nullptr);
}

// A continue puts the hero back to running in the middle lane.
TEST_F(HeroTest, ReStartPutsTheHeroBackInTheMiddleLane) {
    ToLane(1);
    hero->MoveDown();
    hero->ColliderWithBarrier(TypeFalling::back);
    Modules.statusGame = StatusGame::play;
    hero->ReStart();
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    EXPECT_EQ(hero->GetLaneNew(), 0);
    EXPECT_FALSE(hero->IsDown());
    EXPECT_FALSE(hero->IsBouncing());
    EXPECT_EQ(hero->statusHero, StatusHero::run);
    EXPECT_EQ(ClipNow(), "h.run");
    EXPECT_FLOAT_EQ(HeroTestAccess::OldPoint(*hero).x, 0.0f);
    EXPECT_FLOAT_EQ(hero->myCollider->transform().localScale().y, 2.0f);
}

} // namespace zarnivo::hero_test
