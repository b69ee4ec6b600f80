#pragma once

#include "engine/Component.h"
#include "engine/ui/Text.h"

#include <string>

namespace zarnivo {

// The dialog that explains the invitation coins before an invitation.
class MessageInviteFB final : public Component {
    ZARNIVO_COMPONENT(MessageInviteFB)
public:
    Ref<Text> textTitle;
    Ref<Text> textNote;
    Ref<Text> textButton;

    static void describe(Fields<MessageInviteFB>& f) {
        f.field("textTitle", &MessageInviteFB::textTitle);
        f.field("textNote", &MessageInviteFB::textNote);
        f.field("textButton", &MessageInviteFB::textButton);
        f.routine("StartShowMessage", &MessageInviteFB::StartShowMessage);
        f.routine("ButtonInviteClick", &MessageInviteFB::ButtonInviteClick);
        f.routine("ButtonCloseClick", &MessageInviteFB::ButtonCloseClick);
    }

    void StartShowMessage();
    void ButtonInviteClick();
    void ButtonCloseClick();
    // Pays the invitation coins for the recipients in the raw reply ("to": ids separated
    // by ","), at most what is left of the day's invitation coins.
    static void RewardInviteFB(const std::string& result);
};

} // namespace zarnivo
