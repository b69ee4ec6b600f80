#include "core/Modules.h"
#include "engine/animation/Animator.h"
#include "ui/PageMainGame.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zarnivo {

void ModulesState::UpdateValueSensitivity() {
    PageMainGame* page = PageMainGame::Current();
    if (!page) return;
    // Ties go to the even neighbour (the default rounding mode of nearbyint).
    const float k = static_cast<float>(std::nearbyint((50.0 - valueSensitivity) / 10.0 * 2.0));
    page->minSwipeDistX = page->originSwipeDistX + k;
    page->minSwipeDistY = page->originSwipeDistY + k;
}

void ModulesState::MessageBuyKeys() {
    GameObject* box = mesNotEnoughKey.get();
    if (!box) return;
    box->SetActive(true);
    if (auto* animator = box->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
    if (PageMainGame* page = PageMainGame::Current()) {
        // The price of this continue (as HandleReborn charges it) next to what the player owns.
        page->UpdateNeedKeys(timeSaveMe >= 30 ? std::numeric_limits<int>::max()
                                              : 1 << std::max(timeSaveMe, 0));
        page->UpdateKeys();
    }
}

} // namespace zarnivo
