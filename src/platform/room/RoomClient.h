/*
 * Holds one player's view of the room service in a single state value plus cached copies of the
 * lobby list, the room and its objects. The link reports to the private handler overrides, and
 * there is one Handle overload for each kind of message from the service. Getters answer from the
 * cached members, so asking them costs no traffic.
 */
#pragma once

#include "platform/KeyValueStore.h"
#include "platform/room/RoomLink.h"
#include "platform/room/RoomService.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zarnivo {

// The game's side of the room service over any link: it keeps what the service said
// about the lobby and the room, checks requests before they go out, and turns the
// service's frames into listener calls.
class RoomClient final : public RoomService, private RoomLink::Handler {
public:
    // With a store, the measured region is remembered under kRegionCacheKey.
    explicit RoomClient(std::unique_ptr<RoomLink> link, KeyValueStore* store = nullptr);
    ~RoomClient() override;

    void AddListener(RoomServiceListener* listener) override;
    void RemoveListener(RoomServiceListener* listener) override;

    bool ConnectUsingSettings(const std::vector<RoomRegion>& regions, const std::string& appVersion) override;
    void Disconnect() override;
    void Poll(float unscaledDeltaTime) override;

    bool connected() const override;
    bool insideLobby() const override;
    // Joining and Leaving count as outside, so the room getters built on this stay blank during
    // both transitions.
    bool inRoom() const override { return state_ == State::InRoom; }
    std::string regionName() const override { return region_; }

    // Hands out the member itself, not a copy, so a caller that keeps the reference sees later
    // changes to the list.
    const std::vector<RoomInfo>& GetRoomList() const override { return rooms_; }
    bool JoinRandomRoom() override;
    bool CreateRoom(const std::string& name, const RoomOptions& options) override;
    bool JoinRoom(const std::string& name) override;
    bool LeaveRoom() override;
    bool CloseRoom() override;

    std::optional<RoomInfo> room() const override;
    int roomPlayerCount() const override;
    bool isMasterClient() const override;
    // Outside a room the answer is 0, which is unambiguous because RoomLobby skips 0 when it
    // numbers members.
    int localActor() const override { return inRoom() ? localActor_ : 0; }
    int masterActor() const override { return inRoom() ? masterActor_ : 0; }

    bool SendRoomMessage(const std::string& name, RoomTarget target, std::vector<RoomArgument> arguments) override;
    int InstantiateObject(const std::string& templateName) override;
    void DestroyObject(int id) override;
    void SetSerializer(int id, RoomSerializer serializer) override;

    int GetPing() const override;
    int sendRate() const override { return sendRate_; }

    // Frames from the service that did not decode and were dropped.
    std::uint64_t droppedFrames() const { return droppedFrames_; }

private:
    // Having a link is not yet being welcomed: the lobby counts anything but a Hello as malformed
    // until then.
    enum class State { Offline, Connecting, Handshaking, Lobby, Joining, InRoom, Leaving };
    struct Object {
        int owner = 0;
        std::string templateName;
        RoomSerializer serializer;
    };

    void OnLinkUp(const std::string& region) override;
    void OnLinkDown(const std::string& reason) override;
    void OnLinkFrame(std::span<const std::uint8_t> frame) override;

    void Handle(roomwire::Welcome& m);
    void Handle(roomwire::Refused& m);
    void Handle(roomwire::RoomList& m);
    void Handle(roomwire::JoinedRoom& m);
    void Handle(roomwire::OperationFailed& m);
    void Handle(roomwire::PlayerEntered& m);
    void Handle(roomwire::PlayerLeft& m);
    void Handle(roomwire::MasterChanged& m);
    void Handle(roomwire::LeftRoom& m);
    void Handle(roomwire::Message& m);
    void Handle(roomwire::ObjectCreated& m);
    void Handle(roomwire::ObjectUpdate& m);
    void Handle(roomwire::ObjectDestroyed& m);

    void Send(const roomwire::ToService& message, std::uint8_t channel = roomwire::kReliableChannel);
    void ForgetRoom();
    void SendUpdates(float deltaTime);
    template <typename Call> void Notify(Call call);

    std::unique_ptr<RoomLink> link_;
    // Not owned and null by default, so every use has to allow for no store.
    KeyValueStore* store_;
    State state_ = State::Offline;
    std::string appVersion_;
    std::string region_;
    // Equals the default in RoomLobbyLimits; the Welcome message carries the rate the service
    // really runs at.
    int sendRate_ = 10;
    float sendClock_ = 0;
    std::vector<RoomInfo> rooms_;
    RoomInfo room_;
    std::vector<int> actors_;
    int localActor_ = 0;
    int masterActor_ = 0;
    std::map<int, Object> objects_;
    // The service accepts an object id only with the sender's actor in the upper 16 bits and a
    // nonzero number in the lower 16. Actor 2 with number 1 makes 2 * 65536 + 1 = 131073.
    std::uint16_t nextObjectNumber_ = 0;
    std::vector<RoomServiceListener*> listeners_;
    int notifying_ = 0;
    std::uint64_t droppedFrames_ = 0;
};

} // namespace zarnivo
