#pragma once

#include "engine/GameObject.h"
#include "engine/data/ComponentRegistry.h"

#include <map>
#include <memory>
#include <string>

namespace zarnivo {

class Scene;

// The loaded prefabs: templates kept outside any scene (none of their components ever
// wakes), found by name and copied into scenes. A load either takes every prefab it
// reads or, on the first error, none of them.
class PrefabLibrary {
public:
    explicit PrefabLibrary(const ComponentRegistry& registry) : registry_(registry) {}
    PrefabLibrary(const PrefabLibrary&) = delete;
    PrefabLibrary& operator=(const PrefabLibrary&) = delete;

    // One file. On failure returns false, puts into error the file, the JSON path and the
    // fault, and leaves the library as it was.
    bool LoadFile(const std::string& path, std::string& error);
    // Every *.json below the folder, in sorted path order, as one load: prefabs may copy
    // and refer to each other across files in any order.
    bool LoadFolder(const std::string& path, std::string& error);

    // The template of that name, or null.
    const GameObject* Find(const std::string& name) const;
    // A live copy of the template in the scene (under parent, when given); null when no
    // prefab has that name.
    GameObject* Instantiate(const std::string& name, Scene& scene, GameObject* parent = nullptr) const;

    std::size_t size() const { return prefabs_.size(); }

private:
    bool Load(const std::vector<std::string>& files, std::string& error);

    const ComponentRegistry& registry_;
    std::map<std::string, std::unique_ptr<GameObject>> prefabs_;
};

} // namespace zarnivo
