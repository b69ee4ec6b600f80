/*
 * Measures the wait since a saved stamp and unlocks the video button when it is over.
 * ShowMessageBox fills the texts and starts a repeating UpdateTime, which sets bar, status and
 * allowClick from the clock. An allowed press stamps anew and asks ADSController for a video,
 * whose answer returns to CallReward. The values given by the derived dialog select the stamp, the
 * counter and the texts.
 */
#include "social/CooldownDialog.h"

#include "engine/animation/Animator.h"
#include "platform/Platform.h"
#include "social/ADSController.h"
#include "social/CooldownCalendar.h"
#include "social/RewardKeysSkis.h"

namespace zarnivo {
namespace {

// Must match the routine name given in DescribeCooldown, since the repeating call is started and
// cancelled by name.
constexpr const char* kUpdateTime = "UpdateTime";

const std::string& Say(const TextList& list) {
    return AllLanguages::Text(list, Modules.indexLanguage);
}

void SetLabel(const Ref<Text>& label, const std::string& text, const std::string& font) {
    Text* t = label.get();
    if (!t) return;
    t->text = text;
    if (!font.empty()) t->font = font;
}

} // namespace

long long CooldownDialog::ElapsedSeconds(const std::string& prefix) {
    Device& device = *Platform::Current().device;
    const long long local = SecondsOf(device.localNow()) - SecondsOf(ModulesState::LoadOldDateTime(prefix));
    // A stamp without its zone (the first boot's) is taken to be in today's zone.
    const int zoneNow = device.utcOffsetSeconds();
    const int zoneThen = Platform::Current().store->GetInt(prefix + "Zone", zoneNow);
    // Taking off the zone change leaves the real time passed: stamped at 12:00 with offset 3600
    // and read at 14:00 with offset 7200, it is 7200 - 3600 = 3600 seconds.
    return local - (static_cast<long long>(zoneNow) - zoneThen);
}

void CooldownDialog::StampNow(const std::string& prefix) {
    // Written first: the stamp's own flush makes the zone permanent with it.
    Platform::Current().store->SetInt(prefix + "Zone", Platform::Current().device->utcOffsetSeconds());
    ModulesState::SaveNewDateTime(prefix);
}

void CooldownDialog::SetStatus(const TextList& list) {
    SetLabel(textStatus, Say(list), AllLanguages::FontA(Modules.indexLanguage));
}

void CooldownDialog::ShowMessageBox() {
    const int language = Modules.indexLanguage;
    SetLabel(textTitle, Say(*values_.titleList), AllLanguages::FontA(language));
    SetLabel(textInfo, Say(*values_.infoList), AllLanguages::FontB(language));
    const Image* bar = runProgress.get();
    SetStatus(bar && bar->fillAmount >= 1.0f ? AllLanguages::menuClickView : AllLanguages::menuPleaseWait);
    // Opened again before it closed, it keeps one clock, not two.
    CancelInvoke(kUpdateTime);
    UpdateTime();
    InvokeRepeating(kUpdateTime, 1.0f, 1.0f);
}

void CooldownDialog::UpdateTime() {
    const long long elapsed = ElapsedSeconds(values_.prefix);
    if (elapsed < 0) {
        Modules.*values_.counter = 0;
        (Modules.*values_.save)();
        if (Text* counter = textNumMenu.get()) counter->text = "0";
        // A fresh stamp ends the negative reading; with the old one, the next update could clear
        // the counter again.
        StampNow(values_.prefix);
        Close();
        return;
    }
    // 6 of 15 seconds give 0.4. A cooldown of zero or less counts as over, which also avoids
    // dividing by zero.
    const float progress =
        secondsCooldown > 0 ? static_cast<float>(elapsed) / static_cast<float>(secondsCooldown) : 1.0f;
    Image* bar = runProgress.get();
    if (progress >= 1.0f) {
        allowClick = true;
        SetStatus(AllLanguages::menuClickView);
        if (bar) bar->fillAmount = 1.0f;
    } else {
        allowClick = false;
        SetStatus(AllLanguages::menuPleaseWait);
        if (bar) bar->fillAmount = progress;
    }
}

void CooldownDialog::ButtonViewAdsClick() {
    Modules.PlayAudioClipFree(Modules.audioButton);
    if (!allowClick) return;
    // The cooldown starts again at the press, whether or not the video is then watched.
    StampNow(values_.prefix);
    // Run now rather than at the next tick: elapsed is back near 0, so with a positive cooldown
    // allowClick turns false and a quick second press asks for nothing.
    UpdateTime();
    Modules.itemBonusViewAds = values_.rewardItem;
    ADSController* ads = ADSController::Instance.get();
    if (!ads) return;
    // The controller keeps this callback, possibly longer than the dialog lives, hence the Ref and
    // the test.
    const Ref<CooldownDialog> self(this);
    ads->RequestRewardBasedVideo(true, [self](bool obj) {
        if (CooldownDialog* dialog = self.get()) dialog->CallReward(obj);
    });
}

void CooldownDialog::CallReward(bool obj) {
    // False also arrives when the video has merely loaded, so it ends nothing; a true may still
    // follow.
    if (!obj) return;
    RewardKeysSkis();
    // The main screen's counter shows the new total at once.
    if (Text* counter = textNumMenu.get()) counter->text = std::to_string(Modules.*values_.counter);
}

void CooldownDialog::ButtonCloseClick() {
    Modules.PlayAudioClipFree(Modules.audioButton);
    Close();
}

void CooldownDialog::Close() {
    CancelInvoke(kUpdateTime);
    GameObject* box = messageBox.get();
    Animator* animator = box ? box->GetComponent<Animator>() : nullptr;
    // The closing trigger needs an active, enabled animator; without one the box is switched off
    // directly.
    if (animator && animator->isActiveAndEnabled())
        animator->SetTrigger("TriClose");
    else if (box)
        box->SetActive(false);
}

} // namespace zarnivo
