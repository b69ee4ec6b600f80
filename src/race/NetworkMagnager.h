#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "platform/ImageCodec.h"
#include "platform/room/RoomService.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zarnivo {

// The race manager: room membership (names, kick, leave, reset), the messages the two
// phones exchange, the start of a race on both at once and its end when one side crashes,
// leaves or drops. It listens to the room service for the whole launch and registers
// itself as `Modules.networkManager`.
class NetworkMagnager final : public Component, private RoomServiceListener {
    ZARNIVO_COMPONENT(NetworkMagnager)
public:
    // The find-opponent dialog (the main screen's when not set).
    Ref<GameObject> messageFindBox;
    // The two networked picture senders' templates, named "PreSyncServer" and "PreSyncClient".
    Ref<GameObject> tranSyncServer, tranSyncClient;
    // Where the opponent's live view shows (the run screen's when not set).
    Ref<Image> imageShowLive;
    // The camera that films this player's view for the opponent.
    Ref<GameObject> cameraRender;
    // This player's sender and the opponent's, while a race is set up or runs.
    Ref<GameObject> syncWrite, syncRead;
    // The last avatar received, 128 x 128 until one arrives.
    RgbaImage receiveImage;

    static void describe(Fields<NetworkMagnager>& f) {
        f.field("messageFindBox", &NetworkMagnager::messageFindBox);
        f.field("tranSyncServer", &NetworkMagnager::tranSyncServer);
        f.field("tranSyncClient", &NetworkMagnager::tranSyncClient);
        f.field("imageShowLive", &NetworkMagnager::imageShowLive);
        f.field("cameraRender", &NetworkMagnager::cameraRender);
        f.routine("StartGame", &NetworkMagnager::StartGame);
        f.routine("SyncAvatar", &NetworkMagnager::SyncAvatar);
        f.routine("KickPlayer", &NetworkMagnager::KickPlayer);
        f.routine("CancelRoom", &NetworkMagnager::CancelRoom);
        f.routine("DisconectNetwork", &NetworkMagnager::DisconectNetwork);
        f.routine("ResetRoom", &NetworkMagnager::ResetRoom);
    }

    // The live manager, or null.
    static NetworkMagnager* Current();
    // The room service of this launch, or null when the game plays offline.
    static RoomService* Service();

    void StartGame();
    void SyncAvatar();
    void KickPlayer();
    void CancelRoom();
    void DisconectNetwork();
    void ResetRoom();

    // Room messages, by the names they travel under.
    void AskJoinRoom(const std::string& namePlayer);
    void SendJoinRoom(const std::string& dataServer);
    void SendKickPlayer(const std::string& namePlayKick);
    void SendSyncServer();
    void SendSyncClient();
    void SendStartGame();
    void SendSyncAvatar(const std::vector<std::uint8_t>& imageCode);
    void SendNullAvatar();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnCreatedRoom() override;
    void OnJoinedRoom() override;
    void OnLeftRoom() override;
    void OnPlayerDisconnected(int actor) override;
    void OnDisconnected(const std::string& reason) override;
    void OnRandomJoinFailed(const std::string& reason) override;
    void OnRoomMessage(const RoomMessage& message) override;
    void OnObjectCreated(const RoomObjectInfo& object) override;
    void OnObjectDestroyed(int id) override;

    // A copy of a sender template; `sending` makes it film and stream, otherwise it shows
    // what arrives. Null without the template.
    GameObject* MakeSender(GameObject* original, int id, bool sending);
    void StartSender(GameObject* sender, bool sending);
    GameObject* FindBox() const;
    void RemoveSender(Ref<GameObject>& sender);

    RoomService* listening_ = nullptr;
    // Networked objects of the room by id, as copies of their templates here.
    std::map<int, Ref<GameObject>> objects_;
};

} // namespace zarnivo
