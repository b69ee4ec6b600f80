#pragma once

#include "platform/room/RoomWire.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace zarnivo {

using RoomPeerId = std::uint64_t;

struct RoomLobbyLimits {
    std::string appVersion = "v1.0";
    int maxRooms = 2000;
    int maxPlayers = 2;
    // Object updates relayed per object and second; also told to every game at hello.
    int sendRate = 10;
    // A peer that has not said hello by then is let go.
    double helloTimeout = 10.0;
    // Frames a peer may send per second, with an equal burst on top of a quiet spell.
    double peerFramesPerSecond = 60.0;
    int maxObjectsPerPlayer = 4;
    // Messages that steer the room and its race: relayed only from the room's master.
    std::vector<std::string> masterOnlyMessages = {"SendJoinRoom", "SendKickPlayer", "SendSyncServer",
                                                   "SendStartGame"};
};

struct RoomLobbyStats {
    std::uint64_t malformed = 0;
    std::uint64_t oversized = 0;
    std::uint64_t throttled = 0;
    std::uint64_t masterOnlyRefused = 0;
    std::uint64_t versionRefused = 0;
    std::uint64_t roomsRefused = 0;
    bool operator==(const RoomLobbyStats&) const = default;
};

// The rooms and their members, the master of each room, and the relay rules. It knows no
// transport: the service feeds it what its peers send and it answers through an outlet,
// so the real service and the in-process fake behave the same.
class RoomLobby {
public:
    class Outlet {
    public:
        virtual ~Outlet() = default;
        virtual void Send(RoomPeerId peer, std::span<const std::uint8_t> frame, std::uint8_t channel) = 0;
        // Lets the peer go once what was sent to it has left.
        virtual void Disconnect(RoomPeerId peer) = 0;
        virtual void Log(const std::string& line) = 0;
    };

    RoomLobby(RoomLobbyLimits limits, Outlet& outlet);
    ~RoomLobby();

    void PeerConnected(RoomPeerId peer, double now);
    void PeerReceived(RoomPeerId peer, std::span<const std::uint8_t> frame, double now);
    void PeerDisconnected(RoomPeerId peer, bool timedOut);
    // Hello deadlines, the lobby's room list and the counters' log line.
    void Tick(double now);

    const RoomLobbyStats& stats() const { return stats_; }
    std::size_t roomCount() const { return rooms_.size(); }
    std::size_t peerCount() const { return peers_.size(); }
    std::string StatsLine() const;

private:
    struct Room;
    struct Peer {
        RoomPeerId id = 0;
        double connectedAt = 0;
        bool welcomed = false;
        bool refused = false;
        double tokens = 0;
        double refilledAt = 0;
        bool throttling = false;
        Room* room = nullptr;
        std::uint16_t actor = 0;
    };
    struct Object {
        std::uint16_t owner = 0;
        std::string templateName;
        double tokens = 0;
        double refilledAt = 0;
    };
    struct Member {
        RoomPeerId peer = 0;
        std::uint16_t actor = 0;
    };
    struct Room {
        std::string name;
        std::uint64_t order = 0;
        int maxPlayers = 2;
        bool isVisible = true;
        bool isOpen = true;
        std::uint16_t master = 0;
        std::uint16_t nextActor = 1;
        std::vector<Member> members;
        std::map<std::uint32_t, Object> objects;
    };

    void Handle(Peer& peer, roomwire::Hello& m);
    void Handle(Peer& peer, roomwire::CreateRoom& m);
    void Handle(Peer& peer, roomwire::JoinRoom& m);
    void Handle(Peer& peer, roomwire::JoinRandom& m);
    void Handle(Peer& peer, roomwire::LeaveRoom& m);
    void Handle(Peer& peer, roomwire::CloseRoom& m);
    void Handle(Peer& peer, roomwire::SendMessage& m);
    void Handle(Peer& peer, roomwire::CreateObject& m);
    void Handle(Peer& peer, roomwire::ObjectState& m);
    void Handle(Peer& peer, roomwire::DestroyObject& m);

    bool Throttle(double& tokens, double& refilledAt, double rate, double burst, double now);
    void Fail(Peer& peer, roomwire::Operation op, const std::string& reason);
    void AddMember(Room& room, Peer& peer, bool created);
    void RemoveMember(Peer& peer, roomwire::LeaveReason reason);
    void SendTo(RoomPeerId peer, const roomwire::ToClient& message);
    void SendToRoom(const Room& room, const roomwire::ToClient& message, std::uint16_t except,
                    std::uint8_t channel = roomwire::kReliableChannel);
    void SendRoomList(const std::vector<RoomPeerId>& to);
    std::string NewRoomName();

    RoomLobbyLimits limits_;
    Outlet& outlet_;
    std::unordered_map<RoomPeerId, Peer> peers_;
    std::unordered_map<std::string, std::unique_ptr<Room>> rooms_;
    std::uint64_t nextRoomOrder_ = 1;
    std::uint64_t nextRoomNumber_ = 1;
    bool listDirty_ = false;
    double listSentAt_ = -1e9;
    RoomLobbyStats stats_;
    RoomLobbyStats loggedStats_;
    double statsLoggedAt_ = -1e9;
    double now_ = 0;
};

} // namespace zarnivo
