/*
 * Runs the timed offer to continue a crashed run for keys. StartShowMessage arms it, FixedUpdate
 * counts the steps and drains the ring, and the offer ends by a press on continue, a tap outside
 * or running out. The handlers share mesShow as their guard: whichever ends the offer clears it,
 * so a later press or step finds nothing left to end.
 */
#include "ui/MessageSaveMe.h"

#include "core/CurrentLanguage.h"
#include "core/Modules.h"
#include "engine/animation/Animator.h"
#include "engine/ui/RoutineTarget.h"
#include "text/AllLanguages.h"
#include "ui/PageMainGame.h"

namespace zarnivo {
namespace {

void Show(const Ref<Text>& label, const std::string& value) {
    if (Text* text = label.get()) text->text = value;
}

} // namespace

void MessageSaveMe::EndRun() {
    if (Modules.bonusFirst < 1)
        Modules.ShowBonusFirst();
    else
        Modules.HandleGameOver();
}

void MessageSaveMe::StartShowMessage() {
    Show(textSaveMe, InLanguage(AllLanguages::playSaveMe));
    Show(textButUpVideo, InLanguage(AllLanguages::menuUpVideo));
    ModulesState::SetStatusButShareVideo(butShareVideo.get());
    Show(totalTextKey, std::to_string(Modules.totalKey));
    Show(textKey, std::to_string(Modules.ContinuePrice()));
    if (Image* ring = iconCooldown.get()) ring->fillAmount = 1.0f;
    // The seconds become physics steps, since FixedUpdate counts one per call; tunTime and
    // totalTime must stay in that same unit.
    totalTime = ModulesState::SecondsToTimePerFrame(timeCooldown);
    tunTime = 0;
    mesShow = true;
}

void MessageSaveMe::FixedUpdate() {
    if (!mesShow) return;
    if (tunTime >= totalTime) {
        mesShow = false;
        EndRun();
        gameObject().SetActive(false);
        return;
    }
    ++tunTime;
    // With a totalTime of 150, step 30 leaves 1 - 30/150 = 0.8 of the ring. The division is by
    // more than zero, because the check above has already returned otherwise.
    if (Image* ring = iconCooldown.get())
        ring->fillAmount =
            std::clamp(1.0f - static_cast<float>(tunTime) / static_cast<float>(totalTime), 0.0f, 1.0f);
}

void MessageSaveMe::ButtonSaveMeClick() {
    // Only while the offer runs: a second press during the closing animation must not pay
    // for a second continue.
    if (!mesShow || tunTime >= totalTime) return;
    Modules.PlayAudioClipFree(Modules.audioButton);
    // A failed payment does not end the run here: the not-enough-keys dialog takes over and leads
    // to another try or to EndRun.
    if (!Modules.HandleReborn()) {
        if (GameObject* keys = Modules.mesNotEnoughKey.get()) {
            keys->SetActive(true);
            if (auto* animator = keys->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
            RoutineTarget::Call(keys, "StartShowMessage");
        }
    }
    if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetTrigger("TriClose");
    tunTime = 0;
    mesShow = false;
}

void MessageSaveMe::PanelOutsideClick() {
    // Once the offer was taken up (or ran out) the run is in other hands.
    if (!mesShow) return;
    Modules.PlayAudioClipFree(Modules.audioButton);
    mesShow = false;
    EndRun();
    gameObject().SetActive(false);
}

void MessageSaveMe::ButtonUploadVideo() {
    if (PageMainGame* page = PageMainGame::Current()) page->ButtonUploadVideo(butShareVideo.get());
}

} // namespace zarnivo
