#pragma once

#include "engine/data/Json.h"
#include "world/ListCodeTerrain.h"

#include <string>
#include <vector>

namespace zarnivo {

class GameObject;
class PrefabLibrary;
class Scene;
class TerrainController;

// The shipped city track: tile templates and the two pools come from the prefabs under
// data/prefabs/track; the scene code lists and the stream's tuning from data/track.json.
class TrackData {
public:
    // Reads and checks data/track.json under `dataDir`: every scene has tiles, every tile
    // code names a template of the library's tile pool, the stream starts in a scene that
    // exists. The prefabs must already be in the library.
    bool Load(const std::string& dataDir, const PrefabLibrary& library, std::string& error);

    // Makes the tile pool ("PoolTerrains") and the pool of other objects ("PoolOthers") in
    // the scene, gives the tile pool the scene lists and points the state record at both.
    // The tile pool still has to be built (CallStart), one tile per physics step.
    bool BuildPools(Scene& scene, const PrefabLibrary& library, std::string& error) const;

    // Sets the stream's tuning fields (normal and bonus scenes, speed scale, ...).
    bool ApplyTo(TerrainController& stream, std::string& error) const;

    const std::vector<ListCodeTerrain>& scenes() const { return scenes_; }

private:
    std::string path_;
    std::vector<ListCodeTerrain> scenes_;
    Json streamEntry_; // the "terrainController" entry
};

} // namespace zarnivo
