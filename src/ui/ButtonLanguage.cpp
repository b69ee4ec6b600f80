/*
 * Hands the row's indexLang to the linked list box, which carries out the change; with no box
 * linked, a press does nothing.
 */
#include "ui/ButtonLanguage.h"

#include "ui/MessageListLanguage.h"

namespace zarnivo {

void ButtonLanguage::describe(Fields<ButtonLanguage>& f) {
    f.field("indexLang", &ButtonLanguage::indexLang);
    f.field("listLanguageBox", &ButtonLanguage::listLanguageBox);
    f.routine("ClickButton", &ButtonLanguage::ClickButton);
}

void ButtonLanguage::ClickButton() {
    if (MessageListLanguage* box = listLanguageBox.get()) box->ChangeLanguage(indexLang);
}

} // namespace zarnivo
