/*
 * Turns the track description on disk into checked data in memory, then into live pools and stream
 * settings. Load gathers the tile codes the pool prefab can make, parses the file, and tests each
 * scene and the stream's entry against what exists before it keeps the scenes. BuildPools and
 * ApplyTo work from the members Load filled, so Load has to succeed first. Failures travel as a
 * false result with a message in the caller's error string, which names the file and the place in
 * it when the data is at fault.
 */
#include "world/TrackData.h"

#include "core/Modules.h"
#include "engine/Scene.h"
#include "engine/data/DataFiles.h"
#include "engine/data/FieldReader.h"
#include "engine/data/Json.h"
#include "engine/data/PrefabLibrary.h"
#include "world/CreatePoolTerrains.h"
#include "world/TerrainController.h"
#include "world/TerrainInformation.h"

#include <set>
#include <utility>

namespace zarnivo {

namespace {

// Far beyond any track the game ships (a few hundred tiles, a few kilobytes), and small
// enough that a runaway file is refused before it is read, not after the pool is built.
constexpr std::size_t kMaxTrackBytes = 1u << 20;
// Counted over all scenes together, not for each scene.
constexpr std::size_t kMaxTiles = 20000;

// Returns false in every case, so a check can set its message and leave in one statement.
bool Fail(std::string& error, const std::string& message) {
    error = message;
    return false;
}

// The codes of the tile templates the tile pool can make.
bool TemplateCodes(const PrefabLibrary& library, std::set<std::string>& codes, std::string& error) {
    // Reads the prefab itself and makes no instance, so the codes are known before there is a
    // scene to build in.
    const GameObject* prefab = library.Find("PoolTerrains");
    const auto* pool = prefab ? prefab->GetComponent<CreatePoolTerrains>() : nullptr;
    if (!pool) return Fail(error, "no prefab \"PoolTerrains\" with its CreatePoolTerrains");
    // Empty references and templates without a TerrainInformation are passed over, and templates
    // sharing a code count once. The set may end up empty and the result still be true; Load then
    // refuses the first tile code it meets.
    for (const Ref<GameObject>& t : pool->listTypeTerrain)
        if (const GameObject* g = t.get())
            if (const auto* info = g->GetComponent<TerrainInformation>()) codes.insert(info->codeTerrain);
    return true;
}

// The stream's scene lists name scenes of the track, and a run has a normal scene to start in.
bool CheckSceneLists(const std::string& path, const TerrainController& probe, std::size_t sceneCount,
                     std::string& error) {
    // Only the normal list must have an entry. An empty bonus list passes, since the loop below
    // has nothing to check in it.
    if (probe.listIndexScenesNormal.empty())
        return Fail(
            error,
            path + ": /terrainController/listIndexScenesNormal: a track needs at least one normal scene");
    const std::pair<const char*, const std::vector<int>*> lists[] = {
        {"listIndexScenesNormal", &probe.listIndexScenesNormal},
        {"listIndexScenesBonus", &probe.listIndexScenesBonus}};
    for (const auto& [name, list] : lists) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const int index = (*list)[i];
            // With three scenes the valid indexes are 0 to 2, so 3 is refused as well as -1.
            if (index < 0 || static_cast<std::size_t>(index) >= sceneCount)
                return Fail(error, path + ": /terrainController/" + name + "/" + std::to_string(i) +
                                       ": no scene " + std::to_string(index) +
                                       " in /listSceneTerrain (it has " + std::to_string(sceneCount) + ")");
        }
    }
    return true;
}

} // namespace

