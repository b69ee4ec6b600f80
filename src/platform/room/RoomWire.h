#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

// The bytes that travel between the game and zarnivo-roomd. One codec for both ends, so
// the service and the client can never disagree about a field; server/roomd/PROTOCOL.md
// describes the same layout in prose.
namespace zarnivo::roomwire {

inline constexpr std::uint16_t kProtocolVersion = 1;
// The largest frame either side accepts; anything bigger is dropped unread.
inline constexpr std::size_t kMaxFrameBytes = 16 * 1024;
// Room, message and template names.
inline constexpr std::size_t kMaxNameBytes = 32;
inline constexpr std::size_t kMaxArguments = 16;
inline constexpr std::size_t kMaxListedRooms = 100;

// ENet channels: everything but the view stream is reliable and ordered.
inline constexpr std::uint8_t kReliableChannel = 0;
inline constexpr std::uint8_t kStreamChannel = 1;
inline constexpr std::uint8_t kChannelCount = 2;

// True for 1..32 bytes of well-formed UTF-8 without control characters.
bool ValidName(std::string_view name);
bool ValidUtf8(std::string_view text);

enum class Target : std::uint8_t { Others = 0, MasterClient = 1, All = 2 };
enum class Operation : std::uint8_t { CreateRoom = 0, JoinRoom = 1, JoinRandom = 2 };
enum class LeaveReason : std::uint8_t { Left = 0, Disconnected = 1 };

// One argument of a named message: a text or raw bytes.
struct Argument {
    bool isText = true;
    std::string text;
    std::vector<std::uint8_t> bytes;
    static Argument Text(std::string value) { return {true, std::move(value), {}}; }
    static Argument Bytes(std::vector<std::uint8_t> value) { return {false, {}, std::move(value)}; }
    bool operator==(const Argument&) const = default;
};

// Game → service.
struct Hello {
    std::uint16_t protocol = kProtocolVersion;
    std::string appVersion;
    bool operator==(const Hello&) const = default;
};
struct CreateRoom {
    std::string name; // empty: the service names the room
    std::uint8_t maxPlayers = 2;
    bool isVisible = true;
    bool isOpen = true;
    bool operator==(const CreateRoom&) const = default;
};
struct JoinRoom {
    std::string name;
    bool operator==(const JoinRoom&) const = default;
};
struct JoinRandom {
    bool operator==(const JoinRandom&) const = default;
};
struct LeaveRoom {
    bool operator==(const LeaveRoom&) const = default;
};
struct CloseRoom {
    bool operator==(const CloseRoom&) const = default;
};
struct SendMessage {
    Target target = Target::Others;
    std::string name;
    std::vector<Argument> arguments;
    bool operator==(const SendMessage&) const = default;
};
// Object ids carry their owner: actor << 16 | a number of the owner's choice.
struct CreateObject {
    std::uint32_t id = 0;
    std::string templateName;
    bool operator==(const CreateObject&) const = default;
};
struct ObjectState {
    std::uint32_t id = 0;
    std::vector<std::uint8_t> value;
    bool operator==(const ObjectState&) const = default;
};
struct DestroyObject {
    std::uint32_t id = 0;
    bool operator==(const DestroyObject&) const = default;
};

using ToService = std::variant<Hello, CreateRoom, JoinRoom, JoinRandom, LeaveRoom, CloseRoom, SendMessage,
                               CreateObject, ObjectState, DestroyObject>;

// Service → game.
struct Welcome {
    std::uint16_t protocol = kProtocolVersion;
    std::uint16_t sendRate = 10;
    bool operator==(const Welcome&) const = default;
};
struct Refused {
    std::string reason;
    bool operator==(const Refused&) const = default;
};
struct ListedRoom {
    std::string name;
    std::uint8_t playerCount = 0;
    std::uint8_t maxPlayers = 0;
    bool isOpen = true;
    bool operator==(const ListedRoom&) const = default;
};
struct RoomList {
    std::vector<ListedRoom> rooms;
    bool operator==(const RoomList&) const = default;
};
struct JoinedRoom {
    bool created = false;
    std::string name;
    std::uint8_t maxPlayers = 2;
    std::uint16_t localActor = 0;
    std::uint16_t masterActor = 0;
    std::vector<std::uint16_t> actors; // every member, this client included
    bool operator==(const JoinedRoom&) const = default;
};
struct OperationFailed {
    Operation operation = Operation::CreateRoom;
    std::string reason;
    bool operator==(const OperationFailed&) const = default;
};
struct PlayerEntered {
    std::uint16_t actor = 0;
    bool operator==(const PlayerEntered&) const = default;
};
struct PlayerLeft {
    std::uint16_t actor = 0;
    LeaveReason reason = LeaveReason::Left;
    bool operator==(const PlayerLeft&) const = default;
};
struct MasterChanged {
    std::uint16_t actor = 0;
    bool operator==(const MasterChanged&) const = default;
};
struct LeftRoom {
    bool operator==(const LeftRoom&) const = default;
};
struct Message {
    std::uint16_t sender = 0;
    std::string name;
    std::vector<Argument> arguments;
    bool operator==(const Message&) const = default;
};
struct ObjectCreated {
    std::uint32_t id = 0;
    std::uint16_t owner = 0;
    std::string templateName;
    bool operator==(const ObjectCreated&) const = default;
};
struct ObjectUpdate {
    std::uint32_t id = 0;
    std::vector<std::uint8_t> value;
    bool operator==(const ObjectUpdate&) const = default;
};
struct ObjectDestroyed {
    std::uint32_t id = 0;
    bool operator==(const ObjectDestroyed&) const = default;
};

using ToClient = std::variant<Welcome, Refused, RoomList, JoinedRoom, OperationFailed, PlayerEntered, PlayerLeft,
                              MasterChanged, LeftRoom, Message, ObjectCreated, ObjectUpdate, ObjectDestroyed>;

std::vector<std::uint8_t> Encode(const ToService& message);
std::vector<std::uint8_t> Encode(const ToClient& message);
// Nothing for a frame that is truncated, too long, has trailing bytes, an unknown kind,
// or a name or text that breaks the rules above.
std::optional<ToService> DecodeToService(std::span<const std::uint8_t> frame);
std::optional<ToClient> DecodeToClient(std::span<const std::uint8_t> frame);

} // namespace zarnivo::roomwire
