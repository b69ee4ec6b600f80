#include "world/TrackData.h"

#include "app/GameComponents.h"
#include "core/GameLayers.h"
#include "core/Modules.h"
#include "engine/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/PrefabLibrary.h"
#include "platform/TempDir.h"
#include "world/CreatePoolTerrains.h"
#include "world/TerrainController.h"

#include <fstream>
#include <gtest/gtest.h>

namespace zarnivo {
namespace {

TEST(TrackDataTest, ShippedTrackBuildsItsPoolsAndTunesTheStream) {
    DefineGameLayers();
    ComponentRegistry registry;
    RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
    PrefabLibrary library(registry);
    std::string error;
    const std::string data = std::string(ZARNIVO_SOURCE_DIR) + "/data";
    ASSERT_TRUE(library.LoadFolder(data + "/prefabs/track", error)) << error;
    TrackData track;
    ASSERT_TRUE(track.Load(data, error)) << error;

    Modules.reset();
    Scene scene;
    ASSERT_TRUE(track.BuildPools(scene, library, error)) << error;
    ASSERT_TRUE(Modules.poolTerrains);
    ASSERT_TRUE(Modules.poolOthers);
    auto* pool = Modules.poolTerrains->GetComponent<CreatePoolTerrains>();
    EXPECT_EQ(pool->listSceneTerrain.size(), track.scenes().size());
    TerrainController stream;
    ASSERT_TRUE(track.ApplyTo(stream, error)) << error;
    EXPECT_FALSE(stream.listIndexScenesNormal.empty());
    EXPECT_GT(stream.numEditSpeed, 1.0f) << "the shipped speed scale, not the bare default";
    Modules.reset();
}

TEST(TrackDataTest, BrokenTrackFilesSayWhere) {
    const struct {
        const char* text;
        const char* where; // part of the message
    } cases[] = {
        {"{", "track.json: 1:2"},
        {R"({"terrainController": {}})", "/listSceneTerrain"},
        {R"({"listSceneTerrain": [{"codes": []}], "terrainController": {}})",
         "/listSceneTerrain/0/listTerrain"},
        {R"({"listSceneTerrain": [{"listTerrain": [1]}], "terrainController": {}})", "tile codes as texts"},
        {R"({"listSceneTerrain": [], "terrainController": {"numEditSped": 3}})",
         "/terrainController/numEditSped"},
        {R"({"listSceneTerrain": [], "terrainController": {"numEditSpeed": "fast"}})",
         "/terrainController/numEditSpeed"},
        {R"({"listSceneTerrain": []})", "/terrainController"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        std::ofstream(dir.File("track.json")) << c.text;
        TrackData track;
        std::string error;
        EXPECT_FALSE(track.Load(dir.path().string(), error)) << c.text;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
    }
}

} // namespace
} // namespace zarnivo
