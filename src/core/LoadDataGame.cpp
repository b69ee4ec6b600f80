#include "core/LoadDataGame.h"

#include "core/Modules.h"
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

} // namespace zarnivo
