#pragma once

#include "engine/Component.h"

namespace zarnivo {

class MessageListLanguage;

// One row of the language list: pressing it chooses the row's language.
class ButtonLanguage final : public Component {
    ZARNIVO_COMPONENT(ButtonLanguage)
public:
    int indexLang = 0;
    Ref<MessageListLanguage> listLanguageBox;

    static void describe(Fields<ButtonLanguage>& f);

    void ClickButton();
};

} // namespace zarnivo
