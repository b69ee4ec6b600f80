/*
 * Loads a track.json through TrackData, once from the project's own data folder and then from
 * small texts written to temporary folders, and checks the outcome. Both tests first register the
 * engine and game components and fill a PrefabLibrary with the track prefabs, because Load checks
 * tile codes against that library. The shipped track then goes on through BuildPools, which leaves
 * its pools in the shared Modules, and ApplyTo, which sets up a TerrainController. A refused track
 * must return false, name the file and the place in its message, and hold no scenes.
 */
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
    ASSERT_TRUE(track.Load(data, library, error)) << error;

    // BuildPools hands over its results through Modules, so it is emptied first: the two pool
    // checks below can then pass only on pools made by this call.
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
    // Cleared while the scene still exists, so that a later test does not find this scene's pools
    // in Modules.
    Modules.reset();
}

// A track that would leave the road empty or unreadable is refused at load, with the file
// and the place in it. The shipped tile templates are the ones there are.
TEST(TrackDataTest, BrokenTrackFilesSayWhere) {
    DefineGameLayers();
    ComponentRegistry registry;
    RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
    PrefabLibrary library(registry);
    std::string error;
    ASSERT_TRUE(library.LoadFolder(std::string(ZARNIVO_SOURCE_DIR) + "/data/prefabs/track", error)) << error;

    // A fragment without outer braces. oneScene opens the document and ends in a comma, so
    // oneScene + stream + "}" makes one complete track.
    const std::string stream = R"("terrainController": {"listIndexScenesNormal": [0]})";
    const std::string oneScene = R"({"listSceneTerrain": [{"listTerrain": ["S01"]}], )";
    // A track of a million tiles, refused before it is read.
    std::string huge = R"({"listSceneTerrain": [{"listTerrain": [)";
    // The first tile goes in without a comma, which keeps the list valid JSON. Its size, about six
    // million characters, is then the only thing wrong with it.
    for (int i = 0; i < 1000000; ++i) huge += i ? ",\"S01\"" : "\"S01\"";
    huge += "]}], " + stream + "}";
    const struct {
        std::string text;
        std::string message; // part of the message after the file's name
    } cases[] = {
        {"{", "track.json: 1:2"},
        {R"({"terrainController": {}})", "track.json: /listSceneTerrain"},
        {R"({"listSceneTerrain": [{"codes": []}], "terrainController": {}})",
         "/listSceneTerrain/0/listTerrain"},
        {R"({"listSceneTerrain": [{"listTerrain": [1]}], "terrainController": {}})", "tile codes as texts"},
        {R"({"listSceneTerrain": [], "terrainController": {"numEditSped": 3}})",
         "/terrainController/numEditSped"},
        {R"({"listSceneTerrain": [], "terrainController": {"numEditSpeed": "fast"}})",
         "/terrainController/numEditSpeed"},
        {R"({"listSceneTerrain": []})", "/terrainController"},
        {R"({"listSceneTerrain": [], "terrainController": {}})",
         "/terrainController/listIndexScenesNormal: a track needs at least one normal scene"},
        {oneScene + R"("terrainController": {"listIndexScenesNormal": []}})", "at least one normal scene"},
        {R"({"listSceneTerrain": [{"listTerrain": ["S01"]}, {"listTerrain": []}], )" + stream + "}",
         "/listSceneTerrain/1/listTerrain: a scene needs at least one tile"},
        {R"({"listSceneTerrain": [{"listTerrain": ["S01", "Q42"]}], )" + stream + "}",
         "/listSceneTerrain/0/listTerrain/1: no tile template has the code \"Q42\""},
        {R"({"listSceneTerrain": [{"listTerrain": ["S01;S02"]}], )" + stream + "}",
         "/listSceneTerrain/0/listTerrain/0: a tile code may not contain \";\""},
        {oneScene + R"("terrainController": {"listIndexScenesNormal": [0, 1]}})",
         "/terrainController/listIndexScenesNormal/1: no scene 1 in /listSceneTerrain (it has 1)"},
        {oneScene + R"("terrainController": {"listIndexScenesNormal": [0], "listIndexScenesBonus": [-1]}})",
         "/terrainController/listIndexScenesBonus/0: no scene -1"},
        {huge, "track.json"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load opens it.
        std::ofstream(dir.File("track.json")) << c.text;
        TrackData track;
        // The library and error are shared by all cases; a message left from the previous case
        // could otherwise satisfy the searches below.
        error.clear();
        EXPECT_FALSE(track.Load(dir.path().string(), library, error)) << c.text.substr(0, 200);
        EXPECT_NE(error.find(dir.File("track.json")), std::string::npos) << error;
        // For the huge track the expected part is just the file's name, so that case fixes the
        // refusal but not its wording.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // This matters most where an early scene is good and a later one is not: with S01 in scene
        // 0 and no tiles in scene 1, scene 0 must not stay behind either.
        EXPECT_TRUE(track.scenes().empty()) << "a refused track keeps nothing";
    }

    // Within the limits, a small track of known tiles loads.
    TempDir dir;
    std::ofstream(dir.File("track.json")) << oneScene + stream + "}";
    TrackData track;
    EXPECT_TRUE(track.Load(dir.path().string(), library, error)) << error;
    EXPECT_EQ(track.scenes().size(), 1u);
}

} // namespace
} // namespace zarnivo
