/*
 * Declares the rating dialog as a component whose labels and handlers are exposed by name.
 * StartShowMessage fills the labels, and both buttons close the dialog.
 */
#pragma once

#include "engine/Component.h"
#include "engine/ui/Text.h"

#include <string>

namespace zarnivo {

// The rating prompt: opens the game's store page.
class MessageRate final : public Component {
    ZARNIVO_COMPONENT(MessageRate)
public:
    // The labels are references that may be unset; filling the dialog skips such a label.
    Ref<Text> textTitle;
    Ref<Text> textNote;
    Ref<Text> textButton;

    static void describe(Fields<MessageRate>& f) {
        f.field("textTitle", &MessageRate::textTitle);
        f.field("textNote", &MessageRate::textNote);
        f.field("textButton", &MessageRate::textButton);
        // These strings are the names the handlers are registered under; renaming a method does
        // not change them.
        f.routine("StartShowMessage", &MessageRate::StartShowMessage);
        f.routine("ButtonRateClick", &MessageRate::ButtonRateClick);
        f.routine("ButtonCloseClick", &MessageRate::ButtonCloseClick);
    }

    void StartShowMessage();
    void ButtonRateClick();
    void ButtonCloseClick();
};

} // namespace zarnivo
