#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"

#include <glm/vec4.hpp>
#include <optional>
#include <string>

namespace zarnivo {

// The run screen's race panel: the opponent's avatar and live view while the race runs,
// then the result, once per race, with its effect; when the effect ends the run stops and
// the result dialog opens. A win counts toward the win bonuses.
class RunEffectViewEnemy final : public Component {
    ZARNIVO_COMPONENT(RunEffectViewEnemy)
public:
    Ref<Text> textMessage;
    glm::vec4 colorWin{0.0f, 1.0f, 0.0f, 1.0f};
    glm::vec4 colorLose{1.0f, 0.0f, 0.0f, 1.0f};
    std::string audioEffect = "TextBonus";
    Ref<Image> avatarEnemy, imageCheck;
    Ref<GameObject> imageLoading;
    Ref<Animator> myAni;
    std::string iconAvatarNull = "avatar-none";
    std::string iconAvatarEnemy = "avatar-enemy";
    bool statusRun = false;
    bool mesWin = true;
    std::string stringTitle;
    int bonusCoins = 0;

    static void describe(Fields<RunEffectViewEnemy>& f) {
        f.field("textMessage", &RunEffectViewEnemy::textMessage);
        f.field("colorWin", &RunEffectViewEnemy::colorWin);
        f.field("colorLose", &RunEffectViewEnemy::colorLose);
        f.field("audioEffect", &RunEffectViewEnemy::audioEffect);
        f.field("avatarEnemy", &RunEffectViewEnemy::avatarEnemy);
        f.field("imageCheck", &RunEffectViewEnemy::imageCheck);
        f.field("imageLoading", &RunEffectViewEnemy::imageLoading);
        f.field("myAni", &RunEffectViewEnemy::myAni);
        f.field("iconAvatarNull", &RunEffectViewEnemy::iconAvatarNull);
        f.routine("ResetView", &RunEffectViewEnemy::ResetView);
        f.routine("ResetViewEnemy", &RunEffectViewEnemy::ResetView);
        f.routine("HideEffect", &RunEffectViewEnemy::HideEffect);
    }

    void ResetView();
    // The result of this race; a second one is ignored.
    void StartView(bool gameWin);
    // The end of the result effect.
    void HideEffect();
    // A frame of the opponent's view arrived: it shows as filmed, the waiting is over.
    void ShowLiveFrame(Image& live, PictureRef frame);

private:
    // The look of the live view while it has no frame, as the scene set it.
    std::optional<glm::vec4> emptyLiveColor_;
};

} // namespace zarnivo
