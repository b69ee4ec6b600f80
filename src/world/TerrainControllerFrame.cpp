/*
 * Moves the shown tiles each frame and swaps a passed one for a new one. During a run the distance
 * follows the game speed; after a crash it is a fixed step until the slide has gone far enough.
 * Both paths read the front of the tile list, so each checks first that it is not empty.
 */
#include "core/Modules.h"
#include "engine/FrameClock.h"
#include "world/TerrainController.h"

namespace zarnivo {

void TerrainController::LateUpdate() {
    RunGameOverSlide();

    const StatusGame status = Modules.statusGame;
    const GameObject* flash = Modules.panelBGEffectBonus.get();
    const bool moving = status == StatusGame::play || status == StatusGame::bonusEffect;
    if (!moving || (flash && flash->activeSelf() && !Modules.runAffterDownBonus) || listShowTerrain.empty())
        return;

    const float distance = numEditSpeed * Modules.speedGame * Modules.speedAddMoreUse * time().deltaTime;
    MoveTerrain(-distance * static_cast<float>(runFront));
    RecycleTerrain();
    if (Modules.runLinks.trackRan) Modules.runLinks.trackRan(distance, runFront >= 0);
}

// After a crash the track slides back a little toward the hero, at a fixed step per frame.
void TerrainController::RunGameOverSlide() {
    if (Modules.statusGame != StatusGame::over || Modules.runGameOverEffect || listShowTerrain.empty())
        return;
    if (!Modules.getPointFirst) {
        Modules.getPointFirst = true;
        pointFirst = listShowTerrain[0]->transform().position().z;
    }
    MoveTerrain(speedEffect);
    // From 0, with a step of 0.25 and a limit of 3, the slide ends on the 13th frame, at 3.25.
    if (listShowTerrain[0]->transform().position().z > pointFirst + distanEffect)
        Modules.runGameOverEffect = true;
}

void TerrainController::MoveTerrain(float distance) {
    for (const Ref<GameObject>& tile : listShowTerrain) tile->transform().Translate({0.0f, 0.0f, distance});
}

void TerrainController::RecycleTerrain() {
    const GameObject& oldest = *listShowTerrain.front();
    // With destanShowMore at 15, a tile of length 20 goes once its centre is at z -25 or below.
    const bool passed = runFront >= 1
                            ? oldest.transform().position().z <= -0.5f * Length(oldest) - destanShowMore
                            : listShowTerrain.back()->transform().position().z >= -destanShowMore;
    if (!passed) return;
    listShowTerrain.front()->SetActive(false);
    listShowTerrain.erase(listShowTerrain.begin());
    // The old tile is already switched off and dropped, so it can be laid again here.
    AddNewTerrain(true);
}

} // namespace zarnivo
