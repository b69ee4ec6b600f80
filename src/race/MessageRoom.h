#pragma once

#include "engine/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace zarnivo {

// The room dialog of the named lobby: who is in the room, and for its master the kick
// and start buttons.
class MessageRoom final : public Component {
    ZARNIVO_COMPONENT(MessageRoom)
public:
    Ref<Text> textTitleMessage, nameCompetitor;
    Ref<Button> butKick, butStart;
    // The buttons' captions, shown in the player's language.
    Ref<Text> textButKick, textButStart;

    static void describe(Fields<MessageRoom>& f) {
        f.field("textTitleMessage", &MessageRoom::textTitleMessage);
        f.field("nameCompetitor", &MessageRoom::nameCompetitor);
        f.field("butKick", &MessageRoom::butKick);
        f.field("butStart", &MessageRoom::butStart);
        f.field("textButKick", &MessageRoom::textButKick);
        f.field("textButStart", &MessageRoom::textButStart);
        f.routine("CallStart", &MessageRoom::CallStart);
        f.routine("StartShowMessage", &MessageRoom::CallStart);
        f.routine("ResetDefault", &MessageRoom::ResetDefault);
        f.routine("UpdateStatus", &MessageRoom::UpdateStatus);
        f.routine("ButtonKick", &MessageRoom::ButtonKick);
        f.routine("ButtonStart", &MessageRoom::ButtonStart);
        f.routine("ButtonClose", &MessageRoom::ButtonClose);
    }

    void CallStart();
    void ResetDefault();
    void UpdateStatus();
    void ButtonKick();
    void ButtonStart();
    void ButtonClose();

protected:
    // The room changes through the service's callbacks: the dialog follows it while open.
    void Update() override { UpdateStatus(); }
};

} // namespace zarnivo
