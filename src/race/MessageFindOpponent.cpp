/*
 * Runs the search for an opponent. CheckRooms reschedules itself, reconnecting or requesting a
 * random room as needed, until two players share a room; RunCountTime then takes over, counts down
 * and starts the game. A failed random join leads to creating a room, and closing the box cancels
 * whatever is pending.
 */
#include "race/MessageFindOpponent.h"

#include "core/Modules.h"
#include "core/Trace.h"
#include "engine/animation/Animator.h"
#include "race/MessageNetwork.h"
#include "race/NetworkMagnager.h"
#include "race/RaceAvatars.h"
#include "race/RaceConnection.h"
#include "ui/PageMainGame.h"

namespace zarnivo {

void MessageFindOpponent::CallStart() {
    ConnectRoomService();
    MessageNetwork::SetLabel(textTitle.get(), AllLanguages::menuFindOpponents);
    MessageNetwork::SetLabel(textButLobby.get(), AllLanguages::menuRooms);
    // Cleared before UpdateAvatarEnemy, which then shows the empty icon instead of the previous
    // opponent.
    RaceAvatars::fbEnemyAvatar().reset();
    if (Image* mine = myAvatar.get()) mine->sprite = RaceAvatars::fbMyAvatar() ? "avatar-mine" : iconAvatarNull;
    UpdateAvatarEnemy();
    if (GameObject* loading = iconLoading.get()) loading->SetActive(true);
    if (Text* count = numLoading.get()) count->gameObject().SetActive(false);
    countTime = 3;
    randomRoom = false;
    isClose = false;
    // Drops steps pending from an earlier opening before a new chain begins.
    CancelInvoke();
    CheckRooms();
}

void MessageFindOpponent::CheckRooms() {
    RoomService* room = NetworkMagnager::Service();
    if (room && room->inRoom() && room->roomPlayerCount() >= 2) {
        if (NetworkMagnager* manager = NetworkMagnager::Current()) manager->SyncAvatar();
        if (GameObject* loading = iconLoading.get()) loading->SetActive(false);
        if (Text* count = numLoading.get()) {
            count->gameObject().SetActive(true);
            count->text = std::to_string(countTime);
        }
        Trace::Emit("race", {{"state", std::string("count")}, {"count", countTime}});
        Invoke("RunCountTime", 1.0f);
        // Returns without rescheduling CheckRooms, so the countdown does not look at the player
        // count again.
        return;
    }
    // A link that went away is asked for again; the search goes on once it is back.
    if (room && !room->connected()) {
        ConnectRoomService();
        // The earlier request went with the link, so a new one is allowed.
        randomRoom = false;
    }
    if (room && !room->inRoom() && room->insideLobby() && !randomRoom) {
        room->JoinRandomRoom();
        // Keeps later rounds from repeating the request while its answer is due.
        randomRoom = true;
    }
    Invoke("CheckRooms", 1.0f);
}

void MessageFindOpponent::RandomJoinFailed() {
    // A failure that arrives after closing must not open a room.
    if (isClose) return;
    if (RoomService* room = NetworkMagnager::Service()) room->CreateRoom("", RoomOptions{});
}

void MessageFindOpponent::RunCountTime() {
    // CheckRooms has already shown 3, so this shows 2, 1 and 0, and the game starts at 0.
    --countTime;
    if (Text* count = numLoading.get()) count->text = std::to_string(countTime);
    Trace::Emit("race", {{"state", std::string("count")}, {"count", countTime}});
    if (countTime >= 1) {
        Invoke("RunCountTime", 1.0f);
        return;
    }
    CancelInvoke();
    if (NetworkMagnager* manager = NetworkMagnager::Current()) manager->StartGame();
}

void MessageFindOpponent::UpdateAvatarEnemy() {
    if (Image* enemy = enemyAvatar.get())
        enemy->sprite = RaceAvatars::fbEnemyAvatar() ? iconAvatarEnemy : iconAvatarNull;
}

void MessageFindOpponent::ButtonCloseBox() {
    // Stops the countdown first, so it cannot start a game after the room is left.
    CancelInvoke();
    if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetTrigger("TriClose");
    if (RoomService* room = NetworkMagnager::Service(); room && room->inRoom()) room->LeaveRoom();
    Modules.PlayAudioClipFree(Modules.audioButton);
    isClose = true;
}

void MessageFindOpponent::ButtonOpenLobby() {
    // Ends the search and leaves the room before the lobby opens, even if no lobby is found.
    ButtonCloseBox();
    PageMainGame* page = PageMainGame::Current();
    GameObject* lobby = page ? page->networkBox.get() : nullptr;
    if (!lobby) return;
    lobby->SetActive(true);
    if (auto* animator = lobby->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
    // Calls by name, so this code need not know which component handles it.
    for (std::size_t i = 0; i < lobby->components().size(); ++i) lobby->components()[i]->CallRoutine("CallStart");
}

} // namespace zarnivo
