#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "world/CreatePoolTerrains.h"

#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace zarnivo {

class TerrainInformation;

// Sits on the main camera and streams the track: lays pooled tiles end to end, moves
// them toward the hero every frame, recycles the one behind him, raises the game speed
// over time, reports the distance run (the main screen scores it) and where the track
// should resume.
class TerrainController final : public Component {
    ZARNIVO_COMPONENT(TerrainController)
public:
    int indexScenesNow = 0;
    std::vector<int> listIndexScenesNormal;
    std::vector<int> listIndexScenesBonus;
    int maxShowTerrainFront = 4;
    int maxShowTerrainBack = 4;
    int originMaxShowFront = 4;
    int originMaxShowBack = 4;
    int runFront = 1;
    std::vector<Ref<GameObject>> listShowTerrain;
    int runCodeTerrain = 0;
    float pointCodeTerrain = 0.0f;
    std::string listCodeTerrain;
    float numEditSpeed = 0.75f;
    float timeChangeSpeed = 3.0f;
    float stepSpeedMove = 0.001f;
    float destanShowMore = 15.0f;
    Ref<CreatePoolTerrains> poolTerrains;
    float oldSpeedGame = 1.0f;
    int oldIndexScenesNow = -1;
    float pointFirst = 0.0f;
    float distanEffect = 3.0f;
    float speedEffect = 0.25f;

    static void describe(Fields<TerrainController>& f) {
        f.field("indexScenesNow", &TerrainController::indexScenesNow);
        f.field("listIndexScenesNormal", &TerrainController::listIndexScenesNormal);
        f.field("listIndexScenesBonus", &TerrainController::listIndexScenesBonus);
        f.field("maxShowTerrainFront", &TerrainController::maxShowTerrainFront);
        f.field("maxShowTerrainBack", &TerrainController::maxShowTerrainBack);
        f.field("originMaxShowFront", &TerrainController::originMaxShowFront);
        f.field("originMaxShowBack", &TerrainController::originMaxShowBack);
        f.field("runFront", &TerrainController::runFront);
        f.field("listShowTerrain", &TerrainController::listShowTerrain);
        f.field("runCodeTerrain", &TerrainController::runCodeTerrain);
        f.field("pointCodeTerrain", &TerrainController::pointCodeTerrain);
        f.field("listCodeTerrain", &TerrainController::listCodeTerrain);
        f.field("numEditSpeed", &TerrainController::numEditSpeed);
        f.field("timeChangeSpeed", &TerrainController::timeChangeSpeed);
        f.field("stepSpeedMove", &TerrainController::stepSpeedMove);
        f.field("destanShowMore", &TerrainController::destanShowMore);
        f.field("poolTerrains", &TerrainController::poolTerrains);
        f.field("oldSpeedGame", &TerrainController::oldSpeedGame);
        f.field("oldIndexScenesNow", &TerrainController::oldIndexScenesNow);
        f.field("pointFirst", &TerrainController::pointFirst);
        f.field("distanEffect", &TerrainController::distanEffect);
        f.field("speedEffect", &TerrainController::speedEffect);
        f.routine("UpdateSpeedMap", &TerrainController::UpdateSpeedMap);
        f.routine("UpdateSpeedBack", &TerrainController::UpdateSpeedBack);
    }

    // Rebuilds the track at the saved resume point and starts the speed curve.
    void ResetTerrain();
    // Leaves a bonus scene for the scene streamed before it; otherwise starts `indexScene`,
    // or with -1 a different normal scene drawn at random.
    void SetNewScene(int indexScene);
    // Starts a bonus scene, laid backwards from its end while the world runs the other way.
    void SetBonusScene();
    // Where the track should resume: (scene, sequence position of the oldest shown tile,
    // its z, ground height). The hero measures the ground under him and passes it in
    // `groundNear`; it is reported only with an exact point.
    glm::vec4 GetPointRunTerrain(float groundNear);
    // Fills `listCodeTerrain` with the codes of the shown tiles, oldest first.
    void GetListCodeTerrainNow();
    // Lays the next tile of the scene.
    void AddNewTerrain(bool handleSafe);
    // One step of the speed curve; called by name every `timeChangeSpeed` seconds.
    void UpdateSpeedMap();
    // One step of the speed ramp of a bonus scene's lead-in; called by name.
    void UpdateSpeedBack();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    // Codes and instances of a scene the pool holds; both null for any other index.
    const std::vector<std::string>* SceneCodes(int scene) const;
    const std::vector<Ref<GameObject>>* SceneUses(int scene) const;
    bool IsNormalScene(int scene) const;
    static TerrainInformation& Info(const GameObject& tile);
    static float Length(const GameObject& tile);

    void ClearShownTerrain();
    void ShowFakeCity(bool show);
    // Lays `count` tiles; only the first may be reset at once (the hero stands on it).
    void PlaceTerrain(int count, bool firstHandleSafe);
    int DrawOtherNormalScene(int left) const;
    void TraceScene();

    Ref<GameObject> ChooseVariant(int index, const std::vector<Ref<GameObject>>& uses);
    void EndLeadIn(bool handleSafe);

    void RunGameOverSlide();
    void MoveTerrain(float distance);
    void RecycleTerrain();

    int tracedScene_ = -1;
};

} // namespace zarnivo
