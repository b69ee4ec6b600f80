/*
 * Answers the menu buttons: each plays the click sound, then opens a page or dialog, or passes the
 * request to the Facebook controller or the recorder. A page replaces the main screen, while a
 * dialog opens on top of it. The recording buttons change statusRecord and the icon only after the
 * recorder has accepted the command, so the screen keeps step with its answers.
 */
#include "core/Modules.h"
#include "core/SceneCalls.h"
#include "core/Trace.h"
#include "ui/PageMainGame.h"

#include <algorithm>

namespace zarnivo {
namespace {

void PlayButton() {
    Modules.PlayAudioClipFree(Modules.audioButton);
}

} // namespace

// A page takes the whole screen: the main screen goes, the page comes and its controller
// on "MainCamera" starts.
void PageMainGame::OpenPage(GameObject* page) {
    // Checked before the main screen is hidden; otherwise an unset page would leave nothing
    // showing.
    if (!page) return;
    Show(containMainGame.get(), false);
    page->SetActive(true);
    Trace::Emit("page", {{"name", page->name}});
    CallOn(page->Find("MainCamera"), "CallStart");
}

// A dialog opens over the screen with its animation and fills itself.
void PageMainGame::OpenDialog(GameObject* dialog, const std::string& fill) {
    if (!dialog) return;
    dialog->SetActive(true);
    if (auto* animator = dialog->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
    CallOn(dialog, fill);
}

void PageMainGame::ButtonPauseGameClick() {
    PlayButton();
    // Needed although the pause button is disabled in races, because the back key reaches this
    // method through Update without looking at the button.
    if (Modules.startViewOnline) return;
    OpenDialog(mesPauseGame.get(), "ShowMessageBox");
}

void PageMainGame::ButtonRankingClick() {
    PlayButton();
    OpenPage(containAchievement.get());
}

void PageMainGame::ButtonHeroClick() {
    PlayButton();
    OpenPage(containHeroConstruct.get());
}

void PageMainGame::ButtonShopClick() {
    PlayButton();
    OpenPage(containShopItem.get());
}

void PageMainGame::ButtonOnlineClick() {
    PlayButton();
    OpenDialog(findOpponentsBox.get());
}

void PageMainGame::ButtonSettingClick() {
    PlayButton();
    OpenDialog(mesSetting.get());
}

void PageMainGame::ButtonSkisMenuClick() {
    PlayButton();
    OpenDialog(getSkisBox.get(), "ShowMessageBox");
}

void PageMainGame::ButtonKeyMenuClick() {
    PlayButton();
    OpenDialog(getKeysBox.get(), "ShowMessageBox");
}

// The goal dialogs' controllers sit on the holder of each dialog, which stays on.
void PageMainGame::ButtonMissionsClick() {
    PlayButton();
    GameObject* box = missionsBox.get();
    // The holder is asked to update its language before the dialog opens, so the request goes out
    // ahead of the opening animation.
    CallOn(box ? box->parent() : nullptr, "UpdateLanguage");
    OpenDialog(box, "");
}

void PageMainGame::ButtonChallengeClick() {
    PlayButton();
    GameObject* box = challengeBox.get();
    CallOn(box ? box->parent() : nullptr, "UpdateLanguage");
    OpenDialog(box, "");
}

void PageMainGame::ButtonRateClick() {
    PlayButton();
    OpenDialog(rateBox.get());
}

void PageMainGame::ButtonShareFacebook() {
    PlayButton();
    // Once the sharing hero is unlocked, sharing needs no explanation first.
    const std::vector<std::string>& unlocked = Modules.listHeroUnlock;
    if (std::find(unlocked.begin(), unlocked.end(), Modules.codeHeroReward) != unlocked.end())
        CallOn(Modules.facebookController.get(), "ClickShareFB");
    else
        OpenDialog(shareFBBox.get());
}

void PageMainGame::ButtonInviteFacebook() {
    PlayButton();
    // The invite dialog comes first while coinMaxInvite is above zero; at zero or below, the click
    // goes directly to the invitation.
    if (Modules.coinMaxInvite > 0)
        OpenDialog(inviteFBBox.get());
    else
        CallOn(Modules.facebookController.get(), "InviteFacebook");
}

// An unset recorder gives the same answer as a refusal. The first test matters, since calling an
// empty std::function throws.
bool PageMainGame::AskRecorder(RecordCommand command) const {
    return recorder && recorder(command);
}

// One button walks through the states: from 0 it asks for start and goes to 1, from 1 for pause
// and goes to 2, from 2 for resume and returns to 1.
void PageMainGame::ButtonRecord() {
    PlayButton();
    const RecordCommand command = statusRecord == 0   ? RecordCommand::start
                                  : statusRecord == 1 ? RecordCommand::pause
                                                      : RecordCommand::resume;
    // On a refusal the state and icon stay as they were, so the next click asks for the same
    // command again.
    if (!AskRecorder(command)) return;
    statusRecord = command == RecordCommand::pause ? 2 : 1;
    if (Image* icon = imgRecordIcon.get())
        icon->color = statusRecord == 1 ? colorRecordStart : colorRecordStop;
}

void PageMainGame::ButtonStopRecord() {
    PlayButton();
    StopRecord();
}

// Asks the recorder whatever statusRecord says, and resets the icon and state only if the stop is
// accepted.
void PageMainGame::StopRecord() {
    if (!AskRecorder(RecordCommand::stop)) return;
    if (Image* icon = imgRecordIcon.get()) icon->color = colorRecordStop;
    statusRecord = 0;
}

void PageMainGame::ButtonUploadVideo(GameObject* myButton) {
    PlayButton();
    // An accepted share also leaves the recording state at stopped. A refusal keeps the state and
    // asks the clicked button to disable itself.
    if (AskRecorder(RecordCommand::share)) {
        if (Image* icon = imgRecordIcon.get()) icon->color = colorRecordStop;
        statusRecord = 0;
    } else {
        CallOn(myButton, "Disable");
    }
}

} // namespace zarnivo
