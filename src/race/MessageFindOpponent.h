#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace zarnivo {

// The find-opponent dialog of the Online button: connects, joins any open room (or opens
// one and waits in it), shows both avatars and, once two are in the room, counts 3-2-1
// before the race starts on both phones.
class MessageFindOpponent final : public Component {
    ZARNIVO_COMPONENT(MessageFindOpponent)
public:
    Ref<Image> myAvatar, enemyAvatar;
    Ref<GameObject> iconLoading;
    Ref<Text> numLoading;
    // Captions shown in the player's language.
    Ref<Text> textTitle, textButLobby;
    bool randomRoom = false;
    int countTime = 3;
    bool isClose = false;
    std::string iconAvatarNull = "avatar-none";
    // The name a received picture shows under.
    std::string iconAvatarEnemy = "avatar-enemy";

    static void describe(Fields<MessageFindOpponent>& f) {
        f.field("myAvatar", &MessageFindOpponent::myAvatar);
        f.field("enemyAvatar", &MessageFindOpponent::enemyAvatar);
        f.field("iconLoading", &MessageFindOpponent::iconLoading);
        f.field("numLoading", &MessageFindOpponent::numLoading);
        f.field("textTitle", &MessageFindOpponent::textTitle);
        f.field("textButLobby", &MessageFindOpponent::textButLobby);
        f.field("countTime", &MessageFindOpponent::countTime);
        f.field("iconAvatarNull", &MessageFindOpponent::iconAvatarNull);
        f.routine("CallStart", &MessageFindOpponent::CallStart);
        f.routine("StartShowMessage", &MessageFindOpponent::CallStart);
        f.routine("CheckRooms", &MessageFindOpponent::CheckRooms);
        f.routine("RunCountTime", &MessageFindOpponent::RunCountTime);
        f.routine("UpdateAvatarEnemy", &MessageFindOpponent::UpdateAvatarEnemy);
        f.routine("ButtonCloseBox", &MessageFindOpponent::ButtonCloseBox);
        f.routine("ButtonOpenLobby", &MessageFindOpponent::ButtonOpenLobby);
    }

    void CallStart();
    void CheckRooms();
    void RunCountTime();
    // No open room to join: open one and wait in it.
    void RandomJoinFailed();
    void UpdateAvatarEnemy();
    void ButtonCloseBox();
    // From random matchmaking to the named lobby.
    void ButtonOpenLobby();
};

} // namespace zarnivo
