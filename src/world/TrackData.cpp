#include "world/TrackData.h"

#include "core/Modules.h"
#include "engine/Scene.h"
#include "engine/data/DataFiles.h"
#include "engine/data/FieldReader.h"
#include "engine/data/Json.h"
#include "engine/data/PrefabLibrary.h"
#include "world/CreatePoolTerrains.h"
#include "world/TerrainController.h"

namespace zarnivo {

namespace {
bool Fail(std::string& error, const std::string& message) {
    error = message;
    return false;
}
} // namespace

bool TrackData::Load(const std::string& dataDir, std::string& error) {
    path_ = dataDir + "/track.json";
    std::string text;
    if (!DataFiles::Read(path_, Json::Limits{}.maxBytes, text, error)) return false;
    Json track;
    std::string parseError;
    if (!Json::Parse(text, track, parseError)) return Fail(error, path_ + ": " + parseError);

    const Json* list = track.Find("listSceneTerrain");
    if (!list || !list->isArray())
        return Fail(error, path_ + ": /listSceneTerrain: expected an array of scenes");
    std::vector<ListCodeTerrain> scenes;
    for (std::size_t i = 0; i < list->items().size(); ++i) {
        const Json& scene = list->items()[i];
        const Json* codes = scene.Find("listTerrain");
        const std::string where = path_ + ": /listSceneTerrain/" + std::to_string(i) + "/listTerrain";
        if (!codes || !codes->isArray()) return Fail(error, where + ": expected an array of tile codes");
        ListCodeTerrain entry;
        for (const Json& code : codes->items()) {
            if (!code.isString()) return Fail(error, where + ": expected tile codes as texts");
            entry.listTerrain.push_back(code.asString());
        }
        scenes.push_back(std::move(entry));
    }

    const Json* stream = track.Find("terrainController");
    if (!stream || !stream->isObject())
        return Fail(error, path_ + ": /terrainController: expected an object");
    // Check the entry now, so a misspelt field stops the boot here and not mid-game.
    TerrainController probe;
    streamEntry_ = *stream;
    scenes_ = std::move(scenes);
    return ApplyTo(probe, error);
}

bool TrackData::ApplyTo(TerrainController& stream, std::string& error) const {
    for (const auto& [key, value] : streamEntry_.members()) {
        if (key == "type") {
            if (value.asString() != "TerrainController")
                return Fail(error, path_ + ": /terrainController/type: expected \"TerrainController\"");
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
    pool->listSceneTerrain = scenes_;
    GameObject* others = library.Instantiate("PoolOthers", scene);
    if (!others) return Fail(error, "no prefab \"PoolOthers\"");
    Modules.poolTerrains = tiles;
    Modules.poolOthers = others;
    return true;
}

} // namespace zarnivo
