/*
 * CallStart fills in the labels, gives the run's total score to the counting effect and brings the
 * hero in. Update then moves that hero a step per frame and listens for the back key.
 * TapToContinue hides this page and starts the controller of the next one.
 */
#include "ui/PageHighScore.h"

#include "core/CurrentLanguage.h"
#include "core/Modules.h"
#include "engine/MathUtil.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/RoutineTarget.h"
#include "hero/HeroController.h"
#include "hero/HeroShowcase.h"
#include "text/AllLanguages.h"
#include "ui/EffectUpScore.h"

namespace zarnivo {
namespace {

void Show(const Ref<Text>& label, const TextList& list) {
    if (Text* text = label.get()) text->text = InLanguage(list);
}

// Switches to another results page and starts its controller.
void OpenPage(GameObject* page) {
    if (GameObject* high = Modules.containHighScore.get()) high->SetActive(false);
    if (!page) return;
    page->SetActive(true);
    RoutineTarget::Call(page->Find("MainCamera"), "CallStart");
}

} // namespace

void PageHighScore::CallStart() {
    // Opened between frames (a tap is delivered before the frame runs) it belongs to the next.
    if (Scene* s = scene()) openedFrame_ = s->time().frameCount + (s->inFrame() ? 0 : 1);
    Show(textTitleHighScore, AllLanguages::otherNewHighScore);
    Show(textTapToContinue, AllLanguages::otherTapContinue);
    if (Text* label = textHighScore.get())
        if (auto* effect = label->gameObject().GetComponent<EffectUpScore>())
            effect->StartEffect(Modules.totalScore);
    ShowHero();
}

void PageHighScore::ShowHero() {
    // myHero still holds the hero of an earlier opening, if there was one; it is passed in here
    // and replaced by the result at the end.
    GameObject* hero = HeroToShow(myHero, scene());
    if (!hero) return;
    hero->transform().SetPosition(pointBeginHero);
    hero->transform().SetEulerAngles(angleBeginHero);
    if (GameObject* page = Modules.containHighScore.get()) hero->SetParent(page, true);
    hero->SetActive(true);
    if (auto* controller = hero->GetComponentInChildren<HeroController>(true)) {
        controller->SetupShowMenu(1);
        controller->CallAniMenu(controller->aniRunNormal, 1.0f, true);
    }
    myHero = hero;
}

void PageHighScore::Update() {
    // speedMove is in units per second: at 3, a frame of 0.02 s moves the hero by at most 0.06.
    if (GameObject* hero = myHero.get())
        hero->transform().SetPosition(
            MoveTowards(hero->transform().position(), pointShowHero, speedMove * time().deltaTime));
    if (Input::GetBackKeyDown() && time().frameCount != openedFrame_) TapToContinue();
}

void PageHighScore::TapToContinue() {
    Modules.PlayAudioClipFree(Modules.audioButton);
    if (Modules.totalMysteryBox >= 1) {
        // Set before OpenPage, so the value is in place when the box page's CallStart runs.
        Modules.nextPageOpenBox = "ShowAchievement";
        OpenPage(Modules.containOpenBox.get());
    } else {
        OpenPage(Modules.containAchievement.get());
    }
}

} // namespace zarnivo
