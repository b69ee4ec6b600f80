#pragma once

#include "platform/room/RoomRegion.h"
#include "platform/room/RoomWire.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zarnivo {

// A room as the lobby lists it, or the room this client is in.
struct RoomInfo {
    std::string name;
    int playerCount = 0;
    int maxPlayers = 0;
    bool isOpen = true;
    bool operator==(const RoomInfo&) const = default;
};

// Every room the game makes has the same options: two players, listed and open. There
// is one lobby per service, so no lobby is named.
struct RoomOptions {
    int maxPlayers = 2;
    bool isVisible = true;
    bool isOpen = true;
};

enum class RoomTarget : std::uint8_t { Others, MasterClient, All };

// One text or bytes argument of a named room message: RoomArgument::Text("Play12").
using RoomArgument = roomwire::Argument;

struct RoomMessage {
    std::string name;
    int sender = 0; // the sending player's actor number in the room
    std::vector<RoomArgument> arguments;
    // The argument at `index` if it has that kind, otherwise nothing.
    const std::string* TextAt(std::size_t index) const;
    const std::vector<std::uint8_t>* BytesAt(std::size_t index) const;
};

struct RoomObjectInfo {
    int id = 0;
    int owner = 0; // actor number of the player whose object it is
    std::string templateName;
    bool isMine = false;
};

// The one value a networked object's update carries. On the owner's side the stream is
// writing: the serializer may put a value, or none when nothing new has happened. On the
// other side it is reading and holds the value that arrived.
class RoomStream {
public:
    explicit RoomStream(bool writing) : writing_(writing) {}
    RoomStream(std::vector<std::uint8_t> received) : writing_(false), value_(std::move(received)) {}

    bool isWriting() const { return writing_; }
    void SendNext(std::vector<std::uint8_t> value) {
        if (writing_) value_ = std::move(value);
    }
    // The value, once; nothing on a writing stream or after it was taken.
    std::optional<std::vector<std::uint8_t>> ReceiveNext() {
        if (writing_ || !value_) return std::nullopt;
        return std::exchange(value_, std::nullopt);
    }
    std::optional<std::vector<std::uint8_t>>& written() { return value_; }

private:
    bool writing_;
    std::optional<std::vector<std::uint8_t>> value_;
};

// Called once per update of a networked object: every send period on the owner's side,
// at each arrival on the others'.
using RoomSerializer = std::function<void(RoomStream&)>;

// What the room service tells the game. Every call comes from inside Poll, on the game's
// thread. A link that is lost or closed reports OnDisconnected alone, even in a room;
// OnLeftRoom answers a LeaveRoom.
class RoomServiceListener {
public:
    virtual ~RoomServiceListener() = default;
    virtual void OnJoinedLobby() {}
    virtual void OnRoomListUpdate() {}
    virtual void OnCreatedRoom() {}
    virtual void OnJoinedRoom() {}
    virtual void OnLeftRoom() {}
    virtual void OnCreateRoomFailed(const std::string& /*reason*/) {}
    virtual void OnJoinRoomFailed(const std::string& /*reason*/) {}
    virtual void OnRandomJoinFailed(const std::string& /*reason*/) {}
    virtual void OnPlayerConnected(int /*actor*/) {}
    // Another player left the room or lost its link.
    virtual void OnPlayerDisconnected(int /*actor*/) {}
    virtual void OnMasterClientSwitched(int /*actor*/) {}
    virtual void OnDisconnected(const std::string& /*reason*/) {}
    virtual void OnRoomMessage(const RoomMessage& /*message*/) {}
    // Another player's networked object; the game makes its copy of the template.
    virtual void OnObjectCreated(const RoomObjectInfo& /*object*/) {}
    virtual void OnObjectDestroyed(int /*id*/) {}
};

// The realtime room service as the game uses it. Requests answer whether they were sent;
// their outcome arrives later through the listeners. Poll once per frame.
class RoomService {
public:
    // The key under which the measured region is kept in the device's store; the game
    // deletes it before connecting so that every connection measures again.
    static constexpr const char* kRegionCacheKey = "RoomServiceRegion";

    virtual ~RoomService() = default;

    virtual void AddListener(RoomServiceListener* listener) = 0;
    // Safe from inside a callback; a removed listener is not called again.
    virtual void RemoveListener(RoomServiceListener* listener) = 0;

    // Measures the regions (unless the cached choice names one of them), connects to the
    // fastest and enters its lobby with the given application version.
    virtual bool ConnectUsingSettings(const std::vector<RoomRegion>& regions, const std::string& appVersion) = 0;
    virtual void Disconnect() = 0;
    virtual void Poll(float unscaledDeltaTime) = 0;

    virtual bool connected() const = 0;
    virtual bool insideLobby() const = 0;
    virtual bool inRoom() const = 0;
    virtual std::string regionName() const = 0;

    virtual const std::vector<RoomInfo>& GetRoomList() const = 0;
    virtual bool JoinRandomRoom() = 0;
    // An empty name lets the service name the room.
    virtual bool CreateRoom(const std::string& name, const RoomOptions& options) = 0;
    virtual bool JoinRoom(const std::string& name) = 0;
    virtual bool LeaveRoom() = 0;
    // Master only: no newcomer may join any more (the race has started).
    virtual bool CloseRoom() = 0;

    // The current room, when in one.
    virtual std::optional<RoomInfo> room() const = 0;
    virtual int roomPlayerCount() const = 0;
    virtual bool isMasterClient() const = 0;
    virtual int localActor() const = 0;
    virtual int masterActor() const = 0;

    virtual bool SendRoomMessage(const std::string& name, RoomTarget target, std::vector<RoomArgument> arguments) = 0;

    // Makes a networked object from a template for every member; returns its id, or 0.
    virtual int InstantiateObject(const std::string& templateName) = 0;
    virtual void DestroyObject(int id) = 0;
    virtual void SetSerializer(int id, RoomSerializer serializer) = 0;

    // Round-trip time to the service in milliseconds.
    virtual int GetPing() const = 0;
    // Updates per second of every networked object, as the service sets it.
    virtual int sendRate() const = 0;
};

} // namespace zarnivo
