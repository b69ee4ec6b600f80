/*
 * The countdown in Update and the close button both end in Finish, where done_ lets the first one
 * through and turns later ones away, so the listener hears a single result.
 */
#include "platform/AdsPromotionPanel.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zarnivo {

void AdsPromotionPanel::ShowCountdown() {
    // Rounded up, so 4.2 seconds left shows 5, and 0 appears only once the time is up.
    if (Text* label = textCountdown.get())
        label->text = std::to_string(static_cast<int>(std::ceil(std::max(secondsLeft, 0.0f))));
}

void AdsPromotionPanel::Update() {
    secondsLeft -= time().unscaledDeltaTime;
    ShowCountdown();
    if (secondsLeft <= 0.0f) Finish(true);
}

void AdsPromotionPanel::Finish(bool watched) {
    if (done_) return;
    done_ = true;
    if (Scene* s = scene()) s->Destroy(&gameObject());
    // Taken out first: whoever is told may well show the next promotion.
    if (auto told = std::exchange(finished, nullptr)) told(watched);
}

} // namespace zarnivo
