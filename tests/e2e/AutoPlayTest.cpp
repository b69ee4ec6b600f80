/*
 * Tests the autoplay bot at three levels, from a single decision up to whole games. Hand-made
 * views go straight to Decide, which must answer each with one move. The AutoPlayTrack fixture
 * builds the track and hero inside the test process, where Sense fills the view that Decide reads
 * and the chosen move goes back to the hero. That level works on the globals Modules,
 * Platform::Current() and Random::Shared(), so Build has to run before anything is sensed or
 * played. AutoPlayGame starts the game as a child process instead and judges it by exit code,
 * trace file and printed state.
 */
#include "app/AutoPlay.h"

#include "app/GameContent.h"
#include "core/Modules.h"
#include "core/SaveLoadData.h"
#include "engine/Layers.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "hero/HeroController.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Platform.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/TempDir.h"
#include "support/RunGame.h"
#include "world/BarrierController.h"
#include "world/CreatePoolTerrains.h"
#include "world/TerrainController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <vector>

namespace zarnivo {
namespace {

using Move = AutoPlay::Move;

// Takes a length where the obstacle stores a far end: Ob(0, 4.0f, 0.6f, 0.0f, 1.2f) covers 4.0 to
// 4.6 ahead in the middle lane. The default closing speed is that of something standing on a track
// moving at 18, so its near edge arrives after 4 / 18 = 0.22 s.
AutoPlay::Obstacle Ob(int lane, float nearZ, float length, float bottom, float top, float closing = 18.0f,
                      TypeBarrier type = TypeBarrier::normal) {
    AutoPlay::Obstacle o;
    o.lane = lane;
    o.nearZ = nearZ;
    o.farZ = nearZ + length;
    o.bottom = bottom;
    o.top = top;
    o.closing = closing;
    o.typeBarrier = type;
    return o;
}

TEST(AutoPlayDecide, ReadsWhatEachObstacleAsksFor) {
    // Track at 18 units a second; an oncoming tram closes at 30.
    const auto lowBarrier = [](int lane, float z) { return Ob(lane, z, 0.6f, 0.0f, 1.2f); };
    const auto highBarrier = [](int lane, float z) { return Ob(lane, z, 0.5f, 1.5f, 2.7f); };
    // Closing at 30 instead of 18 makes the same distance shorter in time: 25 ahead is 0.83 s
    // away, 60 ahead is 2 s.
    const auto tram = [](int lane, float z) { return Ob(lane, z, 20.0f, 0.0f, 4.0f, 30.0f); };
    const auto van = [](int lane, float z) { return Ob(lane, z, 6.0f, 0.2f, 3.0f); };
    struct Case {
        const char* what;
        int lane;
        std::vector<AutoPlay::Obstacle> ahead;
        Move expected;
        int hoverboards = 0;
        bool onGround = true;
    };
    // Rows may stop after the expected move, since hoverboards and onGround then keep the defaults
    // of Case. A negative nearZ means the obstacle already reaches past him: the wall at -2 with
    // length 10 ends at 8, so it stands right beside him and shuts that lane.
    const Case cases[] = {
        {"open road", 0, {}, Move::none},
        {"low barrier close: jump", 0, {lowBarrier(0, 4.0f)}, Move::jump},
        {"low barrier still far: wait", 0, {lowBarrier(0, 12.0f)}, Move::none},
        {"low barrier while in the air: no second jump", 0, {lowBarrier(0, 4.0f)}, Move::none, 0, false},
        {"high barrier close: roll", 0, {highBarrier(0, 5.0f)}, Move::roll},
        {"barrier in another lane only", 0, {lowBarrier(1, 3.0f), highBarrier(-1, 3.0f)}, Move::none},
        {"tram coming: step aside", 0, {tram(0, 25.0f)}, Move::left},
        {"tram and a wall beside on the left: go right",
         0,
         {tram(0, 25.0f), Ob(-1, -2.0f, 10, 0, 3.6f)},
         Move::right},
        {"the next lane shuts as soon, the far one is open: start across",
         1,
         {tram(1, 25.0f), tram(0, 26.0f)},
         Move::left},
        {"the next lane shuts at once: no way across", 1, {tram(1, 25.0f), tram(0, 10.0f)}, Move::none},
        {"the neighbour lane shuts later than this one: move there",
         1,
         {tram(1, 20.0f), tram(0, 60.0f)},
         Move::left},
        {"tram far ahead: not yet", 0, {tram(0, 60.0f)}, Move::none},
        {"parked van with all lanes shut: jump onto it",
         0,
         {van(-1, 3.0f), van(0, 5.0f), van(1, 3.0f)},
         Move::jump},
        {"trams in every lane, a hoverboard in stock",
         0,
         {tram(-1, 12.0f), tram(0, 12.0f), tram(1, 12.0f)},
         Move::hoverboard,
         2},
        {"trams in every lane, no hoverboard",
         0,
         {tram(-1, 12.0f), tram(0, 12.0f), tram(1, 12.0f)},
         Move::none},
        {"outer lane, nothing ahead: back to the middle", -1, {}, Move::right},
        {"outer lane, the middle has a barrier coming: stay", 1, {lowBarrier(0, 30.0f)}, Move::none},
        {"above his head, or flat on the road",
         0,
         {Ob(0, 3, 1, 2.5f, 3.0f), Ob(0, 3, 1, -1.0f, 0.2f)},
         Move::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh view for each row keeps obstacles and stock from leaking into the next one.
        // Fields that are not set here stay at the defaults of View.
        AutoPlay::View v;
        v.lane = c.lane;
        v.obstacles = c.ahead;
        v.hoverboards = c.hoverboards;
        v.onGround = c.onGround;
        EXPECT_EQ(AutoPlay::Decide(v), c.expected);
    }
}

TEST(AutoPlayDecide, RampsAndTheRoofsTheyLeadOntoAreRoad) {
    // The numbers join up without a gap: the eighth step starts at 5 + 7 * 1.25 = 13.75, ends at
    // 15.0 and is 0.5 * 8 = 4.0 high, which is exactly where the tram starts and how high its roof
    // is.
    AutoPlay::View v;
    // Steps of half a unit each, then the parked tram they lead onto.
    for (int i = 0; i < 8; ++i)
        v.obstacles.push_back(
            Ob(0, 5.0f + i * 1.25f, 1.25f, 0.0f, 0.5f * (i + 1), 18.0f, TypeBarrier::neverFall));
    v.obstacles.push_back(Ob(0, 15.0f, 20.0f, 0.0f, 4.0f, 18.0f, TypeBarrier::neverFall));
    // Sense marks the chain; Decide trusts the marks.
    for (auto& o : v.obstacles) o.walkable = true;
    EXPECT_EQ(AutoPlay::Decide(v), Move::none);
    // back() is the tram, pushed last; the eight steps keep their marks. Moved to 5.0 it is 5 / 18
    // = 0.28 s away, and with its mark gone the same box that was road a moment ago has to be
    // dodged.
    v.obstacles.back().walkable = false; // met head on without the ramp: a wall
    v.obstacles.back().nearZ = 5.0f;
    EXPECT_EQ(AutoPlay::Decide(v), Move::left);
}

// A power-up one lane over is worth the swipe only while that lane has nothing to dodge.
TEST(AutoPlayDecide, GoesForAPowerUpWhenItsLaneIsClear) {
    AutoPlay::View v;
    // A pickup is given as lane and distance. This one lies 12 ahead in the right lane while he
    // runs in the middle.
    v.pickups.push_back({1, 12.0f});
    EXPECT_EQ(AutoPlay::Decide(v), Move::right);
    // The barrier lies 18 beyond the power-up, yet it is enough to call the swipe off: the lane
    // has to be free past the pickup, not just up to it.
    v.obstacles.push_back(Ob(1, 30.0f, 2.0f, 0.0f, 1.0f)); // a low barrier after it
    EXPECT_EQ(AutoPlay::Decide(v), Move::none);
    v.obstacles.clear();
    v.pickups.front().nearZ = 60.0f; // too far to count on the lane staying clear
    EXPECT_EQ(AutoPlay::Decide(v), Move::none);
    v.pickups = {{0, 12.0f}};
    v.lane = 1;
    EXPECT_EQ(AutoPlay::Decide(v), Move::left) << "one in the middle pulls him back in";
}

TEST(AutoPlayDecide, FollowsTheFirstRunGuide) {
    const Move steps[] = {Move::left, Move::right, Move::jump, Move::roll, Move::hoverboard, Move::none};
    // Steps 0 to 4 each ask for one move, in the order of the array; step 5 lies past the last of
    // them and must give none.
    for (int step = 0; step < 6; ++step) EXPECT_EQ(AutoPlay::GuideMove(step), steps[step]) << step;
}

// The shipped track streaming toward the shipped hero, in play, as the main scene runs it
// but without the screens: the bot's sense-and-decide drives the hero's commands directly.
class AutoPlayTrack : public ::testing::Test {
protected:
    // Loads the content once for the whole suite, as both tests only read it. The outcome is kept
    // in statics so that SetUp can fail each test with the loader's own message.
    static void SetUpTestSuite() {
        std::string error;
        loaded = GameContent::Load(ZARNIVO_SOURCE_DIR "/data", error);
        loadError = error;
    }

    void SetUp() override {
        ASSERT_TRUE(loaded) << loadError;
        // Pickups taken on the way save the stock they add to.
        previous = Platform::Current();
        // Points the platform at a store owned by the fixture, so stock is written to memory and
        // not to a save on disk. Build does not empty this store; only the next test gets a new
        // one.
        Platform::Current().store = &store;
    }
    // The order matters: the physics world was built on the scene and goes first, and Modules is
    // reset because it holds raw pointers to objects of that scene. The platform comes back last,
    // so the fixture's store stays in place while the scene is torn down.
    void TearDown() override {
        world.reset();
        scene.reset();
        Modules.reset();
        Platform::Current() = previous;
    }

    // Sets up a run from nothing and may be called again within a test; the pointers track and
    // hero from an earlier call are dead afterwards. Seeding comes before the scene is made, so
    // that two calls with one seed draw the same random numbers from the start.
    void Build(std::uint64_t seed) {
        world.reset();
        scene.reset();
        Modules.reset();
        Modules.gameGuide = "NO";
        Modules.totalSkis = 0;
        Random::Shared().Seed(seed);
        scene = std::make_unique<Scene>("AutoPlayTrack");
        scene->clock().time().fixedDeltaTime = 0.02f;
        world = std::make_unique<PhysicsWorld>(*scene);
        std::string error;
        ASSERT_TRUE(GameContent::Track().BuildPools(*scene, GameContent::Prefabs(), error)) << error;
        // BuildPools must have run by now, because the pool is reached through Modules. The ticks
        // that follow go on until GetPercent reports 1, so the track is laid from a full pool.
        auto* pool = Modules.poolTerrains->GetComponent<CreatePoolTerrains>();
        pool->CallStart();
        while (pool->GetPercent() < 1.0f) scene->Tick(0.02f);
        GameObject* camera = scene->CreateObject("MainCamera");
        // The camera is inactive while the controller is added and ApplyTo fills it in, so the
        // controller first becomes active with its track data in place.
        camera->SetActive(false);
        track = camera->AddComponent<TerrainController>();
        ASSERT_TRUE(GameContent::Track().ApplyTo(*track, error)) << error;
        camera->SetActive(true);
        GameObject* heroObject = GameContent::Instantiate("HeroRed", *scene);
        ASSERT_NE(heroObject, nullptr);
        // The hero is registered before ResetTerrain and before play starts, so code that looks
        // him up through Modules during the first tick finds him.
        Modules.mainCharacter = heroObject;
        hero = heroObject->GetComponent<HeroController>();
        track->ResetTerrain();
        Modules.statusGame = StatusGame::play;
        scene->Tick(kFrame);
        hero->ReStart();
    }

    // Seconds of play until the first crash (or `limit`); the bot acts with a person's
    // delay: a move lands two frames after it is decided and takes five to draw.
    double PlayUntilCrash(bool bot, double limit) {
        int busy = 0;
        Move pending = Move::none;
        int frames = 0;
        AutoPlay eyes;
        AutoPlay::View view;
        for (; frames * kFrame < limit && !Crashed(); ++frames) {
            // busy counts down from 5. A move decided in frame 0 meets busy == 3 in frame 3 and is
            // applied before that frame's tick; frame 5 brings busy to 0 and senses again. The
            // value 3 comes up once per countdown, so a move is applied once although pending is
            // not cleared.
            if (pending != Move::none && busy == 3) Apply(pending);
            if (busy > 0) --busy;
            // While Decide answers none, busy stays 0 and the bot looks again every frame. With
            // bot false this block is skipped, pending stays none and the hero gets no command at
            // all.
            if (bot && busy == 0) {
                eyes.Sense(*scene, *hero, track, view);
                pending = AutoPlay::Decide(view);
                if (pending != Move::none) busy = 5;
            }
            scene->Tick(kFrame);
        }
        // Game time, not wall time: the count of ticks times their length. When there is no crash
        // it comes out at about the limit, give or take rounding.
        return frames * kFrame;
    }

    // A crash ends the run; the bonus road and flights on the way do not.
    static bool Crashed() {
        return Modules.statusGame == StatusGame::over || Modules.statusGame == StatusGame::stop;
    }

    void Apply(Move move) {
        switch (move) {
        case Move::left:
            hero->MoveLeft(true);
            break;
        case Move::right:
            hero->MoveRight(true);
            break;
        case Move::jump:
            hero->MoveUp(true);
            break;
        case Move::roll:
            hero->MoveDown(true);
            break;
        // Neither gives the hero a command here. A hoverboard decision still costs its five
        // frames, because PlayUntilCrash starts the countdown for anything but none.
        case Move::none:
        case Move::hoverboard:
            break;
        }
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    static inline bool loaded = false;
    static inline std::string loadError;
    MemoryKeyValueStore store;
    Platform previous;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<PhysicsWorld> world;
    TerrainController* track = nullptr;
    HeroController* hero = nullptr;
};

TEST_F(AutoPlayTrack, SensesTheShippedObstaclesInTheirLanes) {
    Build(1);
    // Out of play nothing moves; only what is placed here stands on the road.
    Modules.statusGame = StatusGame::menu;
    // Hides the tiles that Build laid, so their obstacles cannot mix with the ones placed below.
    for (auto& tile : track->listShowTerrain)
        if (tile) tile->SetActive(false);
    GameObject* road = scene->CreateObject("Road");
    road->layer = Layers::NameToLayer("MCG-Terrain");
    // A box one unit high centred at -0.5 has its top at 0, the ground height expected from Sense.
    // At 20 wide it lies under all three lanes, whose middles are at x = -5, 0 and 5.
    road->transform().SetLocalPosition({0, -0.5f, 0});
    road->transform().SetLocalScale({20, 1, 200});
    road->AddComponent<BoxCollider>();
    // Uses EXPECT and returns null on failure, since ASSERT cannot be used in a function that
    // returns a value. The z given is the middle of the prefab, so the near edges checked later
    // are less by half its length: 10 becomes 9.7 for the low barrier and 40 becomes 30 for the
    // tram.
    const auto place = [&](const char* prefab, float x, float z) {
        GameObject* o = GameContent::Instantiate(prefab, *scene);
        EXPECT_NE(o, nullptr) << prefab;
        if (o) o->transform().SetPosition({x, 0.0f, z});
        return o;
    };
    place("ObstacleLowBarrier", -5.0f, 10.0f);
    place("ObstacleHighBarrier", 0.0f, 20.0f);
    GameObject* tram = place("ObstacleTram", 5.0f, 40.0f);
    GameObject* ramp = place("ObstacleRamp", 0.0f, 55.0f);
    place("ObstacleTramParked", 0.0f, 70.0f);
    place("ObstacleTramParked", -5.0f, 70.0f); // no ramp before this one
    ASSERT_TRUE(tram && ramp);
    // Sets the tram going, which is what adds its own speed to the closing speed expected below.
    // It has to be set before the tick that comes ahead of Sense.
    tram->GetComponent<BarrierController>()->startNow = true;
    Modules.speedGame = 2.0f; // look far enough to see them all
    scene->Tick(kFrame);

    AutoPlay eyes;
    AutoPlay::View v;
    eyes.Sense(*scene, *hero, track, v);
    EXPECT_EQ(v.lane, 0);
    EXPECT_NEAR(v.ground, 0.0f, 0.05f);
    EXPECT_NEAR(v.speed, 23.0f * 2.0f, 0.01f);
    // Finds an obstacle by lane and near edge with 0.05 of slack. The pointer leads into
    // v.obstacles, so it holds only until v is changed or sensed again.
    const auto in = [&](int lane, float nearZ) -> const AutoPlay::Obstacle* {
        for (const auto& o : v.obstacles)
            if (o.lane == lane && std::abs(o.nearZ - nearZ) < 0.05f) return &o;
        return nullptr;
    };
    const AutoPlay::Obstacle* low = in(-1, 9.7f);
    ASSERT_NE(low, nullptr);
    EXPECT_NEAR(low->top, 1.2f, 0.05f);
    EXPECT_NEAR(low->closing, 46.0f, 0.01f);
    const AutoPlay::Obstacle* high = in(0, 19.75f);
    ASSERT_NE(high, nullptr);
    EXPECT_NEAR(high->bottom, 1.5f, 0.05f);
    const AutoPlay::Obstacle* oncoming = in(1, 30.0f);
    ASSERT_NE(oncoming, nullptr);
    // It drives at him: 0.3 a step at game speed 2, fifty steps a second.
    EXPECT_NEAR(oncoming->closing, 46.0f + 30.0f, 0.01f);
    // The ramp's eight steps and the tram roof they lead onto are road; the other parked
    // tram is a wall.
    int steps = 0;
    // The ramp covers 50 to 60, in eight steps of 1.25 starting at 50, 51.25 and so on up to
    // 58.75. The upper bound leaves out the parked tram that starts at 60, and the lower one the
    // high barrier at 19.75.
    for (const auto& o : v.obstacles)
        if (o.lane == 0 && o.nearZ >= 49.9f && o.nearZ < 60.0f) {
            ++steps;
            EXPECT_TRUE(o.walkable) << o.nearZ;
        }
    EXPECT_EQ(steps, 8);
    ASSERT_NE(in(0, 60.0f), nullptr);
    EXPECT_TRUE(in(0, 60.0f)->walkable);
    ASSERT_NE(in(-1, 60.0f), nullptr);
    EXPECT_FALSE(in(-1, 60.0f)->walkable);
    // Both sides of the lane: an obstacle 4.4 wide is seen only in its own lane.
    for (const auto& o : v.obstacles)
        EXPECT_TRUE(o.lane != 1 || std::abs(o.nearZ - 30.0f) < 0.05f) << o.nearZ;
}

TEST_F(AutoPlayTrack, TheBotOutrunsAHandsOffHeroOnTheShippedTrack) {
    constexpr double kLimit = 90.0;
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Build(seed);
        const double handsOff = PlayUntilCrash(false, kLimit);
        // The hands-off run has used up random numbers and may have ended in a crash, so the bot
        // needs a new build with the same seed to face the same start.
        Build(seed);
        const double played = PlayUntilCrash(true, kLimit);
        EXPECT_LT(handsOff, 60.0);          // the track is not empty: running straight on ends the run
        // One frame of slack, because the time is a product of floats and may land just beside 90.
        EXPECT_GE(played, kLimit - kFrame); // the bot is still running when time is up
    }
}

} // namespace
} // namespace zarnivo

namespace zarnivo {
namespace {

// The real game binary, headless, against a save file in a fresh folder.
class AutoPlayGame : public ::testing::Test {
protected:
    // GuideDone derives the save key from this id and Play hands the same id to the game; if they
    // differed, the game could not read what GuideDone wrote.
    static constexpr const char* kDevice = "0123456789abcdef0123456789abcdef";

