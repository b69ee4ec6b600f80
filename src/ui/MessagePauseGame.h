#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

#include <cstdint>

namespace zarnivo {

// The pause dialog. Opening it freezes the run (time scale 0; the status stays `play`);
// resuming shows a countdown that runs in real time and unfreezes the run at its end;
// leaving banks the run's coins and best score and goes back to the menu, without the
// save-me offer or the results pages. The back key resumes while the dialog is up.
class MessagePauseGame final : public Component {
    ZARNIVO_COMPONENT(MessagePauseGame)
public:
    Ref<GameObject> countTimeResume;
    Ref<GameObject> effectCount;
    Ref<GameObject> butShareVideo;
    Ref<Text> textSetting;
    Ref<Text> textGoHome;
    Ref<Text> textButUpVideo;
    // The dialog's title: the run is paused.
    Ref<Text> textTitle;

    static void describe(Fields<MessagePauseGame>& f) {
        f.field("countTimeResume", &MessagePauseGame::countTimeResume);
        f.field("effectCount", &MessagePauseGame::effectCount);
        f.field("butShareVideo", &MessagePauseGame::butShareVideo);
        f.field("textSetting", &MessagePauseGame::textSetting);
        f.field("textGoHome", &MessagePauseGame::textGoHome);
        f.field("textButUpVideo", &MessagePauseGame::textButUpVideo);
        f.field("textTitle", &MessagePauseGame::textTitle);
        f.routine("ShowMessageBox", &MessagePauseGame::ShowMessageBox);
        f.routine("UpdateLanguages", &MessagePauseGame::UpdateLanguages);
        f.routine("ButtonCloseClick", &MessagePauseGame::ButtonCloseClick);
        f.routine("ButtonHomeClick", &MessagePauseGame::ButtonHomeClick);
        f.routine("ButtonSettingClick", &MessagePauseGame::ButtonSettingClick);
        f.routine("ButtonUploadVideo", &MessagePauseGame::ButtonUploadVideo);
    }

    void ShowMessageBox();
    void UpdateLanguages();
    // Resume: close the dialog and start the countdown.
    void ButtonCloseClick();
    // Leave the run for the menu.
    void ButtonHomeClick();
    // The settings dialog of the main screen, over the paused run.
    void ButtonSettingClick();
    // Shares the recorded video through the main screen, or greys this dialog's button out.
    void ButtonUploadVideo();

protected:
    void Update() override;

private:
    // The frame the dialog opened in: the back key that opened it must not also resume.
    std::int64_t openedFrame_ = -1;
};

} // namespace zarnivo
