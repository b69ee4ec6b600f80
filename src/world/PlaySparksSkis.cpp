#include "world/PlaySparksSkis.h"

namespace zarnivo {

void PlaySparksSkis::PlayParticle(bool leftSide) {
    GameObject* sparks = leftSide ? parLeft.get() : parRight.get();
    if (!sparks) return;
    // Switched off and on again, the effect restarts from its first frame.
    for (const char* routine : {"Stop", "Play"})
        for (const auto& c : sparks->components()) c->CallRoutine(routine);
    sparks->SetActive(false);
    sparks->SetActive(true);
}

} // namespace zarnivo
