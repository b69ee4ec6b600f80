/*
 * Runs the room service's rules on plain data: peers send frames in, and answers go out through
 * the outlet. A frame passes the size, flood and decoding checks in PeerReceived, then reaches the
 * Handle overload for its message type. A peer must be welcomed by a Hello before other messages
 * count, and it is in the lobby whenever it has no room. AddMember and RemoveMember keep the
 * peer's room pointer, the room's member list and the master in step. Tick does the timed work,
 * using the clock values its caller supplies.
 */
#include "platform/room/RoomLobby.h"

#include <algorithm>

namespace zarnivo {

using namespace roomwire;

namespace {

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

} // namespace

RoomLobby::RoomLobby(RoomLobbyLimits limits, Outlet& outlet) : limits_(std::move(limits)), outlet_(outlet) {
    // Tick divides by this rate, so zero or a negative value must not get through.
    limits_.sendRate = std::max(1, limits_.sendRate);
}

RoomLobby::~RoomLobby() = default;

void RoomLobby::PeerConnected(RoomPeerId id, double now) {
    now_ = now;
    Peer& peer = peers_[id];
    peer = Peer{};
    peer.id = id;
    peer.connectedAt = now;
    // The bucket starts full, so a new peer can send its opening frames at once.
    peer.tokens = limits_.peerFramesPerSecond;
    peer.refilledAt = now;
}

void RoomLobby::PeerDisconnected(RoomPeerId id, bool timedOut) {
    auto it = peers_.find(id);
    if (it == peers_.end()) return;
    // This must come before the erase, because RemoveMember works on the peer record and tells the
    // remaining members.
    if (it->second.room) RemoveMember(it->second, LeaveReason::Disconnected);
    if (it->second.welcomed) outlet_.Log("peer " + std::to_string(id) + (timedOut ? " timed out" : " disconnected"));
    peers_.erase(it);
}

// A token bucket that returns true when the caller should drop the item. Tokens grow with elapsed
// time up to the burst, and each accepted item costs one. At rate 60, a bucket holding 0.5 reaches
// 1.7 after 0.02 seconds, so the item passes and 0.7 remains. A refusal costs nothing and keeps
// the fraction, so waiting still adds up.
bool RoomLobby::Throttle(double& tokens, double& refilledAt, double rate, double burst, double now) {
    tokens = std::min(burst, tokens + (now - refilledAt) * rate);
    refilledAt = now;
    if (tokens < 1.0) return true;
    tokens -= 1.0;
    return false;
}

void RoomLobby::PeerReceived(RoomPeerId id, std::span<const std::uint8_t> frame, double now) {
    now_ = now;
    auto it = peers_.find(id);
    if (it == peers_.end()) return;
    Peer& peer = it->second;
    // A refused peer stays in the map until its disconnect is reported; whatever it sends
    // meanwhile is ignored and not counted.
    if (peer.refused) return;
    if (frame.size() > kMaxFrameBytes) {
        ++stats_.oversized;
        return;
    }
    // The flood guard comes before any parsing, so a flooder costs us a counter and no more.
    if (Throttle(peer.tokens, peer.refilledAt, limits_.peerFramesPerSecond, limits_.peerFramesPerSecond, now)) {
        ++stats_.throttled;
        // Logged once per spell of throttling: the flag is cleared by the next frame that gets
        // through.
        if (!peer.throttling) outlet_.Log("peer " + std::to_string(id) + " throttled: too many frames");
        peer.throttling = true;
        return;
    }
    peer.throttling = false;
    std::optional<ToService> message = DecodeToService(frame);
    // The equality rejects both wrong orders at once: a second Hello from a welcomed peer, and
    // anything else from one not yet welcomed.
    if (!message || peer.welcomed == std::holds_alternative<Hello>(*message)) {
        ++stats_.malformed;
        return;
    }
    // The overload is picked by the message's type. Handlers get it by non-const reference so they
    // can move large values out instead of copying them.
    std::visit([&](auto& m) { Handle(peer, m); }, *message);
}

void RoomLobby::Tick(double now) {
    now_ = now;
    // Ids are gathered first and acted on after the loop, so the peer map is not changed while it
    // is being walked.
    std::vector<RoomPeerId> late, lobby;
    for (const auto& [id, peer] : peers_) {
        if (!peer.welcomed && !peer.refused && now - peer.connectedAt > limits_.helloTimeout) late.push_back(id);
        if (peer.welcomed && !peer.room) lobby.push_back(id);
    }
    for (RoomPeerId id : late) {
        outlet_.Log("peer " + std::to_string(id) + " said no hello in time");
        // Stops later ticks from disconnecting the same peer again, and makes PeerReceived ignore
        // its frames.
        peers_[id].refused = true;
        outlet_.Disconnect(id);
    }
    // The lobby's list follows changes at the send rate, not at every change: a busy
    // service must not send the whole list to every lobby player per join.
    if (listDirty_ && now - listSentAt_ >= 1.0 / limits_.sendRate) {
        // Cleared even when nobody is in the lobby. Nothing is lost, since a peer gets the current
        // list when it is welcomed or leaves a room. At a send rate of 10, lists go out at least
        // 0.1 seconds apart.
        listDirty_ = false;
        listSentAt_ = now;
        if (!lobby.empty()) SendRoomList(lobby);
    }
    // Only the counters trigger a line, at most once a second; a change in the number of rooms or
    // peers alone does not.
    if (!(stats_ == loggedStats_) && now - statsLoggedAt_ >= 1.0) {
        loggedStats_ = stats_;
        statsLoggedAt_ = now;
        outlet_.Log(StatsLine());
    }
}

std::string RoomLobby::StatsLine() const {
    return "stats rooms=" + std::to_string(rooms_.size()) + " peers=" + std::to_string(peers_.size()) +
           " malformed=" + std::to_string(stats_.malformed) + " oversized=" + std::to_string(stats_.oversized) +
           " throttled=" + std::to_string(stats_.throttled) +
           " master-only-refused=" + std::to_string(stats_.masterOnlyRefused) +
           " version-refused=" + std::to_string(stats_.versionRefused) +
           " rooms-refused=" + std::to_string(stats_.roomsRefused);
}

void RoomLobby::SendTo(RoomPeerId peer, const ToClient& message) {
    const std::vector<std::uint8_t> frame = Encode(message);
    outlet_.Send(peer, frame, kReliableChannel);
}

// Encodes once for all receivers. Passing 0 as the exception reaches the whole room, because no
// member has actor number 0.
void RoomLobby::SendToRoom(const Room& room, const ToClient& message, std::uint16_t except, std::uint8_t channel) {
    const std::vector<std::uint8_t> frame = Encode(message);
    for (const Member& m : room.members)
        if (m.actor != except) outlet_.Send(m.peer, frame, channel);
}

void RoomLobby::SendRoomList(const std::vector<RoomPeerId>& to) {
    // Open rooms first (those are the ones a player can join), oldest first in each group.
    std::vector<const Room*> listed;
    for (const auto& [name, room] : rooms_)
        if (room->isVisible) listed.push_back(room.get());
    std::sort(listed.begin(), listed.end(), [](const Room* a, const Room* b) {
        if (a->isOpen != b->isOpen) return a->isOpen;
        return a->order < b->order;
    });
    // Cutting after the sort means closed rooms are the first to fall off a list that is too long.
    if (listed.size() > kMaxListedRooms) listed.resize(kMaxListedRooms);
    RoomList list;
    for (const Room* r : listed)
        list.rooms.push_back({r->name, static_cast<std::uint8_t>(r->members.size()),
                              static_cast<std::uint8_t>(r->maxPlayers), r->isOpen});
    const std::vector<std::uint8_t> frame = Encode(ToClient{std::move(list)});
    for (RoomPeerId id : to) outlet_.Send(id, frame, kReliableChannel);
}

// Returns nothing, which lets handlers answer and stop in one statement.
void RoomLobby::Fail(Peer& peer, Operation op, const std::string& reason) {
    SendTo(peer.id, OperationFailed{op, reason});
}

void RoomLobby::Handle(Peer& peer, Hello& m) {
    if (m.protocol != kProtocolVersion || m.appVersion != limits_.appVersion) {
        ++stats_.versionRefused;
        peer.refused = true;
        outlet_.Log("peer " + std::to_string(peer.id) + " refused: version " + Quoted(m.appVersion));
        // The reason is sent before the disconnect, and the outlet lets the peer go only after
        // sent data has left.
        SendTo(peer.id, Refused{"This service runs version " + limits_.appVersion + " of the game; version " +
                                m.appVersion + " cannot join"});
        outlet_.Disconnect(peer.id);
        return;
    }
    peer.welcomed = true;
    outlet_.Log("peer " + std::to_string(peer.id) + " entered the lobby");
    SendTo(peer.id, Welcome{kProtocolVersion, static_cast<std::uint16_t>(limits_.sendRate)});
    // The newcomer gets its list directly, as Tick sends one only after a change.
    SendRoomList({peer.id});
}

// Players can choose names of this form themselves, so taken ones are skipped: if Room-1 exists,
// the next try is Room-2. The counter only moves forward.
std::string RoomLobby::NewRoomName() {
    std::string name;
    do name = "Room-" + std::to_string(nextRoomNumber_++);
    while (rooms_.count(name));
    return name;
}

void RoomLobby::Handle(Peer& peer, CreateRoom& m) {
    if (peer.room) return Fail(peer, Operation::CreateRoom, "Already in a room");
    if (static_cast<int>(rooms_.size()) >= limits_.maxRooms) {
        ++stats_.roomsRefused;
        outlet_.Log("room refused to peer " + std::to_string(peer.id) + ": the service is full");
        return Fail(peer, Operation::CreateRoom, "The service is full, no new room can be opened");
    }
    // An empty name asks for a generated one, which cannot clash; a chosen name still has to pass
    // the check below.
    const std::string name = m.name.empty() ? NewRoomName() : m.name;
    if (rooms_.count(name)) return Fail(peer, Operation::CreateRoom, "A room with this name already exists");
    auto room = std::make_unique<Room>();
    room->name = name;
    room->order = nextRoomOrder_++;
    // A size outside the allowed range becomes the limit rather than an error. With a limit of 2,
    // asking for 0 or 5 gives 2, and asking for 1 gives 1.
    room->maxPlayers = m.maxPlayers >= 1 && m.maxPlayers <= limits_.maxPlayers ? m.maxPlayers : limits_.maxPlayers;
    room->isVisible = m.isVisible;
    room->isOpen = m.isOpen;
    // Rooms live behind unique_ptr, so the pointers kept in peers stay valid when the map
    // rehashes.
    Room& r = *rooms_.emplace(name, std::move(room)).first->second;
    outlet_.Log("room " + Quoted(name) + " created by peer " + std::to_string(peer.id) + " (" +
                std::to_string(rooms_.size()) + " rooms)");
    AddMember(r, peer, true);
}

// Visibility is not checked here: a hidden room can be joined by anyone who gives its name.
void RoomLobby::Handle(Peer& peer, JoinRoom& m) {
    if (peer.room) return Fail(peer, Operation::JoinRoom, "Already in a room");
    auto it = rooms_.find(m.name);
    if (it == rooms_.end()) return Fail(peer, Operation::JoinRoom, "No room by this name");
    Room& room = *it->second;
    if (!room.isOpen) return Fail(peer, Operation::JoinRoom, "The race was started in this room");
    if (static_cast<int>(room.members.size()) >= room.maxPlayers)
        return Fail(peer, Operation::JoinRoom, "The room is full");
    AddMember(room, peer, false);
}

// Picks the oldest room that is open, visible and has a free place. The map has no useful order,
// so the creation number decides.
void RoomLobby::Handle(Peer& peer, JoinRandom&) {
    if (peer.room) return Fail(peer, Operation::JoinRandom, "Already in a room");
    Room* best = nullptr;
    for (auto& [name, room] : rooms_)
        if (room->isOpen && room->isVisible && static_cast<int>(room->members.size()) < room->maxPlayers &&
            (!best || room->order < best->order))
            best = room.get();
    if (!best) return Fail(peer, Operation::JoinRandom, "No open room");
    AddMember(*best, peer, false);
}

void RoomLobby::Handle(Peer& peer, LeaveRoom&) {
    if (peer.room) RemoveMember(peer, LeaveReason::Left);
}

void RoomLobby::Handle(Peer& peer, CloseRoom&) {
    if (!peer.room) return;
    if (peer.room->master != peer.actor) {
        ++stats_.masterOnlyRefused;
        return;
    }
    // Closing twice is harmless and does not mark the list as changed again.
    if (!peer.room->isOpen) return;
    peer.room->isOpen = false;
    listDirty_ = true;
    outlet_.Log("room " + Quoted(peer.room->name) + " closed to newcomers");
}

void RoomLobby::Handle(Peer& peer, SendMessage& m) {
    Room* room = peer.room;
    if (!room) return;
    const bool masterOnly = std::find(limits_.masterOnlyMessages.begin(), limits_.masterOnlyMessages.end(),
                                      m.name) != limits_.masterOnlyMessages.end();
    if (masterOnly && room->master != peer.actor) {
        ++stats_.masterOnlyRefused;
        return;
    }
    // The sender's number comes from the peer record, not from the message, so a game cannot speak
    // as another actor.
    const std::vector<std::uint8_t> frame = Encode(ToClient{Message{peer.actor, m.name, std::move(m.arguments)}});
    // A relayed message is a little longer than the one sent; one that no longer fits a
    // frame is dropped here rather than cut.
    if (frame.size() > kMaxFrameBytes) {
        ++stats_.oversized;
        return;
    }
    // All includes the sender itself, and a message for the master comes back to the sender when
    // it is the master.
    for (const Member& member : room->members) {
        const bool to = m.target == Target::All || (m.target == Target::Others && member.actor != peer.actor) ||
                        (m.target == Target::MasterClient && member.actor == room->master);
        if (to) outlet_.Send(member.peer, frame, kReliableChannel);
    }
}

void RoomLobby::Handle(Peer& peer, CreateObject& m) {
    Room* room = peer.room;
    if (!room) return;
    const int owned = static_cast<int>(std::count_if(room->objects.begin(), room->objects.end(),
                                                     [&](const auto& o) { return o.second.owner == peer.actor; }));
    // The id must carry the sender's actor number in its upper half and a nonzero number below,
    // and be unused in the room. For actor 2, 131073 is accepted but 131072 is not, since its
    // lower half is 0. This keeps ids chosen by different players from colliding.
    if (m.id >> 16 != peer.actor || (m.id & 0xffff) == 0 || room->objects.count(m.id) ||
        owned >= limits_.maxObjectsPerPlayer) {
        ++stats_.malformed;
        return;
    }
    Object& object = room->objects[m.id];
    object.owner = peer.actor;
    object.templateName = m.templateName;
    // A full bucket, matching the burst of 2.0 that ObjectState uses.
    object.tokens = 2.0;
    object.refilledAt = now_;
    outlet_.Log("room " + Quoted(room->name) + ": actor " + std::to_string(peer.actor) + " made object " +
                std::to_string(m.id) + " from " + Quoted(m.templateName));
    SendToRoom(*room, ObjectCreated{m.id, peer.actor, m.templateName}, peer.actor);
}

void RoomLobby::Handle(Peer& peer, ObjectState& m) {
    Room* room = peer.room;
    if (!room) return;
    auto it = room->objects.find(m.id);
    // Only the owner may update an object; other updates are ignored without touching the
    // counters.
    if (it == room->objects.end() || it->second.owner != peer.actor) return;
    // One update per object per send period; a small burst absorbs the network's jitter.
    if (Throttle(it->second.tokens, it->second.refilledAt, limits_.sendRate, 2.0, now_)) {
        ++stats_.throttled;
        return;
    }
    SendToRoom(*room, ObjectUpdate{m.id, std::move(m.value)}, peer.actor, kStreamChannel);
}

void RoomLobby::Handle(Peer& peer, DestroyObject& m) {
    Room* room = peer.room;
    if (!room) return;
    auto it = room->objects.find(m.id);
    if (it == room->objects.end() || it->second.owner != peer.actor) return;
    room->objects.erase(it);
    SendToRoom(*room, ObjectDestroyed{m.id}, peer.actor);
}

// Callers have already checked that the peer has no room and that this room has a free place.
void RoomLobby::AddMember(Room& room, Peer& peer, bool created) {
    peer.room = &room;
    // Numbers are never shared in a room, even after a long life of comings and goings.
    do peer.actor = room.nextActor++;
    while (peer.actor == 0 || std::any_of(room.members.begin(), room.members.end(),
                                          [&](const Member& m) { return m.actor == peer.actor; }));
    if (created) room.master = peer.actor;
    room.members.push_back({peer.id, peer.actor});
    listDirty_ = true;
    // Built after the master is set and the member added, so the newcomer finds itself in the
    // actor list. It goes out before the object messages, which make sense only to a game that
    // knows its room.
    JoinedRoom joined{created, room.name, static_cast<std::uint8_t>(room.maxPlayers), peer.actor, room.master, {}};
    for (const Member& m : room.members) joined.actors.push_back(m.actor);
    SendTo(peer.id, joined);
    SendToRoom(room, PlayerEntered{peer.actor}, peer.actor);
    // A newcomer sees the objects already made, as if it had been there.
    for (const auto& [id, object] : room.objects) SendTo(peer.id, ObjectCreated{id, object.owner, object.templateName});
    outlet_.Log("peer " + std::to_string(peer.id) + " joined room " + Quoted(room.name) + " as actor " +
                std::to_string(peer.actor) + " (" + std::to_string(room.members.size()) + "/" +
                std::to_string(room.maxPlayers) + ")");
}

// The peer must be in a room. Its fields are cleared early, so the actor number is saved first for
// the messages and comparisons below.
void RoomLobby::RemoveMember(Peer& peer, LeaveReason reason) {
    Room& room = *peer.room;
    const std::uint16_t actor = peer.actor;
    peer.room = nullptr;
    peer.actor = 0;
    listDirty_ = true;
    // Taking the leaver out first keeps the room broadcasts below from reaching it.
    std::erase_if(room.members, [&](const Member& m) { return m.actor == actor; });
    outlet_.Log("actor " + std::to_string(actor) + (reason == LeaveReason::Left ? " left" : " dropped from") +
                " room " + Quoted(room.name));
    // A dropped peer gets no answer; one that left on request is back in the lobby and needs the
    // list.
    if (reason == LeaveReason::Left) {
        SendTo(peer.id, LeftRoom{});
        SendRoomList({peer.id});
    }
    // The leaver's objects are announced as gone before the leaver itself.
    for (auto it = room.objects.begin(); it != room.objects.end();) {
        if (it->second.owner == actor) {
            SendToRoom(room, ObjectDestroyed{it->first}, 0);
            it = room.objects.erase(it);
        } else {
            ++it;
        }
    }
    SendToRoom(room, PlayerLeft{actor, reason}, 0);
    if (room.members.empty()) {
        outlet_.Log("room " + Quoted(room.name) + " removed: nobody left (" + std::to_string(rooms_.size() - 1) +
                    " rooms)");
        const std::string name = room.name; // the key must outlive the erase
        rooms_.erase(name);
        return;
    }
    if (room.master == actor) {
        // Members are kept in joining order, so the longest-standing one takes over: when actor 1
        // leaves 1, 2 and 3, actor 2 becomes master.
        room.master = room.members.front().actor;
        outlet_.Log("room " + Quoted(room.name) + ": master handed to actor " + std::to_string(room.master));
        SendToRoom(room, MasterChanged{room.master}, 0);
    }
}

} // namespace zarnivo
