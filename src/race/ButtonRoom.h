#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

#include <string>

namespace zarnivo {

// One row of the lobby's room list: a tap asks to join its room.
class ButtonRoom final : public Component {
    ZARNIVO_COMPONENT(ButtonRoom)
public:
    std::string nameRoom = "Room1";
    // The lobby that receives the request.
    Ref<GameObject> networkManagerBox;

    static void describe(Fields<ButtonRoom>& f) {
        f.field("nameRoom", &ButtonRoom::nameRoom);
        f.field("networkManagerBox", &ButtonRoom::networkManagerBox);
        f.routine("ClickButton", &ButtonRoom::ClickButton);
    }

    void ClickButton();
};

} // namespace zarnivo
