/*
 * Passes the row's room name to the lobby; without a box or its MessageNetwork, nothing happens.
 */
#include "race/ButtonRoom.h"

#include "race/MessageNetwork.h"

namespace zarnivo {

void ButtonRoom::ClickButton() {
    GameObject* box = networkManagerBox.get();
    if (auto* lobby = box ? box->GetComponent<MessageNetwork>() : nullptr) lobby->ButtonJoinSelect(nameRoom);
}

} // namespace zarnivo
