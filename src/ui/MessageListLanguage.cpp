/*
 * Fills the language list and applies the language picked from it. StartShowMessage rebuilds the
 * rows from a template on each opening, and FillRow ties each row's button to this box and a
 * language index. ChangeLanguage takes such an index, stores it in Modules, saves, refreshes the
 * other screens and closes the list.
 */
#include "ui/MessageListLanguage.h"

#include "core/CurrentLanguage.h"
#include "core/Modules.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "text/AllLanguages.h"
#include "ui/ButtonLanguage.h"
#include "ui/MessagePauseGame.h"
#include "ui/MessageSetting.h"
#include "ui/PageMainGame.h"

#include <cstddef>
#include <vector>

namespace zarnivo {
namespace {

// The child of `contentList` with this name serves as both the template and the first row.
constexpr const char* kTemplateRow = "Item";

} // namespace

void MessageListLanguage::describe(Fields<MessageListLanguage>& f) {
    f.field("settingBox", &MessageListLanguage::settingBox);
    f.field("pauseBox", &MessageListLanguage::pauseBox);
    f.field("contentList", &MessageListLanguage::contentList);
    f.field("textTitle", &MessageListLanguage::textTitle);
    f.routine("StartShowMessage", &MessageListLanguage::StartShowMessage);
    f.routine("CloseListLanguage", &MessageListLanguage::CloseListLanguage);
}

// A box bound in the field wins; otherwise it is looked up through the current main page, and null
// means there is none to refresh.
MessageSetting* MessageListLanguage::SettingBox() const {
    if (MessageSetting* box = settingBox.get()) return box;
    PageMainGame* page = PageMainGame::Current();
    GameObject* dialog = page ? page->mesSetting.get() : nullptr;
    return dialog ? dialog->GetComponent<MessageSetting>() : nullptr;
}

MessagePauseGame* MessageListLanguage::PauseBox() const {
    if (MessagePauseGame* box = pauseBox.get()) return box;
    PageMainGame* page = PageMainGame::Current();
    GameObject* dialog = page ? page->mesPauseGame.get() : nullptr;
    return dialog ? dialog->GetComponent<MessagePauseGame>() : nullptr;
}

void MessageListLanguage::StartShowMessage() {
    MessageSetting::SetLabel(textTitle.get(),
                             InLanguage(AllLanguages::menuLanguage),
                             Modules.indexLanguage);
    GameObject* content = contentList.get();
    Scene* s = scene();
    if (!content || !s) return;
    // Found before the clearing so that it can be spared. The loop below walks a copy of the child
    // list, so destroying rows cannot disturb the iteration.
    GameObject* item = content->Find(kTemplateRow);
    // The rows of the last opening go; the template stays to be filled again.
    for (GameObject* row : std::vector<GameObject*>(content->children()))
        if (row != item) s->Destroy(row);
    // Without a template the list stays empty, as the old rows are already gone.
    if (!item) return;
    bool first = true;
    for (int i = 0; i < kLanguageCount; ++i) {
        if (!AllLanguages::listSupport[static_cast<std::size_t>(i)]) continue;
        // If only languages 0, 2 and 3 are supported, the template shows 0 and two clones show 2
        // and 3. Row position and language index can therefore differ, which is why FillRow is
        // given the index.
        GameObject* row = first ? item : s->Instantiate(*item, content);
        first = false;
        FillRow(*row, i);
    }
}

void MessageListLanguage::FillRow(GameObject& row, int language) {
    // A language with an empty flag name leaves the row's picture as it was.
    if (GameObject* avatar = row.Find("Avatar"))
        if (auto* image = avatar->GetComponent<Image>())
            if (std::string flag = MessageSetting::FlagOf(language); !flag.empty())
                image->sprite = std::move(flag);
    // Each language's name in its own script, so in its own font.
    if (GameObject* name = row.Find("Name"))
        MessageSetting::SetLabel(name->GetComponent<Text>(),
                                 AllLanguages::Text(AllLanguages::listLanguage, language), language);
    if (auto* button = row.GetComponent<ButtonLanguage>()) {
        // The index and this box are what the button needs to call ChangeLanguage.
        button->indexLang = language;
        button->listLanguageBox = this;
    }
}

void MessageListLanguage::ChangeLanguage(int indexLang) {
    // The index has to change first, since the saving and refreshing steps follow from the new
    // choice.
    Modules.indexLanguage = indexLang;
    Modules.SaveSettingValue();
    if (MessageSetting* setting = SettingBox()) setting->StartShowMessage();
    if (MessagePauseGame* pause = PauseBox()) pause->UpdateLanguages();
    if (PageMainGame* page = PageMainGame::Current()) page->ChangeAllLanguage();
    CloseListLanguage();
}

void MessageListLanguage::CloseListLanguage() {
    // This only fires the animator's trigger; the object is not switched off here.
    if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetTrigger("TriClose");
    Modules.PlayAudioClipFree(Modules.audioButton);
}

void MessageListLanguage::Update() {
    if (Input::GetBackKeyDown()) CloseListLanguage();
}

} // namespace zarnivo
