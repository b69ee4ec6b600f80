// What zarnivo-roomd's lobby makes of anything four peers may send. Input: records of
// [peer byte][length, 2 bytes little-endian][frame]; a peer byte with its high bit set
// drops that peer first and lets it come back. Every frame the lobby answers with must
// read back on the game's side.
#include "platform/room/RoomLobby.h"

#include <cstdint>
#include <cstdlib>

using namespace zarnivo;

namespace {

struct CheckingOutlet final : RoomLobby::Outlet {
    void Send(RoomPeerId, std::span<const std::uint8_t> frame, std::uint8_t) override {
        if (!roomwire::DecodeToClient(frame)) std::abort();
    }
    void Disconnect(RoomPeerId) override {}
    void Log(const std::string&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckingOutlet outlet;
    RoomLobbyLimits limits;
    limits.maxRooms = 3;
    RoomLobby lobby(limits, outlet);
    double now = 0;
    for (RoomPeerId p = 0; p < 4; ++p) lobby.PeerConnected(p, now);
    std::size_t pos = 0;
    while (size - pos >= 3) {
        const std::uint8_t who = data[pos];
        const std::size_t length = data[pos + 1] | data[pos + 2] << 8;
        pos += 3;
        const std::size_t n = std::min(length, size - pos);
        const RoomPeerId peer = who & 3;
        if (who & 0x80) {
            lobby.PeerDisconnected(peer, (who & 0x40) != 0);
            lobby.PeerConnected(peer, now);
        }
        lobby.PeerReceived(peer, {data + pos, n}, now);
        pos += n;
        now += 0.01 * (who >> 2 & 7);
        lobby.Tick(now);
    }
    for (RoomPeerId p = 0; p < 4; ++p) lobby.PeerDisconnected(p, false);
    if (lobby.roomCount() != 0) std::abort();
    return 0;
}