    // Fixes the clock, the device and the save, so that only args differ between calls. Standard
    // error goes to err.txt for the failure messages, which leaves standard output to the state
    // record.
    ProcessResult Play(const std::string& args, const std::string& trace) {
        return RunGame("--headless --prefs " + prefs + " --device-id " + kDevice +
                       " --now 2026-12-22T10:00:00 --trace " + trace + " " + args + " 2>" +
                       dir.File("err.txt"));
    }
    // Binary mode keeps the bytes as written, which the trace comparison relies on. A missing file
    // reads as an empty string.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Parses without exceptions: a broken line turns into a discarded value, for which is_object()
    // is false, so the caller can fail on it in its own way.
    static std::vector<nlohmann::json> Lines(const std::string& text) {
        std::vector<nlohmann::json> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line, nullptr, false));
        return lines;
    }
    // A player who has been through the first-run guide before.
    void GuideDone() {
        std::string error;
        auto store = SqliteKeyValueStore::Open(prefs, error);
        ASSERT_TRUE(store) << error;
        const Platform previous = Platform::Current();
        Platform::Current().store = store.get();
        // The key must be in place before SaveData. Afterwards the platform is put back while the
        // store is still alive, as the store is closed when this function returns; Play comes
        // after that and opens the same file.
        SaveLoadData::khoaBiMat = SaveLoadData::DeviceKey(kDevice, GameSettings{}.cipherKey);
        SaveLoadData::SaveData("SaveGameGuide", "NO", true);
        Platform::Current() = previous;
        SaveLoadData::Configure(GameSettings{});
    }

