#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace zarnivo {

class MessagePauseGame;
class MessageSetting;

// The language list over the settings dialog: one row per language that may be chosen,
// each name in its own script with its flag. Choosing one switches the whole interface
// at once (this list, the settings dialog, the pause dialog and the main screen) and
// saves it. The back key closes the list while it is up.
class MessageListLanguage final : public Component {
    ZARNIVO_COMPONENT(MessageListLanguage)
public:
    // The settings and pause dialogs; the main screen's when left empty (they live beside
    // this list under the main canvas).
    Ref<MessageSetting> settingBox;
    Ref<MessagePauseGame> pauseBox;
    // Holds the rows: the template row "Item" and its copies.
    Ref<GameObject> contentList;
    Ref<Text> textTitle;

    static void describe(Fields<MessageListLanguage>& f);

    // Rebuilds the rows, starting over from the template row.
    void StartShowMessage();
    void ChangeLanguage(int indexLang);
    void CloseListLanguage();

protected:
    void Update() override;

private:
    MessageSetting* SettingBox() const;
    MessagePauseGame* PauseBox() const;
    void FillRow(GameObject& row, int language);
};

} // namespace zarnivo
