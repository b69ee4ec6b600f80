#pragma once

namespace zarnivo {

class PrefabLibrary;

// The prefabs of the loaded content, for the parts that build pieces while the game runs
// (a hoverboard's look). Null until content is loaded; the boot sets it with each load.
class LoadedPrefabs {
public:
    static const PrefabLibrary* Get();
    static void Set(const PrefabLibrary* library);
};

} // namespace zarnivo
