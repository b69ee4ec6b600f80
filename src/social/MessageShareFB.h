/*
 * Declares the sharing dialog as a component whose labels and handlers are exposed by name.
 * StartShowMessage writes the texts, and both buttons close the dialog.
 */
#pragma once

#include "engine/Component.h"
#include "engine/ui/Text.h"

#include <string>

namespace zarnivo {

// The dialog that explains the sharing reward before the first share.
class MessageShareFB final : public Component {
    ZARNIVO_COMPONENT(MessageShareFB)
public:
    // Each label may be unset; filling the dialog then leaves it out.
    Ref<Text> textTitle;
    Ref<Text> textNote;
    Ref<Text> textButton;

    static void describe(Fields<MessageShareFB>& f) {
        f.field("textTitle", &MessageShareFB::textTitle);
        f.field("textNote", &MessageShareFB::textNote);
        f.field("textButton", &MessageShareFB::textButton);
        // The strings are the registered names of the handlers and are independent of the C++
        // names.
        f.routine("StartShowMessage", &MessageShareFB::StartShowMessage);
        f.routine("ButtonShareClick", &MessageShareFB::ButtonShareClick);
        f.routine("ButtonCloseClick", &MessageShareFB::ButtonCloseClick);
    }

    void StartShowMessage();
    void ButtonShareClick();
    void ButtonCloseClick();
};

} // namespace zarnivo
