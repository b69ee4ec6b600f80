#include "world/TerrainController.h"

#include "core/Modules.h"
#include "core/Trace.h"
#include "engine/Random.h"
#include "world/TerrainInformation.h"

#include <algorithm>

namespace zarnivo {

// The main screen may rebuild the track from its own Start, so the pool and the starting
// counts are taken as soon as the controller wakes.
void TerrainController::Awake() {
    if (GameObject* pool = Modules.poolTerrains.get())
        poolTerrains = pool->GetComponent<CreatePoolTerrains>();
    originMaxShowFront = maxShowTerrainFront;
    originMaxShowBack = maxShowTerrainBack;
}

const std::vector<std::string>* TerrainController::SceneCodes(int scene) const {
    const CreatePoolTerrains* pool = poolTerrains.get();
    if (!pool || scene < 0 || scene >= static_cast<int>(pool->listSceneTerrain.size()) ||
        scene >= static_cast<int>(pool->listUseTerrain.size()))
        return nullptr;
    return &pool->listSceneTerrain[static_cast<std::size_t>(scene)].listTerrain;
}

const std::vector<Ref<GameObject>>* TerrainController::SceneUses(int scene) const {
    if (!SceneCodes(scene)) return nullptr;
    return &poolTerrains->listUseTerrain[static_cast<std::size_t>(scene)].listTerrain;
}

bool TerrainController::IsNormalScene(int scene) const {
    return std::find(listIndexScenesNormal.begin(), listIndexScenesNormal.end(), scene) !=
           listIndexScenesNormal.end();
}

TerrainInformation& TerrainController::Info(const GameObject& tile) {
    return *tile.GetComponent<TerrainInformation>();
}

float TerrainController::Length(const GameObject& tile) {
    return Info(tile).lengthTerrain;
}

void TerrainController::ClearShownTerrain() {
    for (const Ref<GameObject>& tile : listShowTerrain)
        if (GameObject* g = tile.get()) g->SetActive(false);
    listShowTerrain.clear();
}

void TerrainController::ShowFakeCity(bool show) {
    if (GameObject* city = Modules.panelFakeCity.get()) city->SetActive(show);
}

void TerrainController::PlaceTerrain(int count, bool firstHandleSafe) {
    for (int k = 0; k < count; ++k) AddNewTerrain(k == 0 ? firstHandleSafe : true);
}

void TerrainController::TraceScene() {
    if (indexScenesNow == tracedScene_) return;
    tracedScene_ = indexScenesNow;
    Trace::Emit("scene", {{"index", indexScenesNow}});
}

void TerrainController::ResetTerrain() {
    CancelInvoke("UpdateSpeedBack");
    CancelInvoke("UpdateSpeedMap");
    oldIndexScenesNow = -1;
    ClearShownTerrain();
    ShowFakeCity(true);
    maxShowTerrainFront = originMaxShowFront;
    maxShowTerrainBack = originMaxShowBack;
    indexScenesNow = Modules.indexTypeTerrain;
    runCodeTerrain = Modules.indexRunTerrain;
    pointCodeTerrain = Modules.pointRunTerrain;
    listCodeTerrain = Modules.listCodeTerrain;
    // A saved scene the pool no longer has (the track data changed since) starts the
    // first normal scene afresh instead of leaving the track bare.
    if (!SceneCodes(indexScenesNow) && !listIndexScenesNormal.empty()) {
        indexScenesNow = listIndexScenesNormal.front();
        runCodeTerrain = 0;
        pointCodeTerrain = 0.0f;
        listCodeTerrain.clear();
    }
    runFront = 1;
    TraceScene();
    PlaceTerrain(maxShowTerrainFront, false);
    Invoke("UpdateSpeedMap", timeChangeSpeed);
}

int TerrainController::DrawOtherNormalScene(int left) const {
    // With no other normal scene to go to, the track stays where it is.
    const bool other = std::any_of(listIndexScenesNormal.begin(), listIndexScenesNormal.end(),
                                   [left](int s) { return s != left; });
    if (!other) return left;
    const int count = static_cast<int>(listIndexScenesNormal.size());
    int drawn = left;
    while (drawn == left)
        drawn = listIndexScenesNormal[static_cast<std::size_t>(Random::Shared().Range(0, count))];
    return drawn;
}

void TerrainController::SetNewScene(int indexScene) {
    ClearShownTerrain();
    ShowFakeCity(true);
    maxShowTerrainFront = originMaxShowFront;
    maxShowTerrainBack = originMaxShowBack;
    runFront = 1;
    const int left = indexScenesNow;
    if (oldIndexScenesNow != -1) {
        indexScenesNow = oldIndexScenesNow;
        oldIndexScenesNow = -1;
    } else {
        indexScenesNow = indexScene;
    }
    if (indexScenesNow < 0) indexScenesNow = DrawOtherNormalScene(left);
    pointCodeTerrain = 0.0f;
    listCodeTerrain.clear();
    TraceScene();
    PlaceTerrain(maxShowTerrainFront, true);
}

void TerrainController::SetBonusScene() {
    ClearShownTerrain();
    ShowFakeCity(false);
    maxShowTerrainFront = originMaxShowFront + 1;
    maxShowTerrainBack = originMaxShowBack + 1;
    oldSpeedGame = Modules.speedGame;
    Modules.speedGame = 0.0f;
    runFront = -1;
    oldIndexScenesNow = indexScenesNow;
    // Without a bonus scene in the data the current scene serves as one, so the leap
    // still ends on a road instead of reading past an empty list.
    const int bonusCount = static_cast<int>(listIndexScenesBonus.size());
    if (bonusCount > 0)
        indexScenesNow = listIndexScenesBonus[static_cast<std::size_t>(Random::Shared().Range(0, bonusCount))];
    const std::vector<std::string>* codes = SceneCodes(indexScenesNow);
    runCodeTerrain = codes ? static_cast<int>(codes->size()) - 1 : 0;
    pointCodeTerrain = 0.0f;
    listCodeTerrain.clear();
    TraceScene();
    PlaceTerrain(maxShowTerrainBack, true);
    Invoke("UpdateSpeedBack", Modules.timeShowChest);
}

// The lead-in has laid position 0: the same scene now runs forward from the tiles
// already shown, at the speed the run had before.
void TerrainController::EndLeadIn(bool handleSafe) {
    runCodeTerrain = static_cast<int>(listShowTerrain.size());
    std::reverse(listShowTerrain.begin(), listShowTerrain.end());
    CancelInvoke("UpdateSpeedBack");
    Modules.speedGame = oldSpeedGame;
    Modules.startBonusRoad = true;
    runFront = 1;
    AddNewTerrain(handleSafe);
    if (Modules.runLinks.showMessageBonusRoad) Modules.runLinks.showMessageBonusRoad(2);
}

Ref<GameObject> TerrainController::ChooseVariant(int index, const std::vector<Ref<GameObject>>& uses) {
    const Ref<GameObject>& own = uses[static_cast<std::size_t>(index)];
    const TerrainInformation& info = Info(*own);
    const std::vector<std::string>& ran = info.listTerrainRan;
    int v = -1;
    if (!listCodeTerrain.empty()) {
        // Rebuilding a saved track: its codes come back one by one, in order.
        const std::size_t cut = listCodeTerrain.find(';');
        const std::string first = listCodeTerrain.substr(0, cut);
        listCodeTerrain = cut == std::string::npos ? std::string() : listCodeTerrain.substr(cut + 1);
        const auto hit = std::find(ran.begin(), ran.end(), first);
        if (hit != ran.end()) v = static_cast<int>(hit - ran.begin());
    } else if (Random::Shared().Chance(static_cast<float>(info.percentRan)) && !ran.empty()) {
        v = Random::Shared().Range(0, static_cast<int>(ran.size()));
    }
    if (v < 0) return own;
    const std::string& code = ran[static_cast<std::size_t>(v)];
    const int count = static_cast<int>(uses.size());
    auto free = [&](int j) {
        const GameObject* g = uses[static_cast<std::size_t>(j)].get();
        return g && !g->activeSelf() && Info(*g).codeTerrain == code;
    };
    // The next maxShowTerrainFront positions are about to be laid as themselves, counted
    // round the stretch the stream repeats: the whole scene, or the guide's first tiles. A
    // copy taken from one of them would still be on the road when its turn comes.
    const int cycle = Modules.gameGuide == "YES" ? std::clamp(maxShowTerrainFront, 1, count) : count;
    auto upcoming = [&](int j) { return j < cycle && (j - index + cycle) % cycle < maxShowTerrainFront; };
    for (int j = 0; j < count; ++j)
        if (!upcoming(j) && free(j)) return uses[static_cast<std::size_t>(j)];
    return own;
}

void TerrainController::AddNewTerrain(bool handleSafe) {
    const std::vector<std::string>* codes = SceneCodes(indexScenesNow);
    if (!codes) return;
    const std::vector<Ref<GameObject>>& uses = *SceneUses(indexScenesNow);
    const int count = static_cast<int>(codes->size());
    // A code that matched no template left an empty slot: that position is passed over,
    // so the track keeps its length; a scene of nothing but empty slots lays nothing.
    bool found = false;
    for (int tries = 0; tries <= count && !found; ++tries) {
        if (runCodeTerrain < count && runCodeTerrain < 0) {
            EndLeadIn(handleSafe);
            return;
        }
        if (runCodeTerrain >= count) {
            if (Modules.useBonus) return; // the bonus road ends with its scene
            runCodeTerrain = 0;
        }
        if (Modules.gameGuide == "YES" && runCodeTerrain >= maxShowTerrainFront) runCodeTerrain = 0;
        found =
            runCodeTerrain < static_cast<int>(uses.size()) && uses[static_cast<std::size_t>(runCodeTerrain)];
        if (!found) runCodeTerrain += runFront;
    }
    if (!found) return;

    const int i = runCodeTerrain;
    const Ref<GameObject> tile = runFront >= 1 ? ChooseVariant(i, uses) : uses[static_cast<std::size_t>(i)];
    GameObject& g = *tile;
    float z = pointCodeTerrain;
    if (!listShowTerrain.empty()) {
        const GameObject& last = *listShowTerrain.back();
        z = last.transform().position().z + static_cast<float>(runFront) * 0.5f * (Length(last) + Length(g));
    }
    g.transform().SetPosition({0.0f, 0.0f, z});
    g.SetActive(true);
    Info(g).Restart(handleSafe);
    listShowTerrain.push_back(tile);
    runCodeTerrain += runFront;
}

void TerrainController::UpdateSpeedMap() {
    if (Modules.statusGame == StatusGame::play) {
        if (Modules.speedGame > Modules.maxSpeedGame) {
            Modules.speedGame = Modules.maxSpeedGame;
            return; // the curve has reached its top
        }
        Modules.speedGame += stepSpeedMove;
    }
    Invoke("UpdateSpeedMap", timeChangeSpeed);
}

void TerrainController::UpdateSpeedBack() {
    Modules.speedGame += 0.75f;
    if (Modules.speedGame < 10.0f) Invoke("UpdateSpeedBack", 0.25f);
}

void TerrainController::GetListCodeTerrainNow() {
    listCodeTerrain.clear();
    for (std::size_t k = 0; k < listShowTerrain.size(); ++k) {
        if (k > 0) listCodeTerrain += ';';
        listCodeTerrain += Info(*listShowTerrain[k]).codeTerrain;
    }
}

glm::vec4 TerrainController::GetPointRunTerrain(float groundNear) {
    // A bonus scene is never resumed; its code list stays empty.
    if (!IsNormalScene(indexScenesNow)) return glm::vec4(0.0f);
    listCodeTerrain.clear();
    const std::vector<std::string>* codes = SceneCodes(indexScenesNow);
    const auto scene = static_cast<float>(indexScenesNow);
    int p = runCodeTerrain - maxShowTerrainFront;
    if (p < 0)
        p += Modules.gameGuide == "YES" ? maxShowTerrainFront : (codes ? static_cast<int>(codes->size()) : 0);

    if (listShowTerrain.size() >= 2) {
        const GameObject& oldest = *listShowTerrain[0];
        const GameObject& second = *listShowTerrain[1];
        const bool secondFar = second.transform().position().z >= 0.5f * Length(second) + destanShowMore;
        const bool exact = Info(oldest).supportMenu && (Info(second).supportMenu || secondFar);
        if (!exact) {
            if (Info(oldest).supportMenu) {
                GetListCodeTerrainNow();
                return {scene, static_cast<float>(p), 0.0f, 0.0f};
            }
            // Back to the nearest earlier tile that can stand behind the menu.
            int back = -1;
            if (const std::vector<Ref<GameObject>>* uses = SceneUses(indexScenesNow)) {
                for (int j = std::min(p, static_cast<int>(uses->size())) - 1; j >= 0 && back < 0; --j) {
                    const GameObject* g = (*uses)[static_cast<std::size_t>(j)].get();
                    if (g && Info(*g).supportMenu) back = j;
                }
            }
            return {scene, static_cast<float>(back), 0.0f, 0.0f};
        }
    }
    GetListCodeTerrainNow();
    const float z = listShowTerrain.empty() ? 0.0f : listShowTerrain[0]->transform().position().z;
    return {scene, static_cast<float>(p), z, groundNear};
}

} // namespace zarnivo
