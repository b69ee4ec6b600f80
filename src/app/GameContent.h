#pragma once

#include "engine/data/ComponentRegistry.h"
#include "engine/data/PrefabLibrary.h"
#include "world/TrackData.h"

#include <memory>
#include <string>

namespace zarnivo {

// Everything the game is built from, loaded once per process from the data folder: the
// layers, the component types, every prefab under prefabs/ (one load, so pages, tiles,
// heroes and boards may refer to each other), the hero clips, the interface animations
// and the track's scene lists. Sounds are synthesised separately (they take a moment).
class GameContent {
public:
    // Loads (or reloads) from `dataDir`; on failure keeps nothing and says why.
    static bool Load(const std::string& dataDir, std::string& error);
    static bool loaded();

    static const PrefabLibrary& Prefabs();
    static const TrackData& Track();
    static const ComponentRegistry& Registry();
    static const std::string& DataDir();

    // Once the sounds are synthesised: every clip the game plays by name (the resource
    // list's audio… names) has a recipe, or the error names the first that has none.
    static bool CheckClips(std::string& error);

    // A live copy of the prefab in the scene, or null when there is none of that name.
    static GameObject* Instantiate(const std::string& prefab, Scene& scene, GameObject* parent = nullptr);
};

} // namespace zarnivo
