#include "ui/MessagePauseGame.h"

#include "core/CurrentLanguage.h"
#include "core/Modules.h"
#include "core/SaveBatch.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/ui/RoutineTarget.h"
#include "text/AllLanguages.h"
#include "ui/MessageTimeCount.h"
#include "ui/PageMainGame.h"

namespace zarnivo {
namespace {

void Show(const Ref<Text>& label, const TextList& list) {
    if (Text* text = label.get()) text->text = InLanguage(list);
}

} // namespace

void MessagePauseGame::ShowMessageBox() {
    UpdateLanguages();
    ModulesState::SetStatusButShareVideo(butShareVideo.get());
    if (Scene* s = scene()) {
        s->SetTimeScale(0.0f);
        // Opened between frames (a tap is delivered before the frame runs) it belongs to the next.
        openedFrame_ = s->time().frameCount + (s->inFrame() ? 0 : 1);
    }
}

void MessagePauseGame::UpdateLanguages() {
    Show(textSetting, AllLanguages::playSetting);
    Show(textGoHome, AllLanguages::playGoHome);
    Show(textButUpVideo, AllLanguages::menuUpVideo);
    Show(textTitle, AllLanguages::playPaused);
}

void MessagePauseGame::Update() {
    if (Input::GetBackKeyDown() && time().frameCount != openedFrame_) ButtonCloseClick();
}

void MessagePauseGame::ButtonCloseClick() {
    // Once the countdown runs the run is already resuming: a second press while the dialog
    // closes must not start a second count.
    if (GameObject* count = countTimeResume.get(); count && count->activeSelf()) return;
    if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetTrigger("TriClose");
    if (GameObject* count = countTimeResume.get()) {
        count->SetActive(true);
        if (auto* timer = count->GetComponent<MessageTimeCount>()) {
            timer->effectTimeShow = effectCount;
            timer->StartCount();
        }
    }
    Modules.PlayAudioClipFree(Modules.audioButton);
}

void MessagePauseGame::ButtonHomeClick() {
    Modules.PlayAudioClipFree(Modules.audioButton);
    Modules.CheckShowAds();
    if (Scene* s = scene()) s->SetTimeScale(1.0f);
    // Leaving the run ends it: its track position, coins and a new best land together.
    const SaveBatch runEnd;
    Modules.UpdateIndexRunTerrain();
    if (Modules.scorePlayer > Modules.totalScore) {
        Modules.totalScore = Modules.scorePlayer;
        Modules.SaveScore();
    }
    Modules.totalCoin += Modules.coinPlayer;
    Modules.SaveCoin();
    gameObject().SetActive(false);
    Modules.autoTapPlay = false;
    RoutineTarget::Call(Modules.containMainGame.get(), "ResetGame");
}

void MessagePauseGame::ButtonSettingClick() {
    RoutineTarget::Call(Modules.containMainGame.get(), "ButtonSettingClick");
}

void MessagePauseGame::ButtonUploadVideo() {
    if (PageMainGame* page = PageMainGame::Current()) page->ButtonUploadVideo(butShareVideo.get());
}

} // namespace zarnivo
