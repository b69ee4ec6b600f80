/*
 * Drives the loading sequence as a chain of delayed calls, each step scheduling the next:
 * CallStart, CallRun, CheckProgress until the pool is full, then NextScene. With no tile pool the
 * chain still runs through, taking about 2.2 s (1.0 + 0.02 + 1.2).
 */
#include "ui/LoadController.h"

#include "core/Modules.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Image.h"
#include "ui/RunEffectPanel.h"
#include "world/CreatePoolTerrains.h"

namespace zarnivo {

void LoadController::Start() {
    if (callStartOnStart) CallStart();
}

void LoadController::CallStart() {
    // Both pools are in Modules before CallRun starts the tile building a second later.
    Modules.poolTerrains = poolTerrains;
    Modules.poolOthers = poolOthers;
    Invoke("CallRun", 1.0f);
}

void LoadController::CallRun() {
    if (GameObject* pool = poolTerrains.get())
        if (auto* tiles = pool->GetComponent<CreatePoolTerrains>()) tiles->CallStart();
    Invoke("CheckProgress", 0.02f);
}

float LoadController::Progress() const {
    const GameObject* pool = poolTerrains.get();
    const auto* tiles = pool ? pool->GetComponent<CreatePoolTerrains>() : nullptr;
    // Without tiles the share is 1, so the first check already goes on to the closing.
    return tiles ? tiles->GetPercent() : 1.0f;
}

glm::vec4 LoadController::BarColor(float fill) const {
    // Written as a weighted sum so both ends come out exact, not within a rounding.
    return colorStart * (1.0f - fill) + colorEnd * fill;
}

void LoadController::CheckProgress() {
    const float fill = Progress();
    if (Image* bar = imgProgress.get()) {
        bar->fillAmount = fill;
        bar->color = BarColor(fill);
    }
    // Each check books just one more, so polling stops by itself once the share reaches 1.
    if (fill < 1.0f) {
        Invoke("CheckProgress", 0.02f);
        return;
    }
    if (GameObject* panel = effectPanel.get()) {
        panel->SetActive(true);
        if (auto* effect = panel->GetComponent<RunEffectPanel>()) effect->CallClose();
    }
    // The delay leaves the closing effect 1.2 s before the scene change is requested.
    Invoke("NextScene", 1.2f);
}

void LoadController::NextScene() {
    CancelInvoke();
    if (Scene* s = scene())
        if (SceneManager* scenes = SceneManager::Of(*s)) scenes->LoadSceneAsync(nameSceneLoad);
}

} // namespace zarnivo
