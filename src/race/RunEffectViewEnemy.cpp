/*
 * Runs the race panel from waiting, through live frames, to the result and its dialog. ResetView
 * puts the panel back to waiting, ShowLiveFrame ends the waiting with a picture, StartView records
 * the result once, and HideEffect turns that result into the dialog. StartView leaves its outcome
 * in mesWin, stringTitle and bonusCoins, which HideEffect reads, so it has to run first. The flag
 * statusRun blocks a second result until ResetView clears it.
 */
#include "race/RunEffectViewEnemy.h"

#include "core/Modules.h"
#include "core/Trace.h"
#include "engine/ui/RoutineTarget.h"
#include "race/MessageResultOnline.h"
#include "race/RaceAvatars.h"
#include "race/RaceMilestones.h"
#include "text/AllLanguages.h"
#include "ui/RunBanners.h"
#include "ui/ColorBGWinLose.h"

#include <algorithm>

namespace zarnivo {
namespace {

void Show(GameObject* object, bool value) {
    if (object) object->SetActive(value);
}

// Replaces the first occurrence only; text without the placeholder comes back unchanged.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
    if (auto at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

} // namespace

void RunEffectViewEnemy::ResetView() {
    // The run screen resets the panel when its run begins, which comes after the race's start
    // and so after a result the race may already have: that result stays, or it could have two.
    if (statusRun && Modules.startViewOnline) return;
    if (Image* avatar = avatarEnemy.get())
        avatar->sprite = RaceAvatars::fbEnemyAvatar() ? iconAvatarEnemy : iconAvatarNull;
    // A win or lose trigger still pending is cleared first, so that it cannot play after the
    // close.
    if (Animator* animator = myAni.get()) {
        animator->ResetTrigger("TriWin");
        animator->ResetTrigger("TriLose");
        animator->SetTrigger("TriClose");
    }
    if (Image* check = imageCheck.get()) {
        // Nothing of the last race's view stays.
        if (!emptyLiveColor_) emptyLiveColor_ = check->color;
        check->sprite.clear();
        check->picture.reset();
        check->color = *emptyLiveColor_;
    }
    Show(imageLoading.get(), true);
    // From here StartView accepts a result again.
    statusRun = false;
}

// Counts the result in the tallies, prepares the banner and, for a win, the bonus. The flag is
// raised before anything else, so a repeated call cannot count or pay twice.
void RunEffectViewEnemy::StartView(bool gameWin) {
    if (statusRun) return;
    statusRun = true;
    Show(imageLoading.get(), false);
    Animator* animator = myAni.get();
    if (animator) animator->ResetTrigger("TriClose");
    if (!gameWin) {
        if (animator) {
            animator->ResetTrigger("TriWin");
            animator->SetTrigger("TriLose");
        }
        if (Text* text = textMessage.get()) {
            text->text = "YOU\nLOSE";
            text->color = colorLose;
        }
        ++Modules.loseNow;
        mesWin = false;
    } else {
        if (animator) {
            animator->ResetTrigger("TriLose");
            animator->SetTrigger("TriWin");
        }
        if (Text* text = textMessage.get()) {
            text->text = "YOU\nWIN";
            text->color = colorWin;
        }
        ++Modules.winNow;
        mesWin = true;
        // Cleared on every win, because a win that reaches no milestone must not show the title
        // and coins of an earlier one.
        stringTitle.clear();
        bonusCoins = 0;
        // Wins past the hundredth still count in the tallies but no longer toward bonuses.
        if (Modules.totalWin <= 99) {
            // Raised before the lookup, since WinMilestone expects a total that includes this win.
            // Example: totalWin 9 becomes 10, and with bonusWin 1 the bonus is 5000 coins,
            // bonusWin turns 2 and the "?" in the title becomes "10".
            ++Modules.totalWin;
            const WinBonus bonus = WinMilestone(Modules.totalWin, Modules.bonusWin);
            if (bonus.coins > 0) {
                bonusCoins = bonus.coins;
                Modules.bonusWin = bonus.bonusWin;
                const auto& list = AllLanguages::playWinXTimes;
                // The clamp keeps an out-of-range language index inside the table.
                stringTitle = Replace(list[static_cast<std::size_t>(
                                          std::clamp(Modules.indexLanguage, 0, kLanguageCount - 1))],
                                      "?", std::to_string(bonus.milestone));
            }
            // Saved even without a bonus, because totalWin has changed.
            Modules.SaveBonusWinFirst();
        }
    }
    Trace::Emit("race", {{"state", std::string(gameWin ? "win" : "lose")},
                         {"text", std::string(gameWin ? "YOU\nWIN" : "YOU\nLOSE")}});
    Modules.PlayAudioClipFree(audioEffect);
}

void RunEffectViewEnemy::HideEffect() {
    Show(&gameObject(), false);
    Show(Modules.panelHighScoreNow.get(), true);
    // The page may be missing; then no layer is hidden and the dialog still opens.
    GameObject* page = Modules.containMainGame.get();
    if (mesWin) RoutineTarget::Call(Modules.mainCharacter.get(), "SetStopGame");
    // The in-run layer goes; the result banner and the hero's result model live in it and stay.
    if (GameObject* play = page ? page->Find("ContainUIPlay") : nullptr)
        for (GameObject* part : play->children())
            if (part != Modules.panelTextEffectWinLose.get() && part != Modules.parentResultOnline.get())
                part->SetActive(false);
    if (mesWin)
        ShowMessageWinLose(0, stringTitle, bonusCoins);
    else
        ShowMessageWinLose(1, "", 0);
    GameObject* parent = Modules.parentResultOnline.get();
    if (parent)
        if (auto* colors = parent->GetComponent<ColorBGWinLose>()) colors->SetColor(mesWin);
    Show(parent, true);
    if (GameObject* box = Modules.resultOnlineBox.get()) {
        box->SetActive(true);
        if (auto* animator = box->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
        if (auto* result = box->GetComponent<MessageResultOnline>()) result->ShowMessageBox();
    }
    // With this down, statusRun alone no longer holds back the next ResetView, and the picture
    // senders stop filming.
    Modules.startViewOnline = false;
    Trace::Emit("race",
                {{"state", std::string("result")}, {"win", mesWin}, {"bonus", bonusCoins}, {"title", stringTitle}});
}

void RunEffectViewEnemy::ShowLiveFrame(Image& live, PictureRef frame) {
    // The scene's colour is kept once, before the white below overwrites it, so that ResetView can
    // restore it. Only the panel's own live view counts, as another widget's colour would be the
    // wrong one to restore.
    if (&live == imageCheck.get() && !emptyLiveColor_) emptyLiveColor_ = live.color;
    live.picture = std::move(frame);
    live.color = glm::vec4(1.0f);
    Show(imageLoading.get(), false);
}

} // namespace zarnivo
