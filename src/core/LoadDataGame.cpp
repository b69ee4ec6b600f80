#include "core/LoadDataGame.h"

#include "core/Modules.h"
#include "engine/Scene.h"
#include "platform/Platform.h"

#include <algorithm>

namespace zarnivo {

void LoadDataGame::RunFirstStep() {
    KeyValueStore& store = *Platform::Current().store;

    Modules.totalUseGame = store.GetInt("SaveTotalUseGame", 0);
    if (Modules.totalUseGame == 0) {
        ModulesState::SaveNewDateTime("GetSkis");
        ModulesState::SaveNewDateTime("GetKey");
    }
    // Capped before adding, so a stored value at the int limit cannot overflow.
    Modules.totalUseGame = std::min(Modules.totalUseGame, kMaxBootCount - 1) + 1;
    store.SetInt("SaveTotalUseGame", Modules.totalUseGame);
    store.Flush();

    Modules.LoadDataSave();
}

void LoadDataGame::Awake() {
    // A phone keeps its own screen-sleep setting; the desktop has none to follow.
    if (Scene* s = scene()) s->SetTimeScale(1.0f);
    RunFirstStep();
    Modules.listResources = listResources;
}

} // namespace zarnivo