    TempDir dir;
    // Initialised from dir, so it has to stay declared after it.
    std::string prefs = dir.File("save.db");
};

TEST_F(AutoPlayGame, AScriptedSwipeMovesTheHeroOneLane) {
    const std::string script = dir.File("swipe.txt");
    // Tap to play once the menu is up, then one swipe left well after the intro.
    std::ofstream(script) << "# the first run: the guide asks for a swipe left\n6.0 tap\n14.0 swipe left\n";
    const ProcessResult r = Play("--input " + script + " --seconds 16", dir.File("t.jsonl"));
    ASSERT_EQ(r.exitCode, 0) << Read(dir.File("err.txt"));
    bool playing = false;
    std::vector<int> lanes;
    nlohmann::json last;
    for (const nlohmann::json& e : Lines(Read(dir.File("t.jsonl")))) {
        if (e["ev"] == "status" && e["to"] == "play") playing = true;
        if (e["ev"] == "lane") {
            EXPECT_TRUE(playing) << e.dump();
            EXPECT_GE(e["t"].get<double>(), 14.0);
            lanes.push_back(e["lane"].get<int>());
        }
        if (e["ev"] == "sample") last = e;
    }
    // Comparing the whole list also catches a second lane change or a drift back. The last sample
    // comes about two seconds after the swipe, by when he must have settled at x = -5, the middle
    // of the left lane.
    EXPECT_EQ(lanes, std::vector<int>{-1});
    EXPECT_EQ(last["lane"], -1);
    EXPECT_NEAR(last["x"].get<double>(), -5.0, 0.01);
}

TEST_F(AutoPlayGame, ABadScriptLineStopsTheLaunchAndIsNamed) {
    const std::string script = dir.File("bad.txt");
    std::ofstream(script) << "1.0 tap\n2.0 swipe sideways\n";
    const ProcessResult r = Play("--input " + script + " --seconds 1", dir.File("t.jsonl"));
    EXPECT_EQ(r.exitCode, 2);
    // The first script line is valid, so the 2 shows that the message counts lines from one and
    // names the one at fault.
    EXPECT_NE(Read(dir.File("err.txt")).find("bad.txt:2: swipe needs"), std::string::npos)
        << Read(dir.File("err.txt"));
}

TEST_F(AutoPlayGame, TheSameSeedPlaysTheSameWithOrWithoutTheStateDump) {
    const ProcessResult first = Play("--autoplay --seed 7 --seconds 120", dir.File("a.jsonl"));
    ASSERT_EQ(first.exitCode, 0) << Read(dir.File("err.txt"));
    // The first run left its progress in the save. Without removing it the second would start from
    // other totals, and the traces could differ for that reason alone.
    std::filesystem::remove(prefs);
    const ProcessResult second = Play("--autoplay --seed 7 --seconds 120 --state", dir.File("b.jsonl"));
    ASSERT_EQ(second.exitCode, 0) << Read(dir.File("err.txt"));
    const std::string a = Read(dir.File("a.jsonl")), b = Read(dir.File("b.jsonl"));
    // Also keeps two empty traces from passing as equal. The comparison below is a plain bool so
    // that a mismatch prints one byte offset instead of both traces.
    EXPECT_GT(std::count(a.begin(), a.end(), '\n'), 120); // at least the samples
    EXPECT_TRUE(a == b) << "the traces part at byte "
                        << std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
    EXPECT_TRUE(nlohmann::json::parse(LastLine(second.out), nullptr, false).is_object());
}

TEST_F(AutoPlayGame, TenMinutesOfAutoplayPlaysRunAfterRun) {
    GuideDone();
    const ProcessResult r = Play("--autoplay --seconds 600 --seed 1 --state", dir.File("t.jsonl"));
    ASSERT_EQ(r.exitCode, 0) << Read(dir.File("err.txt"));
    const nlohmann::json state = nlohmann::json::parse(LastLine(r.out), nullptr, false);
    ASSERT_TRUE(state.is_object());
    int gameOvers = 0, runCoins = 0, samples = 0;
    std::set<std::string> saved;
    for (const nlohmann::json& e : Lines(Read(dir.File("t.jsonl")))) {
        ASSERT_TRUE(e.is_object());
        if (e["ev"] == "gameover") {
            ++gameOvers;
            runCoins += e["coins"].get<int>();
        }
        if (e["ev"] == "sample") ++samples;
        if (e["ev"] == "save") saved.insert(e["key"].get<std::string>());
    }
    // Two ends of a run prove that the bot got from a finished run into another one by itself.
    EXPECT_GE(gameOvers, 2);
    EXPECT_GE(samples, 599);
    // With no coins collected, the comparison with the total below would hold for any save.
    EXPECT_GT(runCoins, 0);
    // Every run's coins went to the total (the first-run bonus adds its 5000 once).
    EXPECT_GE(state["totalCoin"].get<int>(), runCoins);
    EXPECT_GT(state["totalScore"].get<double>(), 100.0); // the fresh install's best was beaten
    for (const char* key : {"SaveCoin", "SaveScore", "SaveIndexRunTerrain", "SavePointRunTerrain"})
        EXPECT_TRUE(saved.count(key)) << key;
}

} // namespace
} // namespace zarnivo
