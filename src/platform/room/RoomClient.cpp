/*
 * Turns calls of the game into frames for the room service and its answers into listener
 * callbacks, guided by state_. The usual path is Offline, Connecting, Handshaking, Lobby, Joining,
 * InRoom, Leaving and back to Lobby; a lost link leads to Offline from anywhere. A request checks
 * the state, moves it on where needed and sends; its outcome arrives later through Poll,
 * OnLinkFrame and the Handle overload for that message. The handlers update the fields before they
 * notify, so listeners see the new state and may call back into the client.
 */
#include "platform/room/RoomClient.h"

#include <algorithm>

namespace zarnivo {

using namespace roomwire;

RoomClient::RoomClient(std::unique_ptr<RoomLink> link, KeyValueStore* store) : link_(std::move(link)), store_(store) {}

RoomClient::~RoomClient() { link_->Close(); }

void RoomClient::AddListener(RoomServiceListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void RoomClient::RemoveListener(RoomServiceListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    // During a call the slot is only emptied, so the walk over the list stays valid.
    if (notifying_)
        *it = nullptr;
    else
        listeners_.erase(it);
}

// Walks by index because a callback may add a listener and move the vector's storage; one added
// this way is still called in the same round. notifying_ counts nested rounds, and only the
// outermost removes the emptied slots, e.g. when a callback calls Disconnect, which notifies
// again.
template <typename Call> void RoomClient::Notify(Call call) {
    ++notifying_;
    for (std::size_t i = 0; i < listeners_.size(); ++i)
        if (listeners_[i]) call(*listeners_[i]);
    if (--notifying_ == 0) std::erase(listeners_, nullptr);
}

bool RoomClient::ConnectUsingSettings(const std::vector<RoomRegion>& regions, const std::string& appVersion) {
    if (state_ != State::Offline || regions.empty() || appVersion.empty()) return false;
    const std::string preferred = store_ ? store_->GetString(kRegionCacheKey) : "";
    if (!link_->Open(regions, preferred)) return false;
    appVersion_ = appVersion;
    state_ = State::Connecting;
    return true;
}

void RoomClient::Disconnect() {
    if (state_ == State::Offline) return;
    // Close gets no handler to report to, so OnLinkDown is called directly to reset the state and
    // tell the listeners.
    link_->Close();
    OnLinkDown("Disconnected by the game");
}

void RoomClient::Poll(float unscaledDeltaTime) {
    if (state_ == State::Offline) return;
    link_->Poll(unscaledDeltaTime, *this);
    // The state is read afresh after each step, since callbacks and serializers may leave the room
    // or disconnect. Flushing last sends what this frame queued without waiting for the next Poll.
    if (state_ == State::InRoom) SendUpdates(unscaledDeltaTime);
    if (state_ != State::Offline) link_->Flush();
}

bool RoomClient::connected() const {
    return state_ == State::Lobby || state_ == State::Joining || state_ == State::InRoom || state_ == State::Leaving;
}

bool RoomClient::insideLobby() const { return state_ == State::Lobby || state_ == State::Joining; }

void RoomClient::Send(const ToService& message, std::uint8_t channel) {
    const std::vector<std::uint8_t> frame = Encode(message);
    link_->Send(frame, channel);
}

bool RoomClient::JoinRandomRoom() {
    if (state_ != State::Lobby) return false;
    // Joining bars a second request until the service answers with JoinedRoom or OperationFailed;
    // true only says that the request was sent.
    state_ = State::Joining;
    Send(JoinRandom{});
    return true;
}

bool RoomClient::CreateRoom(const std::string& name, const RoomOptions& options) {
    if (state_ != State::Lobby || (!name.empty() && !ValidName(name))) return false;
    // A name the lobby already lists is known to clash without asking.
    for (const RoomInfo& r : rooms_)
        if (r.name == name) return false;
    state_ = State::Joining;
    // The limit travels as one byte: 300 becomes 255 and -1 becomes 0.
    Send(roomwire::CreateRoom{name, static_cast<std::uint8_t>(std::clamp(options.maxPlayers, 0, 255)),
                              options.isVisible, options.isOpen});
    return true;
}

bool RoomClient::JoinRoom(const std::string& name) {
    if (state_ != State::Lobby || !ValidName(name)) return false;
    // A room the lobby lists as closed or full cannot take us.
    for (const RoomInfo& r : rooms_)
        if (r.name == name && (!r.isOpen || r.playerCount >= r.maxPlayers)) return false;
    state_ = State::Joining;
    Send(roomwire::JoinRoom{name});
    return true;
}

bool RoomClient::LeaveRoom() {
    if (state_ != State::InRoom) return false;
    state_ = State::Leaving;
    objects_.clear();
    Send(roomwire::LeaveRoom{});
    return true;
}

bool RoomClient::CloseRoom() {
    if (!isMasterClient()) return false;
    room_.isOpen = false;
    Send(roomwire::CloseRoom{});
    return true;
}

std::optional<RoomInfo> RoomClient::room() const {
    if (!inRoom()) return std::nullopt;
    RoomInfo info = room_;
    info.playerCount = static_cast<int>(actors_.size());
    return info;
}

int RoomClient::roomPlayerCount() const { return inRoom() ? static_cast<int>(actors_.size()) : 0; }

bool RoomClient::isMasterClient() const { return inRoom() && masterActor_ == localActor_; }

bool RoomClient::SendRoomMessage(const std::string& name, RoomTarget target, std::vector<RoomArgument> arguments) {
    if (!inRoom() || !ValidName(name) || arguments.size() > kMaxArguments) return false;
    for (const RoomArgument& a : arguments)
        if (a.isText && !ValidUtf8(a.text)) return false;
    const std::vector<std::uint8_t> frame =
        Encode(ToService{SendMessage{static_cast<Target>(target), name, std::move(arguments)}});
    // The service relays it with the sender's number in place of the target: one byte more.
    if (frame.size() + 1 > kMaxFrameBytes) return false;
    link_->Send(frame, kReliableChannel);
    return true;
}

int RoomClient::InstantiateObject(const std::string& templateName) {
    if (!inRoom() || !ValidName(templateName)) return 0;
    if (++nextObjectNumber_ == 0) ++nextObjectNumber_;
    // The actor number goes into the high half, so clients can pick ids without asking the
    // service: actor 3 with number 5 gives 3 * 65536 + 5 = 196613.
    const int id = static_cast<int>(static_cast<std::uint32_t>(localActor_) << 16 | nextObjectNumber_);
    objects_[id] = Object{localActor_, templateName, {}};
    Send(CreateObject{static_cast<std::uint32_t>(id), templateName});
    return id;
}

void RoomClient::DestroyObject(int id) {
    auto it = objects_.find(id);
    if (it == objects_.end()) return;
    // Only the owner tells the service; for another's object just the local copy goes, and its
    // later updates find no entry and are ignored.
    if (it->second.owner == localActor_) Send(roomwire::DestroyObject{static_cast<std::uint32_t>(id)});
    objects_.erase(it);
}

void RoomClient::SetSerializer(int id, RoomSerializer serializer) {
    auto it = objects_.find(id);
    if (it != objects_.end()) it->second.serializer = std::move(serializer);
}

int RoomClient::GetPing() const { return connected() ? link_->RoundTripMs() : 0; }

// Saves up frame time until one period is full. At 20 updates a second the period is 0.05: two
// frames of 0.03 reach 0.06, send, and leave 0.01. A frame of 0.5 sends once and leaves 0.05, so
// the next frame sends again.
void RoomClient::SendUpdates(float deltaTime) {
    const float period = 1.0f / static_cast<float>(std::max(1, sendRate_));
    sendClock_ += deltaTime;
    if (sendClock_ < period) return;
    // A long frame sends one update, not a backlog of them.
    sendClock_ = std::min(sendClock_ - period, period);
    // Ids are collected first because a serializer may add or remove objects, which would upset a
    // walk over objects_.
    std::vector<int> mine;
    for (const auto& [id, object] : objects_)
        if (object.owner == localActor_ && object.serializer) mine.push_back(id);
    for (int id : mine) {
        auto it = objects_.find(id);
        if (it == objects_.end() || !it->second.serializer) continue; // a serializer may remove objects
        RoomStream stream(true);
        // Run from a copy, since the call may destroy its object or set another serializer and so
        // destroy the function while it runs.
        RoomSerializer serializer = it->second.serializer;
        serializer(stream);
        if (!inRoom()) return;
        if (!stream.written()) continue;
        const std::vector<std::uint8_t> frame =
            Encode(ToService{ObjectState{static_cast<std::uint32_t>(id), std::move(*stream.written())}});
        if (frame.size() <= kMaxFrameBytes) link_->Send(frame, kStreamChannel);
    }
}

void RoomClient::OnLinkUp(const std::string& region) {
    if (state_ != State::Connecting) return;
    region_ = region;
    // Remembered as soon as the link is up, before the service has accepted us; the next
    // ConnectUsingSettings hands it to the link as the preferred region.
    if (store_) store_->SetString(kRegionCacheKey, region);
    state_ = State::Handshaking;
    Send(Hello{kProtocolVersion, appVersion_});
}

void RoomClient::OnLinkDown(const std::string& reason) {
    if (state_ == State::Offline) return;
    // Set before the listeners are told, so a callback may connect again, and the check above
    // keeps a second report from reaching them.
    state_ = State::Offline;
    ForgetRoom();
    rooms_.clear();
    Notify([&](RoomServiceListener& l) { l.OnDisconnected(reason); });
}

// Clears what belongs to one room. rooms_ and state_ are left to the callers, and
// nextObjectNumber_ runs on from room to room.
void RoomClient::ForgetRoom() {
    room_ = {};
    actors_.clear();
    objects_.clear();
    localActor_ = masterActor_ = 0;
    sendClock_ = 0;
}

void RoomClient::OnLinkFrame(std::span<const std::uint8_t> frame) {
    std::optional<ToClient> message = DecodeToClient(frame);
    // Until the service has welcomed us only its answer to hello means anything.
    if (!message || (state_ == State::Handshaking && !std::holds_alternative<Welcome>(*message) &&
                     !std::holds_alternative<Refused>(*message))) {
        ++droppedFrames_;
        return;
    }
    std::visit([&](auto& m) { Handle(m); }, *message);
}

void RoomClient::Handle(Welcome& m) {
    if (state_ != State::Handshaking) return;
    state_ = State::Lobby;
    sendRate_ = std::max<int>(1, m.sendRate);
    Notify([](RoomServiceListener& l) { l.OnJoinedLobby(); });
}

void RoomClient::Handle(Refused& m) {
    // The link is closed here, so the poll that delivered this frame stops reading; the reason
    // then reaches the listeners as an ordinary disconnect.
    link_->Close();
    OnLinkDown(m.reason);
}

void RoomClient::Handle(RoomList& m) {
    if (!connected()) return;
    rooms_.clear();
    for (const ListedRoom& r : m.rooms) rooms_.push_back({r.name, r.playerCount, r.maxPlayers, r.isOpen});
    Notify([](RoomServiceListener& l) { l.OnRoomListUpdate(); });
}

// Counts only as the answer to a pending join, and only when our own number is among the actors;
// otherwise nothing changes.
void RoomClient::Handle(JoinedRoom& m) {
    if (state_ != State::Joining || m.actors.empty() ||
        std::find(m.actors.begin(), m.actors.end(), m.localActor) == m.actors.end())
        return;
    ForgetRoom();
    state_ = State::InRoom;
    room_ = {m.name, 0, m.maxPlayers, true};
    actors_.assign(m.actors.begin(), m.actors.end());
    localActor_ = m.localActor;
    masterActor_ = m.masterActor;
    if (m.created) Notify([](RoomServiceListener& l) { l.OnCreatedRoom(); });
    // A listener that left the room again at once hears no more of it but OnLeftRoom.
    if (state_ == State::InRoom) Notify([](RoomServiceListener& l) { l.OnJoinedRoom(); });
}

void RoomClient::Handle(OperationFailed& m) {
    if (state_ != State::Joining) return;
    // Back in the lobby before the callback, so a listener can answer a failed random join with
    // CreateRoom at once.
    state_ = State::Lobby;
    switch (m.operation) {
    case Operation::CreateRoom: Notify([&](RoomServiceListener& l) { l.OnCreateRoomFailed(m.reason); }); break;
    case Operation::JoinRoom: Notify([&](RoomServiceListener& l) { l.OnJoinRoomFailed(m.reason); }); break;
    case Operation::JoinRandom: Notify([&](RoomServiceListener& l) { l.OnRandomJoinFailed(m.reason); }); break;
    }
}

void RoomClient::Handle(PlayerEntered& m) {
    if (!inRoom() || std::find(actors_.begin(), actors_.end(), m.actor) != actors_.end()) return;
    actors_.push_back(m.actor);
    Notify([&](RoomServiceListener& l) { l.OnPlayerConnected(m.actor); });
}

void RoomClient::Handle(PlayerLeft& m) {
    // Only the actor goes: its objects stay until ObjectDestroyed comes for them, and the master
    // until MasterChanged.
    if (!inRoom() || std::erase(actors_, static_cast<int>(m.actor)) == 0) return;
    Notify([&](RoomServiceListener& l) { l.OnPlayerDisconnected(m.actor); });
}

void RoomClient::Handle(MasterChanged& m) {
    if (!inRoom()) return;
    masterActor_ = m.actor;
    Notify([&](RoomServiceListener& l) { l.OnMasterClientSwitched(m.actor); });
}

void RoomClient::Handle(LeftRoom&) {
    if (state_ != State::Leaving) return;
    ForgetRoom();
    state_ = State::Lobby;
    Notify([](RoomServiceListener& l) { l.OnLeftRoom(); });
}

void RoomClient::Handle(Message& m) {
    if (!inRoom()) return;
    RoomMessage message{std::move(m.name), m.sender, std::move(m.arguments)};
    Notify([&](RoomServiceListener& l) { l.OnRoomMessage(message); });
}

void RoomClient::Handle(ObjectCreated& m) {
    if (!inRoom() || objects_.count(static_cast<int>(m.id))) return;
    const int id = static_cast<int>(m.id);
    objects_[id] = Object{m.owner, m.templateName, {}};
    // Built from the message and not from objects_, since a listener may destroy the object while
    // others are still to be told.
    const RoomObjectInfo info{id, m.owner, m.templateName, false};
    Notify([&](RoomServiceListener& l) { l.OnObjectCreated(info); });
}

void RoomClient::Handle(ObjectUpdate& m) {
    auto it = objects_.find(static_cast<int>(m.id));
    // Updates are lost until SetSerializer has been called for the object, and our own objects are
    // never overwritten from outside.
    if (!inRoom() || it == objects_.end() || it->second.owner == localActor_ || !it->second.serializer) return;
    RoomStream stream(std::move(m.value));
    RoomSerializer serializer = it->second.serializer;
    serializer(stream);
}

void RoomClient::Handle(ObjectDestroyed& m) {
    const int id = static_cast<int>(m.id);
    // An id already removed by DestroyObject finds nothing here, so listeners are not told of it.
    if (!inRoom() || objects_.erase(id) == 0) return;
    Notify([&](RoomServiceListener& l) { l.OnObjectDestroyed(id); });
}

} // namespace zarnivo
