// Cost of one frame of the track at top speed, against the size of the tile pool: the
// stream only touches the shown tiles and the one it lays, so a bigger pool (more scenes,
// more variants) must not make a frame dearer. Tiles carry thirty coin slots each, reset
// over frames as in play.
#include "core/Modules.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "world/CreatePoolTerrains.h"
#include "world/TerrainController.h"
#include "world/TerrainInformation.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace zarnivo {
namespace {

constexpr int kTilesPerScene = 20;
constexpr int kCoinsPerTile = 30;

// A tile template with its coins in three rows, built outside the game scene.
std::unique_ptr<GameObject> MakeTile(const std::string& code) {
    Scene builder("TileBuilder");
    GameObject* root = builder.CreateObject(code);
    auto* info = root->AddComponent<TerrainInformation>();
    info->codeTerrain = code;
    info->lengthTerrain = 30.0f;
    GameObject* coins = builder.CreateObject("Coins", root);
    info->coinDisplays = coins;
    info->coinInsteads = builder.CreateObject("CoinsOther", root);
    for (int row = 0; row < 3; ++row) {
        GameObject* group = builder.CreateObject("Row" + std::to_string(row), coins);
        for (int c = 0; c < kCoinsPerTile / 3; ++c)
            builder.CreateObject("Coin", group)
                ->transform()
                .SetLocalPosition({5.0f * (row - 1), 1.0f, 3.0f * c});
    }
    return Scene::Clone(*root);
}

void BM_TrackFrame(benchmark::State& state) {
    const int scenes = static_cast<int>(state.range(0));
    Modules.reset();
    Modules.gameGuide = "NO";
    Random::Shared().Seed(1);
    std::vector<std::unique_ptr<GameObject>> templates;
    for (int t = 0; t < kTilesPerScene; ++t) templates.push_back(MakeTile("T" + std::to_string(t)));
    {
        Scene scene;
        GameObject* holder = scene.CreateObject("PoolTerrains");
        auto* pool = holder->AddComponent<CreatePoolTerrains>();
        for (const auto& t : templates) pool->listTypeTerrain.emplace_back(t.get());
        std::vector<int> normal;
        for (int s = 0; s < scenes; ++s) {
            std::vector<std::string> codes;
            for (int t = 0; t < kTilesPerScene; ++t)
                codes.push_back("T" + std::to_string((t + s) % kTilesPerScene));
            pool->listSceneTerrain.emplace_back(codes);
            normal.push_back(s);
        }
        pool->CallStart();
        while (pool->GetPercent() < 1.0f) scene.Tick(0.02f);
        Modules.poolTerrains = holder;

        GameObject* camera = scene.CreateObject("MainCamera");
        auto* track = camera->AddComponent<TerrainController>();
        track->listIndexScenesNormal = normal;
        track->numEditSpeed = 22.0f;
        track->ResetTerrain();
        Modules.statusGame = StatusGame::play;
        Modules.speedGame = Modules.maxSpeedGame;
        for (auto _ : state) scene.Tick(1.0f / 60.0f);
        state.counters["pooledTiles"] = static_cast<double>(scenes * kTilesPerScene);
    }
    Modules.reset();
}
BENCHMARK(BM_TrackFrame)->Arg(1)->Arg(10)->Arg(100);

} // namespace
} // namespace zarnivo
