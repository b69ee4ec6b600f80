#include "app/GameContent.h"

#include "app/GameComponents.h"
#include "core/GameLayers.h"
#include "core/ListResourcesGame.h"
#include "core/LoadedPrefabs.h"
#include "engine/GameObject.h"
#include "engine/animation/AnimatorLibrary.h"
#include "engine/animation/ClipLibrary.h"
#include "engine/audio/AudioClip.h"

namespace zarnivo {

namespace {

struct Content {
    ComponentRegistry registry;
    std::unique_ptr<PrefabLibrary> prefabs;
    TrackData track;
    std::string dataDir;
};

// Never destroyed: at the end of the process the templates (thousands of objects) go back
// with its memory in one sweep instead of being freed one by one. What it holds stays
// reachable, so a leak checker counts it as memory in use rather than lost. A reload still
// frees the content it replaces.
std::unique_ptr<Content>& Current() {
    static auto* const content = new std::unique_ptr<Content>();
    return *content;
}

} // namespace

bool GameContent::Load(const std::string& dataDir, std::string& error) {
    DefineGameLayers();
    auto next = std::make_unique<Content>();
    RegisterEngineComponents(next->registry);
    RegisterGameComponents(next->registry);
    next->prefabs = std::make_unique<PrefabLibrary>(next->registry);
    next->dataDir = dataDir;
    if (!next->prefabs->LoadFolder(dataDir + "/prefabs", error) ||
        !next->track.Load(dataDir, *next->prefabs, error) ||
        !ClipLibrary::LoadFolder(dataDir + "/clips", error) ||
        !AnimatorLibrary::LoadFolder(dataDir + "/animators", error))
        return false;
    Current() = std::move(next);
    LoadedPrefabs::Set(Current()->prefabs.get());
    return true;
}

bool GameContent::loaded() {
    return Current() != nullptr;
}

const PrefabLibrary& GameContent::Prefabs() {
    return *Current()->prefabs;
}

const TrackData& GameContent::Track() {
    return Current()->track;
}

const ComponentRegistry& GameContent::Registry() {
    return Current()->registry;
}

const std::string& GameContent::DataDir() {
    return Current()->dataDir;
}

bool GameContent::CheckClips(std::string& error) {
    const GameObject* list = loaded() ? Prefabs().Find("ListResources") : nullptr;
    auto* resources = list ? list->GetComponent<ListResourcesGame>() : nullptr;
    if (!resources) {
        error = "no prefab \"ListResources\" with its ListResourcesGame";
        return false;
    }
    // The resource list is only read here; its field descriptions serve any instance.
    auto& fields = const_cast<ListResourcesGame&>(*resources);
    for (const FieldInfo& field : resources->type().fields) {
        if (field.kind != FieldKind::String || !field.name.starts_with("audio")) continue;
        const auto& clip = *static_cast<const std::string*>(field.address(fields));
        if (AudioLibrary::Find(clip)) continue;
        error = DataDir() + "/sounds: no recipe for the sound \"" + clip +
                "\" that ListResources plays (/ListResourcesGame/" + field.name + ")";
        return false;
    }
    return true;
}

GameObject* GameContent::Instantiate(const std::string& prefab, Scene& scene, GameObject* parent) {
    return loaded() ? Current()->prefabs->Instantiate(prefab, scene, parent) : nullptr;
}

} // namespace zarnivo
