// The shipped city track under load: building the whole tile pool, and one frame of the
// track at top speed in its densest scene with everything live — the stream, the pickups
// and obstacles of the shown tiles, and the physics with a hero-sized body on the road.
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
#include "world/CreatePoolTerrains.h"
#include "world/TerrainController.h"
#include "world/TerrainInformation.h"
#include "world/TrackData.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace zarnivo {
namespace {

// Loads the track data once per process and measures two costs on it: filling the tile pool, and a
// single scene tick with the track running. Both benchmarks reach the data through TheCity and
// create their tiles with BuildPool, each in a scene and physics world of its own. The global
// Modules links these parts, carrying the pool, the hero, the chosen scene and the speed, so it is
// reset before a new scene is built. The registry member must stay ahead of the library, which is
// constructed from it, and it is filled before any prefab is loaded.
struct City {
    ComponentRegistry registry;
    PrefabLibrary library{registry};
    TrackData track;
    bool ok = false;

    City() {
        DefineGameLayers();
        RegisterEngineComponents(registry);
        RegisterGameComponents(registry);
        std::string error;
        const std::string data = std::string(ZARNIVO_SOURCE_DIR) + "/data";
        ok = library.LoadFolder(data + "/prefabs/track", error) && track.Load(data, library, error);
        if (!ok) std::fprintf(stderr, "city: %s\n", error.c_str());
    }
};

// The local static loads on the first call. Both benchmarks check ok before their timed loops, so
// reading the data is never part of a measurement.
City& TheCity() {
    static City city;
    return city;
}

// Builds the pool one tile per physics step, as the loading screen does.
CreatePoolTerrains* BuildPool(Scene& scene) {
    std::string error;
    if (!TheCity().track.BuildPools(scene, TheCity().library, error)) return nullptr;
    auto* pool = Modules.poolTerrains->GetComponent<CreatePoolTerrains>();
    // Start is called by hand before the first tick; the scene is then stepped by 0.02 s until the
    // pool reports a fraction of 1.
    pool->CallStart();
    while (pool->GetPercent() < 1.0f) scene.Tick(0.02f);
    return pool;
}

void BM_PoolBuild(benchmark::State& state) {
    if (!TheCity().ok) return state.SkipWithError("city data did not load");
    for (auto _ : state) {
        // Without the reset, Modules would carry pointers from the previous iteration's scene,
        // which has already been destroyed.
        Modules.reset();
        // Scene and physics are locals of the timed loop, so their construction and teardown count
        // toward the result. The physics world is destroyed first, while its scene still exists.
        Scene scene("Loading");
        PhysicsWorld physics(scene);
        benchmark::DoNotOptimize(BuildPool(scene));
    }
}
BENCHMARK(BM_PoolBuild)->Unit(benchmark::kMillisecond);

// The normal scene with the most contents per unit of length.
int DensestScene(const CreatePoolTerrains& pool, const std::vector<int>& normal) {
    // Scene 0 is the answer when no listed scene qualifies. Starting the density at -1 lets a
    // scene with length but no contents still win over that fallback.
    int best = 0;
    double bestDensity = -1;
    for (int s : normal) {
        if (s < 0 || s >= static_cast<int>(pool.listUseTerrain.size())) continue;
        double contents = 0, length = 0;
        for (const auto& tile : pool.listUseTerrain[static_cast<std::size_t>(s)].listTerrain) {
            if (!tile) continue;
            const auto* info = tile->GetComponent<TerrainInformation>();
            // Density is taken over the whole scene and not averaged per tile: 12 displays on 60
            // units plus 8 on 40 give 20 / 100 = 0.2. On a tie the earlier scene stays.
            contents += static_cast<double>(info->listDisplays.size());
            length += info->lengthTerrain;
        }
        if (length > 0 && contents / length > bestDensity) {
            bestDensity = contents / length;
            best = s;
        }
    }
    return best;
}

void BM_TrackFrame(benchmark::State& state) {
    if (!TheCity().ok) return state.SkipWithError("city data did not load");
    Modules.reset();
    Modules.gameGuide = "NO";
    // A fixed seed makes draws from the shared generator repeat from one launch to the next.
    Random::Shared().Seed(1);
    Scene scene("MainGame");
    PhysicsWorld physics(scene);
    CreatePoolTerrains* pool = BuildPool(scene);

    // A hero-sized body resting on the middle lane.
    GameObject* hero = scene.CreateObject("Hero");
    hero->layer = Layers::NameToLayer("MCG-Hero");
    hero->transform().SetPosition({0, 0.5f, 0});
    auto* body = hero->AddComponent<Rigidbody>();
    // With z and rotation frozen, contacts cannot push the body along z or tip it over, which
    // keeps the load alike from frame to frame.
    body->freezePositionZ = true;
    body->freezeRotation = true;
    GameObject* box = scene.CreateObject("Collider", hero);
    box->layer = hero->layer;
    box->transform().SetLocalScale({1, 2, 1});
    box->transform().SetLocalPosition({0, 1, 0});
    box->AddComponent<BoxCollider>();
    Modules.mainCharacter = hero;

    GameObject* camera = scene.CreateObject("MainCamera");
    // The camera stays inactive while the controller is added and filled by ApplyTo, so the
    // controller does not go live before its data is in place.
    camera->SetActive(false);
    auto* stream = camera->AddComponent<TerrainController>();
    std::string error;
    if (!TheCity().track.ApplyTo(*stream, error)) return state.SkipWithError(error.c_str());
    camera->SetActive(true);
    // This has to follow ApplyTo, which supplies the list of normal scenes, and precede
    // ResetTerrain, so that the reset sees the chosen scene.
    Modules.indexTypeTerrain = DensestScene(*pool, stream->listIndexScenesNormal);
    stream->ResetTerrain();
    Modules.statusGame = StatusGame::play;
    Modules.speedGame = Modules.maxSpeedGame;
    // These 120 ticks are two simulated seconds, run before timing starts.
    for (int i = 0; i < 120; ++i) scene.Tick(1.0f / 60); // let the staged resets settle

    for (auto _ : state) {
        scene.Tick(1.0f / 60);
        // Play state and speeds are forced back after each tick, so a hit or pickup during one
        // frame cannot slow, stop or boost the next.
        Modules.speedGame = Modules.maxSpeedGame;
        Modules.statusGame = StatusGame::play;
        Modules.speedAddMoreUse = 1.0f;
    }
    state.counters["scene"] = Modules.indexTypeTerrain;
    state.counters["colliders"] = static_cast<double>(physics.colliderCount());
}
// No iteration count is fixed, so the library picks one; the same scene keeps running through all
// of them.
BENCHMARK(BM_TrackFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zarnivo
