#pragma once

#include "engine/Component.h"

namespace zarnivo {

// A panel that covers the screen with its own opening and closing animation: opened at
// start when asked (and then removed after `timeRun`), closed on demand.
class RunEffectPanel final : public Component {
    ZARNIVO_COMPONENT(RunEffectPanel)
public:
    bool startOpen = false;
    float timeRun = 0.0f;

    static void describe(Fields<RunEffectPanel>& f) {
        f.field("startOpen", &RunEffectPanel::startOpen);
        f.field("timeRun", &RunEffectPanel::timeRun);
        f.routine("CallClose", &RunEffectPanel::CallClose);
        f.routine("DestroyMe", &RunEffectPanel::DestroyMe);
    }

    // Fires the animator's "TriClose".
    void CallClose();
    // Removes this component (the panel stays).
    void DestroyMe();

protected:
    void Start() override;
};

} // namespace zarnivo
