/*
 * Checks the encoding of the room messages in both directions, to the service and to the game. Two
 * lists of samples feed the first tests: each message must survive Encode and its own decoder, and
 * be refused by the other decoder or when cut or padded. The remaining tests cover the rule for
 * names and frames with a byte out of range.
 */
#include "platform/room/RoomWire.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zarnivo::roomwire {
namespace {

// The samples would trip a careless format: an empty name, text beyond ASCII, a zero byte in the
// middle of data, an id above 16 bits and 3000 bytes of state, whose length does not fit one byte.
const std::vector<ToService> kToService = {
    Hello{kProtocolVersion, "v1.0"},
    CreateRoom{"", 2, true, true},
    CreateRoom{"Ünïcødé 房间", 1, false, true},
    JoinRoom{"Room42"},
    JoinRandom{},
    LeaveRoom{},
    CloseRoom{},
    SendMessage{Target::MasterClient, "AskJoinRoom", {Argument::Text("Play7")}},
    SendMessage{Target::All, "SendSyncAvatar", {Argument::Bytes({0xff, 0xd8, 0, 0xff}), Argument::Text("")}},
    CreateObject{0x20001, "PreSyncClient"},
    ObjectState{0x20001, std::vector<std::uint8_t>(3000, 0x5a)},
    DestroyObject{0x20001},
};

const std::vector<ToClient> kToClient = {
    Welcome{kProtocolVersion, 10},
    Refused{"This service runs version v1.0"},
    RoomList{{{"A", 1, 2, true}, {"B", 2, 2, false}}},
    JoinedRoom{true, "Room-1", 2, 1, 1, {1}},
    JoinedRoom{false, "Room-1", 2, 2, 1, {1, 2}},
    OperationFailed{Operation::JoinRandom, "No open room"},
    PlayerEntered{2},
    PlayerLeft{2, LeaveReason::Disconnected},
    MasterChanged{2},
    LeftRoom{},
    Message{1, "SendJoinRoom", {Argument::Text("Play1;Play2")}},
    ObjectCreated{0x10001, 1, "PreSyncServer"},
    ObjectUpdate{0x10001, {1, 2, 3}},
    ObjectDestroyed{0x10001},
};

TEST(RoomWire, EveryMessageReadsBackAsWritten) {
    for (const ToService& m : kToService) {
        const auto frame = Encode(m);
        EXPECT_EQ(DecodeToService(frame), m) << "kind " << m.index();
        EXPECT_EQ(DecodeToClient(frame), std::nullopt) << "a frame for the service is not one for the game";
    }
    for (const ToClient& m : kToClient) {
        const auto frame = Encode(m);
        EXPECT_EQ(DecodeToClient(frame), m) << "kind " << m.index();
        EXPECT_EQ(DecodeToService(frame), std::nullopt);
    }
}

TEST(RoomWire, CutOrPaddedFramesAreRefused) {
    auto check = [](std::vector<std::uint8_t> frame, auto decode) {
        // n stops one byte short of the whole and starts at 0, so the empty frame is tried too.
        for (std::size_t n = 0; n < frame.size(); ++n)
            EXPECT_FALSE(decode(std::span(frame.data(), n))) << n << " of " << frame.size() << " bytes";
        frame.push_back(0);
        EXPECT_FALSE(decode(frame)) << "a trailing byte";
    };
    for (const ToService& m : kToService) check(Encode(m), [](auto f) { return DecodeToService(f).has_value(); });
    for (const ToClient& m : kToClient) check(Encode(m), [](auto f) { return DecodeToClient(f).has_value(); });
}

TEST(RoomWire, NamesAreShortPrintableUtf8) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"Room1", true},
        {std::string(32, 'r'), true},
        {std::string(33, 'r'), false},
        {"", false},
        {"Ünïcødé ключ 鍵", true},
        {"\xC3", false},             // cut in the middle of a character
        {"\xC0\xAF", false},         // an overlong slash
        {"\xED\xA0\x80", false},     // a lone surrogate
        {"\xF4\x90\x80\x80", false}, // past the last code point
        {"two\nlines", false},
        {"\xF0\x9F\x8F\x81 flag", true},
    };
    // The empty name is refused here although kToService holds a CreateRoom with one: a room may
    // be created without a name but not joined without one.
    for (const auto& [name, valid] : cases) {
        EXPECT_EQ(ValidName(name), valid) << name;
        // The decoder applies the same rule to a room name in a request.
        EXPECT_EQ(DecodeToService(Encode(ToService{JoinRoom{name}})).has_value(), valid) << name;
    }
}

TEST(RoomWire, EnumerationsAndFlagsOutOfRangeAreRefused) {
    // Each frame starts out valid and gets one wrong byte, so the refusal comes from that byte.
    auto frame = Encode(ToService{SendMessage{Target::All, "Go", {}}});
    frame[1] = 3; // no such target
    EXPECT_FALSE(DecodeToService(frame));
    frame = Encode(ToService{CreateRoom{"R", 2, true, true}});
    frame.back() = 2; // a flag is 0 or 1
    EXPECT_FALSE(DecodeToService(frame));
    frame = Encode(ToService{SendMessage{Target::All, "Go", {Argument::Text("x")}}});
    // The sum skips the message kind, the target, the length of the name, the two letters of Go
    // and the count of arguments, which leads to byte 6, the kind of the first argument.
    frame[1 + 1 + 1 + 2 + 1] = 9; // an argument of no known kind
    EXPECT_FALSE(DecodeToService(frame));
    EXPECT_FALSE(DecodeToService(std::vector<std::uint8_t>(kMaxFrameBytes + 1, 4)));
}

} // namespace
} // namespace zarnivo::roomwire
