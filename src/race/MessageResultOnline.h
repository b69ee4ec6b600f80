#pragma once

#include "engine/Component.h"
#include "engine/ui/Text.h"

namespace zarnivo {

// The dialog after a race's result: "OK" books the run's score and coins and goes back
// to the menu.
class MessageResultOnline final : public Component {
    ZARNIVO_COMPONENT(MessageResultOnline)
public:
    Ref<Text> textButOkay;

    static void describe(Fields<MessageResultOnline>& f) {
        f.field("textButOkay", &MessageResultOnline::textButOkay);
        f.routine("UpdateLanguages", &MessageResultOnline::UpdateLanguages);
        f.routine("ShowMessageBox", &MessageResultOnline::ShowMessageBox);
        f.routine("StartShowMessage", &MessageResultOnline::ShowMessageBox);
        f.routine("ButtonOkayClick", &MessageResultOnline::ButtonOkayClick);
    }

    void UpdateLanguages();
    void ShowMessageBox();
    void ButtonOkayClick();
};

} // namespace zarnivo
