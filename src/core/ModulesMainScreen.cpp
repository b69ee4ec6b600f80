#include "core/Modules.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/ui/RoutineTarget.h"

#include <cmath>

namespace zarnivo {

void ModulesState::UpdateValueSensitivity() {
    if (!runLinks.setSwipeOffset) return;
    // Ties go to the even neighbour (the default rounding mode of nearbyint).
    runLinks.setSwipeOffset(static_cast<float>(std::nearbyint((50.0 - valueSensitivity) / 10.0 * 2.0)));
}

void ModulesState::MessageBuyKeys() {
    GameObject* box = mesNotEnoughKey.get();
    if (!box) return;
    box->SetActive(true);
    if (auto* animator = box->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
    // The price of this continue next to what the player owns.
    if (runLinks.showNeedKeys) runLinks.showNeedKeys(ContinuePrice());
}

void ModulesState::SetStatusButShareVideo(GameObject* objButton) {
    const bool available = Modules.isAvailableVideo && Modules.isAvailableVideo();
    RoutineTarget::Call(objButton, available ? "Enable" : "Disable");
}

} // namespace zarnivo
