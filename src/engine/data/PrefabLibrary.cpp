/*
 * Reads prefab files into templates kept by name, and copies those templates into scenes. Both
 * kinds of load pass through Load, which parses the files into one PrefabLoader, builds them
 * together and adds the results to prefabs_ as its last step, so an earlier fault leaves the
 * library unchanged.
 */
#include "engine/data/PrefabLibrary.h"

#include "engine/Scene.h"
#include "engine/data/DataFiles.h"
#include "engine/data/Json.h"
#include "engine/data/PrefabLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace zarnivo {

bool PrefabLibrary::LoadFile(const std::string& path, std::string& error) {
    return Load({path}, error);
}

bool PrefabLibrary::LoadFolder(const std::string& path, std::string& error) {
    std::vector<std::string> files;
    return DataFiles::ListJson(path, files, error) && Load(files, error);
}

bool PrefabLibrary::Load(const std::vector<std::string>& files, std::string& error) {
    // Lets new files copy and refer to prefabs of earlier loads, and lets the loader refuse names
    // already taken.
    PrefabLoader loader(registry_, [this](const std::string& name) { return Find(name); });
    const Json::Limits limits;
    std::string text;
    for (const std::string& file : files) {
        std::string parseError;
        if (!DataFiles::Read(file, limits.maxBytes, text, error)) return false;
        Json document;
        if (!Json::Parse(text, document, parseError, limits)) {
            error = file + ": " + parseError;
            return false;
        }
        if (!loader.AddFile(file, std::move(document), error)) return false;
    }
    std::vector<PrefabLoader::Prefab> built;
    if (!loader.Build(built, error)) return false;
    // AddFile has refused duplicate names, so emplace finds no entry in its way.
    for (auto& p : built) prefabs_.emplace(p.name, std::move(p.root));
    return true;
}

const GameObject* PrefabLibrary::Find(const std::string& name) const {
    const auto it = prefabs_.find(name);
    return it == prefabs_.end() ? nullptr : it->second.get();
}

GameObject* PrefabLibrary::Instantiate(const std::string& name, Scene& scene, GameObject* parent) const {
    const GameObject* original = Find(name);
    return original ? scene.Instantiate(*original, parent) : nullptr;
}

} // namespace zarnivo
