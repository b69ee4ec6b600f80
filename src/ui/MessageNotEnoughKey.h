#pragma once

#include "engine/Component.h"
#include "engine/ui/Text.h"

namespace zarnivo {

// The dialog the save-me offer opens when the keys are short: it shows the price and the
// keys owned, leads to the free keys, and either tries the continue again or ends the run.
class MessageNotEnoughKey final : public Component {
    ZARNIVO_COMPONENT(MessageNotEnoughKey)
public:
    Ref<Text> textNeedKeys;
    Ref<Text> textTotalKey;
    Ref<Text> textButApply;
    Ref<Text> textButCancel;
    Ref<Text> textButGetKeys;

    static void describe(Fields<MessageNotEnoughKey>& f) {
        f.field("textNeedKeys", &MessageNotEnoughKey::textNeedKeys);
        f.field("textTotalKey", &MessageNotEnoughKey::textTotalKey);
        f.field("textButApply", &MessageNotEnoughKey::textButApply);
        f.field("textButCancel", &MessageNotEnoughKey::textButCancel);
        f.field("textButGetKeys", &MessageNotEnoughKey::textButGetKeys);
        f.routine("StartShowMessage", &MessageNotEnoughKey::StartShowMessage);
        f.routine("ButtonApply", &MessageNotEnoughKey::ButtonApply);
        f.routine("ButtonCancel", &MessageNotEnoughKey::ButtonCancel);
        f.routine("ButtonGetKeys", &MessageNotEnoughKey::ButtonGetKeys);
    }

    void StartShowMessage();
    // Tries the continue again (keys may have come in meanwhile); ends the run if it fails.
    void ButtonApply();
    void ButtonCancel();
    // Opens the main screen's free-keys dialog over this one.
    void ButtonGetKeys();
};

} // namespace zarnivo
