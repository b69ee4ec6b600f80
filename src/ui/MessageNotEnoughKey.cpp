#include "ui/MessageNotEnoughKey.h"

#include "core/CurrentLanguage.h"
#include "core/Modules.h"
#include "engine/GameObject.h"
#include "engine/ui/RoutineTarget.h"
#include "text/AllLanguages.h"
#include "ui/MessageSaveMe.h"

namespace zarnivo {
namespace {

void Show(const Ref<Text>& label, const std::string& value) {
    if (Text* text = label.get()) text->text = value;
}

} // namespace

void MessageNotEnoughKey::StartShowMessage() {
    Show(textNeedKeys, InLanguage(AllLanguages::playKeyNeed) + " " + std::to_string(Modules.ContinuePrice()));
    Show(textTotalKey, std::to_string(Modules.totalKey));
    Show(textButApply, InLanguage(AllLanguages::menuApply));
    Show(textButCancel, InLanguage(AllLanguages::menuCancel));
    Show(textButGetKeys, InLanguage(AllLanguages::menuGetKeys));
}

void MessageNotEnoughKey::ButtonApply() {
    // Hidden first: the run's end may open a page, and a second press must find nothing.
    gameObject().SetActive(false);
    if (!Modules.HandleReborn()) MessageSaveMe::EndRun();
    Modules.PlayAudioClipFree(Modules.audioButton);
}

void MessageNotEnoughKey::ButtonCancel() {
    gameObject().SetActive(false);
    MessageSaveMe::EndRun();
    Modules.PlayAudioClipFree(Modules.audioButton);
}

void MessageNotEnoughKey::ButtonGetKeys() {
    // The main screen plays the button sound and fills the dialog itself.
    RoutineTarget::Call(Modules.containMainGame.get(), "ButtonKeyMenuClick");
}

} // namespace zarnivo
