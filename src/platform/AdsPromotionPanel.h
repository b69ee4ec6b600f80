#pragma once

#include "engine/Component.h"
#include "engine/ui/Text.h"

#include <functional>

namespace zarnivo {

// The desktop promotion on screen: it counts its seconds down on real time (a paused game
// does not stop it), closes itself when they have run out, and closes early, unwatched,
// when the player presses its close button. Either way it says once how it went and goes.
class AdsPromotionPanel final : public Component {
    ZARNIVO_COMPONENT(AdsPromotionPanel)
public:
    Ref<Text> textCountdown;
    float secondsLeft = 5.0f;
    std::function<void(bool watched)> finished;

    static void describe(Fields<AdsPromotionPanel>& f) {
        f.field("textCountdown", &AdsPromotionPanel::textCountdown);
        f.field("secondsLeft", &AdsPromotionPanel::secondsLeft);
        f.routine("ButtonCloseClick", &AdsPromotionPanel::ButtonCloseClick);
    }

    void ButtonCloseClick() { Finish(false); }
    // Shows the whole seconds left.
    void ShowCountdown();

private:
    void Update() override;
    void Finish(bool watched);

    bool done_ = false;
};

} // namespace zarnivo
