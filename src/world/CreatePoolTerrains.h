#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "world/ListCodeTerrain.h"
#include "world/ListUseTerrain.h"

#include <vector>

namespace zarnivo {

// Makes every track tile the game can show while the game loads, one per physics step so
// the loading screen stays responsive, and keeps them switched off under its object for
// the tile stream. Nothing is made or destroyed after this.
class CreatePoolTerrains final : public Component {
    ZARNIVO_COMPONENT(CreatePoolTerrains)
public:
    std::vector<Ref<GameObject>> listTypeTerrain;
    // Track scenes, indexed by scene number. A list of records is not a field kind the
    // scene data can fill, so whoever loads the track scenes sets it in code.
    std::vector<ListCodeTerrain> listSceneTerrain;
    std::vector<ListUseTerrain> listUseTerrain;
    int totalObject = 0;
    int runTime = 0;
    bool mesStart = false;
    int indexI = 0;
    int indexJ = 0;
    std::vector<Ref<GameObject>> listTerrainNow;

    static void describe(Fields<CreatePoolTerrains>& f) {
        f.field("listTypeTerrain", &CreatePoolTerrains::listTypeTerrain);
        f.field("totalObject", &CreatePoolTerrains::totalObject);
        f.field("runTime", &CreatePoolTerrains::runTime);
        f.field("mesStart", &CreatePoolTerrains::mesStart);
        f.field("indexI", &CreatePoolTerrains::indexI);
        f.field("indexJ", &CreatePoolTerrains::indexJ);
        f.field("listTerrainNow", &CreatePoolTerrains::listTerrainNow);
        f.routine("CallStart", &CreatePoolTerrains::CallStart);
    }

    // Starts building; the loader calls it once.
    void CallStart();
    // Share of the pool built, 0..1. An empty scene table has nothing to build and is
    // complete at once.
    float GetPercent() const;

protected:
    void FixedUpdate() override;

private:
    // Hands over every scene whose codes are all made, empty scenes included, so the
    // instance lists stay parallel to the scene table.
    void CloseFinishedScenes();
    const GameObject* FindTemplate(const std::string& code) const;
};

} // namespace zarnivo
