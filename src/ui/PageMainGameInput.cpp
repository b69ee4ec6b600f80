/*
 * Turns touches into hero commands and drives the per-frame work of the screen. A press arms the
 * swipe, holding compares the finger's travel with the thresholds and spends the swipe on one
 * move, and release clears it. Two presses close together in time and place call for the
 * hoverboard instead. Update also answers the back key and moves the hero and chaser through the
 * police intro until EndIntro starts play.
 */
#include "core/Modules.h"
#include "core/SceneCalls.h"
#include "engine/FrameClock.h"
#include "engine/input/Input.h"
#include "hero/EnemyController.h"
#include "hero/HeroController.h"
#include "ui/PageMainGame.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace zarnivo {
namespace {

constexpr glm::vec2 kNoTap{-1000.0f, -1000.0f};
// Travel of the intro's hero and chaser, units per second.
constexpr float kIntroSpeed = 7.5f;

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    const glm::vec3 d = target - current;
    const float length = glm::length(d);
    if (length <= maxDelta || length == 0.0f) return target;
    return current + d / length * maxDelta;
}

} // namespace

void PageMainGame::InputButtonDown() {
    const glm::vec2 p = touchArea ? touchArea->position() : glm::vec2(0.0f);
    const glm::vec2 screen = Input::ScreenSize();
    // The radius is 10 reference pixels scaled by screen width: a screen twice as wide as
    // Modules.KTCScenes.x accepts 20 pixels.
    if (glm::distance(oldTap, p) <= screen.x / Modules.KTCScenes.x * 10.0f) {
        // A second tap close to the first: the hero rides a hoverboard.
        CallOn(Modules.mainCharacter.get(), "UseSkis");
        // Forgetting the tap makes a third quick press start a new pair instead of calling the
        // hoverboard again.
        oldTap = kNoTap;
    } else {
        oldTap = p;
        // The second tap has to come within 0.25 s of this one, not of an earlier tap.
        CancelInvoke("ResetDoubleTap");
        Invoke("ResetDoubleTap", 0.25f);
    }
    startPos = p;
    firstSwipe = true;
}

void PageMainGame::ResetDoubleTap() {
    oldTap = kNoTap;
}

void PageMainGame::InputButtonStay() {
    if (!firstSwipe) return;
    const glm::vec2 p = touchArea ? touchArea->position() : startPos;
    const glm::vec2 screen = Input::ScreenSize();
    const float dx = std::fabs(p.x - startPos.x);
    const float dy = std::fabs(p.y - startPos.y);
    std::string direction;
    // The longer axis decides, and a tie counts as vertical: 60 across and 60 down is a "down"
    // swipe if it passes the vertical threshold.
    if (dx <= dy) {
        if (dy > minSwipeDistY * screen.y / Modules.KTCScenes.y) direction = p.y > startPos.y ? "up" : "down";
    } else if (dx > minSwipeDistX * screen.x / Modules.KTCScenes.x) {
        direction = p.x > startPos.x ? "right" : "left";
    }
    if (direction.empty()) return;

    // True when no swipe has been recorded since the last release, as InputButtonUp empties
    // oldSwipe.
    const bool first = oldSwipe.empty();
    oldSwipe = direction;
    // Disarmed before the hero is looked up, so one touch gives at most one move and the swipe is
    // spent even when there is no hero.
    firstSwipe = false;
    HeroController* hero = Hero();
    if (!hero) return;
    if (direction == "up")
        hero->MoveUp(first);
    else if (direction == "down")
        hero->MoveDown(first);
    else if (direction == "left")
        hero->MoveLeft(first);
    else
        hero->MoveRight(first);
}

void PageMainGame::InputButtonUp() {
    firstSwipe = false;
    oldSwipe.clear();
}

// A dialog that is not set counts as closed. A new dialog has to join this list, or the back key
// will act while it is open.
bool PageMainGame::CheckNoMessageShow() const {
    for (const Ref<GameObject>& box :
         {mesSetting, mesPauseGame, mesSaveMeBox, mesNotEnoughKey, getSkisBox, getKeysBox, missionsBox,
          challengeBox, listLanguageBox, mesCountTime, rateBox, shareFBBox, inviteFBBox, networkBox, roomBox,
          findOpponentsBox, bonusFirstBox, resultOnlineBox})
        if (const GameObject* g = box.get(); g && g->activeSelf()) return false;
    return true;
}

void PageMainGame::Update() {
    DestroyDueEffects();
    // While time is stopped the touch is dropped, so a drag begun before the stop cannot turn into
    // a move afterwards without a new press. The back key and the intro wait as well.
    if (time().timeScale == 0.0f) {
        InputButtonUp();
        return;
    }
    if (Input::GetBackKeyDown() && CheckNoMessageShow()) {
        if (Modules.statusGame == StatusGame::play)
            ButtonPauseGameClick();
        else if (Modules.statusGame == StatusGame::menu)
            ButtonSettingClick();
    }
    if (!mesAniStart) return;
    // The intro ends by time, not by arrival. The frame that finds the time used up moves nobody
    // and goes straight to EndIntro; a length of 0 therefore ends it on the first pass.
    if (runTimeAniStart < timeAniStart) {
        const float step = kIntroSpeed * time().deltaTime;
        if (GameObject* hero = Modules.mainCharacter.get())
            hero->transform().SetPosition(MoveTowards(hero->transform().position(), pointHeroTarget, step));
        if (GameObject* chaser = createEnemyLeft.get())
            chaser->transform().SetPosition(
                MoveTowards(chaser->transform().position(), pointEnemyLeftTarget, step));
        runTimeAniStart += time().deltaTime;
        return;
    }
    EndIntro();
}

} // namespace zarnivo
