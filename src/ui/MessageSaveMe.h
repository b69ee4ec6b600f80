#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace zarnivo {

// The offer after a crash: continue the run for keys within `timeCooldown` seconds while
// the ring empties. The price doubles with every continue of the run. The offer is counted
// in physics steps, so it waits while the game is paused.
class MessageSaveMe final : public Component {
    ZARNIVO_COMPONENT(MessageSaveMe)
public:
    Ref<Image> iconCooldown;
    Ref<Text> textKey;
    Ref<Text> totalTextKey;
    int timeCooldown = 3;
    bool mesShow = false;
    int totalTime = 0;
    int tunTime = 0;
    Ref<GameObject> butShareVideo;
    Ref<Text> textSaveMe;
    Ref<Text> textButUpVideo;

    static void describe(Fields<MessageSaveMe>& f) {
        f.field("iconCooldown", &MessageSaveMe::iconCooldown);
        f.field("textKey", &MessageSaveMe::textKey);
        f.field("totalTextKey", &MessageSaveMe::totalTextKey);
        f.field("timeCooldown", &MessageSaveMe::timeCooldown);
        f.field("mesShow", &MessageSaveMe::mesShow);
        f.field("totalTime", &MessageSaveMe::totalTime);
        f.field("tunTime", &MessageSaveMe::tunTime);
        f.field("butShareVideo", &MessageSaveMe::butShareVideo);
        f.field("textSaveMe", &MessageSaveMe::textSaveMe);
        f.field("textButUpVideo", &MessageSaveMe::textButUpVideo);
        f.routine("StartShowMessage", &MessageSaveMe::StartShowMessage);
        f.routine("ButtonSaveMeClick", &MessageSaveMe::ButtonSaveMeClick);
        f.routine("PanelOutsideClick", &MessageSaveMe::PanelOutsideClick);
        f.routine("ButtonUploadVideo", &MessageSaveMe::ButtonUploadVideo);
    }

    // Fills the dialog and starts the offer; the dialog has just been switched on.
    void StartShowMessage();
    // Pays for a continue, or opens the not-enough-keys dialog when the keys are short.
    void ButtonSaveMeClick();
    // A tap beside the dialog declines the offer.
    void PanelOutsideClick();
    // Shares the recorded video through the main screen, or greys this dialog's button out.
    void ButtonUploadVideo();

    // Ends a run the player did not continue: the one-time first bonus the first time in
    // the life of the install (its box ends the run when closed), the results otherwise.
    static void EndRun();

protected:
    void FixedUpdate() override;
};

} // namespace zarnivo
