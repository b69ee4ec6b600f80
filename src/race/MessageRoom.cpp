/*
 * Keeps the room dialog in step with the shared list of player names. UpdateStatus compares the
 * list's size on each update: below two names the default view comes back, otherwise the
 * opponent's name is filled in and the room's master gets working buttons. Presses are handed to
 * the current NetworkMagnager.
 */
#include "race/MessageRoom.h"

#include "core/Modules.h"
#include "race/MessageNetwork.h"
#include "race/NetworkMagnager.h"

namespace zarnivo {
namespace {

// Falls back to the saved room name while the service gives no room.
std::string RoomName() {
    RoomService* room = NetworkMagnager::Service();
    const std::optional<RoomInfo> info = room ? room->room() : std::nullopt;
    return info ? info->name : Modules.nameRoomOnline;
}

void Enable(Button* button, bool value) {
    if (button) button->interactable = value;
}

} // namespace

void MessageRoom::CallStart() {
    MessageNetwork::SetLabel(textButKick.get(), AllLanguages::menuKick);
    MessageNetwork::SetLabel(textButStart.get(), AllLanguages::menuStart);
    ResetDefault();
}

void MessageRoom::ResetDefault() {
    if (Text* title = textTitleMessage.get()) title->text = RoomName() + " (1/2)";
    if (Text* name = nameCompetitor.get()) name->text = "COMPETITOR";
    Enable(butKick.get(), false);
    Enable(butStart.get(), false);
}

void MessageRoom::UpdateStatus() {
    const std::vector<std::string>& names = Modules.listNamePlayer;
    if (names.size() <= 1) {
        ResetDefault();
        return;
    }
    if (Text* title = textTitleMessage.get()) title->text = RoomName() + " (2/2)";
    RoomService* room = NetworkMagnager::Service();
    // The list starts with the room's creator, so the master finds the opponent at index 1 and the
    // guest finds the master at index 0.
    if (room && room->isMasterClient()) {
        if (Text* name = nameCompetitor.get()) name->text = names[1];
        Enable(butKick.get(), true);
        Enable(butStart.get(), true);
    } else if (Text* name = nameCompetitor.get()) {
        name->text = names[0];
    }
}

void MessageRoom::ButtonKick() {
    if (NetworkMagnager* manager = NetworkMagnager::Current()) manager->KickPlayer();
    Modules.PlayAudioClipFree(Modules.audioButton);
}

void MessageRoom::ButtonStart() {
    if (NetworkMagnager* manager = NetworkMagnager::Current()) manager->StartGame();
}

void MessageRoom::ButtonClose() {
    if (NetworkMagnager* manager = NetworkMagnager::Current()) manager->CancelRoom();
    Modules.PlayAudioClipFree(Modules.audioButton);
}

} // namespace zarnivo
