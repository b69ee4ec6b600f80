/*
 * Keeps one process-wide pointer to the prefab library, which starts null and is replaced by each
 * Set.
 */
#include "core/LoadedPrefabs.h"

namespace zarnivo {
namespace {

// Returns a reference to the pointer itself, so Set can assign through it.
const PrefabLibrary*& Library() {
    static const PrefabLibrary* library = nullptr;
    return library;
}

} // namespace

const PrefabLibrary* LoadedPrefabs::Get() {
    return Library();
}

void LoadedPrefabs::Set(const PrefabLibrary* library) {
    Library() = library;
}

} // namespace zarnivo
