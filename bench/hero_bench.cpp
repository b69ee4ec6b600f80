// The hero's cost on the densest tile of the shipped city: a frame of play with the hero
// changing lanes, jumping and rolling among the tile's boxes (and the same with the chaser
// replaying him), and the probes he casts for the track and the hoverbike.
#include "app/GameComponents.h"
#include "core/GameLayers.h"
#include "core/Modules.h"
#include "engine/Layers.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "hero/EnemyController.h"
#include "hero/HeroController.h"
#include "world/CreatePoolTerrains.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace zarnivo {
namespace {

// Finds the tile the hero benchmarks run on: of the tiles listed in the pool prefab, the one with
// the most BoxColliders. densest stays null if the folder does not load, the prefab or its
// CreatePoolTerrains is missing, or no listed tile has a box, so callers test it before building a
// Run.
struct City {
    ComponentRegistry registry;
    // Takes the registry by reference, so registry has to stay declared above it.
    PrefabLibrary library{registry};
    const GameObject* densest = nullptr;
    std::size_t boxes = 0;

    City() {
        DefineGameLayers();
        RegisterEngineComponents(registry);
        RegisterGameComponents(registry);
        std::string error;
        if (!library.LoadFolder(std::string(ZARNIVO_SOURCE_DIR) + "/data/prefabs/track", error)) {
            std::fprintf(stderr, "hero bench: %s\n", error.c_str());
            return;
        }
        const GameObject* pool = library.Find("PoolTerrains");
        const auto* create = pool ? pool->GetComponent<CreatePoolTerrains>() : nullptr;
        if (!create) return;
        for (const auto& ref : create->listTypeTerrain) {
            if (!ref) continue;
            std::vector<BoxCollider*> found;
            ref->GetComponentsInChildren<BoxCollider>(found, true);
            // Strictly greater, so the first of equals is kept: with counts 12, 30, 30 the second
            // tile wins.
            if (found.size() > boxes) {
                boxes = found.size();
                densest = ref.get();
            }
        }
    }
};

// Built on the first call and shared afterwards. The benchmarks call it ahead of their loops,
// which keeps loading and counting out of the timings.
City& TheCity() {
    static City city;
    return city;
}

// The hero as the scene data builds him, standing on the middle of the tile.
struct Run {
    Scene scene{"HeroBench"};
    // Declared after scene because it is built on it; it is also destroyed first.
    PhysicsWorld world{scene};
    HeroController* hero = nullptr;
    int frame = 0;

    explicit Run(bool withChaser) {
        // Modules and the random generator are global and outlive a Run. Resetting one and seeding
        // the other gives each Run the same start, whichever benchmark ran before.
        Modules.reset();
        Modules.gameGuide = "NO";
        Random::Shared().Seed(1);
        // Dereferences densest unchecked: the caller must have made sure that the city loaded.
        scene.Instantiate(*TheCity().densest)->transform().SetLocalPosition({0, 0, 0});
        GameObject* h = scene.CreateObject("Hero");
        h->layer = Layers::NameToLayer("MCG-Hero");
        h->transform().SetLocalPosition({0, 0.01f, 0});
        auto* body = h->AddComponent<Rigidbody>();
        body->freezePositionZ = body->freezeRotation = true;
        GameObject* box = scene.CreateObject("Collider", h);
        box->layer = h->layer;
        // Centre at height 1 and a y scale of 2: a unit box then reaches from 0 to 2, with the
        // hero's origin at his feet.
        box->transform().SetLocalPosition({0, 1, 0});
        box->transform().SetLocalScale({1, 2, 1});
        box->AddComponent<BoxCollider>();
        GameObject* ray = scene.CreateObject("PointCheckRay", h);
        ray->transform().SetLocalPosition({0, 1, 0});
        // Made by hand rather than with AddComponent, so the collider, the ray point and the
        // speeds are filled in before the controller joins its object.
        auto made = std::make_unique<HeroController>();
        made->myCollider = box;
        made->pointCheckRay = ray;
        made->speedMoveLeftRight = made->speedMoveBack = 5.0f;
        made->speedJumpNormal = 4.0f;
        // Ownership moves to the object here; hero is only a pointer to it, valid while scene
        // lives.
        hero = static_cast<HeroController*>(h->AttachComponent(std::move(made)));
        Modules.mainCharacter = h;
        if (withChaser) {
            GameObject* police = scene.CreateObject("Police");
            auto* chaser = police->AddComponent<EnemyController>();
            chaser->pointZNear = -6.0f;
            chaser->pointZFar = -30.0f;
            hero->enemyController = chaser;
        }
        Modules.statusGame = StatusGame::play;
        hero->ReStart();
        if (withChaser) hero->enemyController->ReStart();
    }

    // One frame of play; every half second a command, round the four swipes.
    void Frame() {
        // Written again each frame, so whatever the last Tick left in them, the next one starts in
        // play with the distance at 2.
        Modules.statusGame = StatusGame::play;
        Modules.distanceEnemy = 2;
        // Frames 30, 60, 90 and 120 give 1, 2, 3 and 0: up, right, down, left. Each round has one
        // left and one right, and the frames between carry no command.
        if (++frame % 30 == 0) switch ((frame / 30) % 4) {
            case 0:
                hero->MoveLeft(true);
                break;
            case 1:
                hero->MoveUp(true);
                break;
            case 2:
                hero->MoveRight(true);
                break;
            default:
                hero->MoveDown(true);
                break;
            }
        scene.Tick(1.0f / 60.0f);
    }
};

void BM_HeroFrame(benchmark::State& state) {
    if (!TheCity().densest) return state.SkipWithError("city data did not load");
    const bool chaser = state.range(0) != 0;
    Run run(chaser);
    for (auto _ : state) run.Frame();
    state.counters["tileBoxes"] = static_cast<double>(TheCity().boxes);
    // Clears what Run put into the globals, the pointer to the hero among them, before run and its
    // scene are destroyed on return.
    Modules.reset();
}
BENCHMARK(BM_HeroFrame)->ArgName("chaser")->Arg(0)->Arg(1);

// The ground ray stack the track asks for, and the ceiling probe of the hoverbike.
void BM_HeroProbes(benchmark::State& state) {
    if (!TheCity().densest) return state.SkipWithError("city data did not load");
    Run run(false);
    // No Tick in this loop: the probes are cast from the pose that ReStart left, so movement adds
    // nothing to the time.
    for (auto _ : state) {
        benchmark::DoNotOptimize(run.hero->GetGroundNear());
        run.hero->CheckCeintBlock();
    }
    Modules.reset();
}
BENCHMARK(BM_HeroProbes);

} // namespace
} // namespace zarnivo