// The checks stop at the first failure. scenes_ is replaced only at the very end, so a failed Load
// leaves the former scenes, while path_ and perhaps streamEntry_ have already changed.
bool TrackData::Load(const std::string& dataDir, const PrefabLibrary& library, std::string& error) {
    path_ = dataDir + "/track.json";
    std::set<std::string> templates;
    if (!TemplateCodes(library, templates, error)) return false;
    std::string text;
    if (!DataFiles::Read(path_, kMaxTrackBytes, text, error)) return false;
    Json track;
    std::string parseError;
    if (!Json::Parse(text, track, parseError)) return Fail(error, path_ + ": " + parseError);

    const Json* list = track.Find("listSceneTerrain");
    if (!list || !list->isArray())
        return Fail(error, path_ + ": /listSceneTerrain: expected an array of scenes");
    std::vector<ListCodeTerrain> scenes;
    std::size_t tiles = 0;
    for (std::size_t i = 0; i < list->items().size(); ++i) {
        const Json& scene = list->items()[i];
        const Json* codes = scene.Find("listTerrain");
        const std::string where = path_ + ": /listSceneTerrain/" + std::to_string(i) + "/listTerrain";
        if (!codes || !codes->isArray()) return Fail(error, where + ": expected an array of tile codes");
        // A scene without tiles leaves the road empty and every run falls.
        if (codes->items().empty()) return Fail(error, where + ": a scene needs at least one tile");
        // The running total is tested before the scene's codes are looked at. Scenes of 12000 and
        // 9000 tiles make 21000 and fail at the second one, while exactly 20000 still passes.
        tiles += codes->items().size();
        if (tiles > kMaxTiles)
            return Fail(error, where + ": more than " + std::to_string(kMaxTiles) + " tiles in the track");
        ListCodeTerrain entry;
        for (std::size_t j = 0; j < codes->items().size(); ++j) {
            const Json& code = codes->items()[j];
            const std::string at = where + "/" + std::to_string(j);
            if (!code.isString()) return Fail(error, at + ": expected tile codes as texts");
            // The saved track position joins codes with ";", so a code may not hold one.
            if (code.asString().find(';') != std::string::npos)
                return Fail(error, at + ": a tile code may not contain \";\"");
            if (!templates.count(code.asString()))
                return Fail(error, at + ": no tile template has the code \"" + code.asString() + "\"");
            entry.listTerrain.push_back(code.asString());
        }
        scenes.push_back(std::move(entry));
    }

    const Json* stream = track.Find("terrainController");
    if (!stream || !stream->isObject())
        return Fail(error, path_ + ": /terrainController: expected an object");
    // Check the entry now, so a misspelt field stops the boot here and not mid-game.
    TerrainController probe;
    // ApplyTo reads streamEntry_, so the entry has to be stored before the probe can try it.
    streamEntry_ = *stream;
    if (!ApplyTo(probe, error) || !CheckSceneLists(path_, probe, scenes.size(), error)) return false;
    scenes_ = std::move(scenes);
    return true;
}

// Each key is looked up by name among the fields the stream's type describes. Fields the entry
// does not mention keep their values. An error stops the walk, and fields set before it stay set,
// which is why Load tries the entry on a throwaway probe first.
bool TrackData::ApplyTo(TerrainController& stream, std::string& error) const {
    for (const auto& [key, value] : streamEntry_.members()) {
        if (key == "type") {
            if (value.asString() != "TerrainController")
                return Fail(error, path_ + ": /terrainController/type: expected \"TerrainController\"");
            // The type key only confirms which component the entry is meant for; it is not a
            // field, so it must not reach the lookup below.
            continue;
        }
        const FieldInfo* field = stream.type().FindField(key);
        if (!field)
            return Fail(error,
                        path_ + ": /terrainController/" + key + ": TerrainController has no such field");
        if (!FieldReader::Read(stream, *field, value, path_ + ": /terrainController/" + key, error))
            return false;
    }
    return true;
}

bool TrackData::BuildPools(Scene& scene, const PrefabLibrary& library, std::string& error) const {
    GameObject* tiles = library.Instantiate("PoolTerrains", scene);
    if (!tiles) return Fail(error, "no prefab \"PoolTerrains\"");
    auto* pool = tiles->GetComponent<CreatePoolTerrains>();
    if (!pool) return Fail(error, "prefab \"PoolTerrains\" has no CreatePoolTerrains");
    // A copy, since this method is const: scenes_ stays whole for scenes() and for another build.
    pool->listSceneTerrain = scenes_;
    GameObject* others = library.Instantiate("PoolOthers", scene);
    if (!others) return Fail(error, "no prefab \"PoolOthers\"");
    // The shared record is written only once both pools exist, so a failure above leaves its
    // earlier entries as they were.
    Modules.poolTerrains = tiles;
    Modules.poolOthers = others;
    return true;
}

} // namespace zarnivo
