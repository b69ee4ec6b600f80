/*
 * Walks the scene table with a cursor, indexI for the scene and indexJ for the code, making at
 * most one tile per physics step. Tiles gather in listTerrainNow until the scene's codes run out,
 * then CloseFinishedScenes moves the list to listUseTerrain. CallStart must run first, as it
 * counts the codes and sets mesStart.
 */
#include "world/CreatePoolTerrains.h"

#include "engine/Scene.h"
#include "world/TerrainInformation.h"

namespace zarnivo {

void CreatePoolTerrains::CallStart() {
    indexI = 0;
    indexJ = 0;
    runTime = 0;
    totalObject = 0;
    for (const ListCodeTerrain& scene : listSceneTerrain)
        totalObject += static_cast<int>(scene.listTerrain.size());
    listTerrainNow.clear();
    mesStart = true;
    // Closes leading scenes that have no codes, so FixedUpdate finds the cursor on a real code.
    CloseFinishedScenes();
}

float CreatePoolTerrains::GetPercent() const {
    if (totalObject <= 0) return 1.0f;
    return static_cast<float>(runTime) / static_cast<float>(totalObject);
}

const GameObject* CreatePoolTerrains::FindTemplate(const std::string& code) const {
    for (const Ref<GameObject>& t : listTypeTerrain) {
        const GameObject* g = t.get();
        if (!g) continue;
        const auto* info = g->GetComponent<TerrainInformation>();
        if (info && info->codeTerrain == code) return g;
    }
    return nullptr;
}

void CreatePoolTerrains::CloseFinishedScenes() {
    while (indexI < static_cast<int>(listSceneTerrain.size()) &&
           indexJ >=
               static_cast<int>(listSceneTerrain[static_cast<std::size_t>(indexI)].listTerrain.size())) {
        listUseTerrain.emplace_back(std::move(listTerrainNow));
        listTerrainNow.clear();
        ++indexI;
        indexJ = 0;
    }
}

void CreatePoolTerrains::FixedUpdate() {
    if (!mesStart || runTime >= totalObject) return;
    const std::string& code =
        listSceneTerrain[static_cast<std::size_t>(indexI)].listTerrain[static_cast<std::size_t>(indexJ)];
    Ref<GameObject> made;
    if (const GameObject* original = FindTemplate(code)) {
        GameObject* tile = scene()->Instantiate(*original, &gameObject());
        tile->GetComponent<TerrainInformation>()->GetStart();
        tile->SetActive(false);
        made = tile;
    }
    // A code without a template still adds an empty entry and counts as built, so positions match
    // the codes and progress can reach 1.
    listTerrainNow.push_back(made);
    ++runTime;
    ++indexJ;
    CloseFinishedScenes();
}

} // namespace zarnivo
