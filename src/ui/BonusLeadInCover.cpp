/*
 * Watches the shared run state for the moment the bonus switches on, and from then moves the
 * image's alpha up while laying_ holds and down otherwise.
 */
#include "ui/BonusLeadInCover.h"

#include "core/CurrentLanguage.h"
#include "core/Modules.h"
#include "engine/FrameClock.h"
#include "engine/GameObject.h"
#include "text/AllLanguages.h"

#include <algorithm>

namespace zarnivo {

void BonusLeadInCover::LateUpdate() {
    Image* image = gameObject().GetComponent<Image>();
    if (!image) return;
    if (Modules.useBonus && !bonusWas_) {
        laying_ = true;
        if (Text* title = textTitle.get()) {
            title->text = InLanguage(AllLanguages::playBonus) + "\n" + InLanguage(AllLanguages::playRoad);
            if (const std::string& font = AllLanguages::FontA(Modules.indexLanguage); !font.empty()) title->font = font;
        }
    }
    // Comes after the switch-on test so that ending wins: a bonus that starts outside bonusEffect
    // never raises the cover.
    if (Modules.startBonusRoad || Modules.statusGame != StatusGame::bonusEffect || !Modules.useBonus) laying_ = false;
    bonusWas_ = Modules.useBonus;
    const float dt = time().deltaTime;
    // At 0.35 s, a frame of 0.035 s adds 0.1. The 1e-4 floor prevents division by a zero fade
    // time.
    if (laying_)
        image->color.a = std::min(1.0f, image->color.a + dt / std::max(timeFadeIn, 1e-4f));
    else
        image->color.a = std::max(0.0f, image->color.a - dt / std::max(timeFadeOut, 1e-4f));
}

} // namespace zarnivo
