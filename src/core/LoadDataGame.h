#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zarnivo {

// The main scene's first component: counts the boot and reads saved progress into the
// record before any other part of the scene looks at it.
class LoadDataGame final : public Component {
    ZARNIVO_COMPONENT(LoadDataGame)
public:
    static constexpr int kMaxBootCount = 1000;

    // The object that carries the resource lists and the opponent-list loader.
    Ref<GameObject> listResources;

    static void describe(Fields<LoadDataGame>& f) { f.field("listResources", &LoadDataGame::listResources); }

    // Boot counter "SaveTotalUseGame" (+1, at most 1000; the first boot ever also stamps
    // both reward cooldowns with the current time), then LoadDataSave.
    static void RunFirstStep();

protected:
    void Awake() override;
};

} // namespace zarnivo
