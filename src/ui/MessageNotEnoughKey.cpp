#include "ui/MessageNotEnoughKey.h"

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

const std::string& Say(const TextList& list) {
    return AllLanguages::Text(list, Modules.indexLanguage);
}

} // namespace

void MessageNotEnoughKey::StartShowMessage() {
    Show(textNeedKeys, Say(AllLanguages::playKeyNeed) + " " + std::to_string(MessageSaveMe::PriceNow()));
    Show(textTotalKey, std::to_string(Modules.totalKey));
    Show(textButApply, Say(AllLanguages::menuApply));
    Show(textButCancel, Say(AllLanguages::menuCancel));
    Show(textButGetKeys, Say(AllLanguages::menuGetKeys));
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
