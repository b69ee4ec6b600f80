#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"

#include <glm/vec4.hpp>
#include <string>

namespace zarnivo {

// The loading screen: builds the tile pool while the progress bar fills and takes its
// colour from `colorStart` to `colorEnd`, then closes over the screen and loads the main
// scene. The pools survive the change; nothing comes back here.
class LoadController final : public Component {
    ZARNIVO_COMPONENT(LoadController)
public:
    std::string nameSceneLoad = "MainGame";
    Ref<GameObject> poolTerrains;
    Ref<GameObject> poolOthers;
    Ref<Image> imgProgress;
    glm::vec4 colorStart{1.0f};
    glm::vec4 colorEnd{1.0f};
    Ref<GameObject> effectPanel;
    // The screen's own binding: starts the sequence as soon as the screen starts.
    bool callStartOnStart = false;

    static void describe(Fields<LoadController>& f) {
        f.field("nameSceneLoad", &LoadController::nameSceneLoad);
        f.field("poolTerrains", &LoadController::poolTerrains);
        f.field("poolOthers", &LoadController::poolOthers);
        f.field("imgProgress", &LoadController::imgProgress);
        f.field("colorStart", &LoadController::colorStart);
        f.field("colorEnd", &LoadController::colorEnd);
        f.field("effectPanel", &LoadController::effectPanel);
        f.field("callStartOnStart", &LoadController::callStartOnStart);
        f.routine("CallStart", &LoadController::CallStart);
        f.routine("CallRun", &LoadController::CallRun);
        f.routine("CheckProgress", &LoadController::CheckProgress);
        f.routine("NextScene", &LoadController::NextScene);
    }

    void CallStart();
    void CallRun();
    void CheckProgress();
    void NextScene();

    // The bar's colour at a fill: exactly colorStart at 0 and exactly colorEnd at 1.
    glm::vec4 BarColor(float fill) const;

protected:
    void Start() override;

private:
    // The pool's completed share; a screen without a tile pool has nothing to wait for.
    float Progress() const;
};

} // namespace zarnivo
