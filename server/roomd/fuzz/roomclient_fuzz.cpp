// What the game's room client makes of anything a service may send, mixed with the
// requests the game makes. Input: records of [action byte][length, 2 bytes little-endian]
// [frame]; action 0 hands the frame over as if it came from the service, the others are
// the game's requests between frames.
#include "platform/room/RoomClient.h"

#include <cstdint>

using namespace zarnivo;

namespace {

// A link that is up as soon as it is opened and carries the input's frames.
struct ScriptedLink final : RoomLink {
    bool Open(const std::vector<RoomRegion>&, const std::string&) override {
        pendingUp = true;
        return true;
    }
    void Close() override { pendingUp = false; }
    void Send(std::span<const std::uint8_t>, std::uint8_t) override {}
    void Poll(float, Handler& handler) override {
        handler_ = &handler;
        if (pendingUp) handler.OnLinkUp("fuzz");
        pendingUp = false;
    }
    void Flush() override {}
    int RoundTripMs() const override { return 30; }
    bool pendingUp = false;
    Handler* handler_ = nullptr;
};

// Reads every other player's object, as the race's view receiver does.
struct Reader final : RoomServiceListener {
    RoomService* service = nullptr;
    void OnObjectCreated(const RoomObjectInfo& object) override {
        service->SetSerializer(object.id, [](RoomStream& s) { s.ReceiveNext(); });
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto owned = std::make_unique<ScriptedLink>();
    ScriptedLink& link = *owned;
    RoomClient client(std::move(owned));
    Reader reader;
    reader.service = &client;
    client.AddListener(&reader);
    client.ConnectUsingSettings({{"fuzz", "127.0.0.1", 1}}, "v1.0");
    client.Poll(0.02f);
    std::size_t pos = 0;
    while (size - pos >= 3) {
        const std::uint8_t action = data[pos];
        const std::size_t length = data[pos + 1] | data[pos + 2] << 8;
        pos += 3;
        const std::size_t n = std::min(length, size - pos);
        switch (action % 9) {
        case 0:
            if (link.handler_) link.handler_->OnLinkFrame({data + pos, n});
            break;
        case 1: client.JoinRandomRoom(); break;
        case 2: client.CreateRoom(std::string(reinterpret_cast<const char*>(data + pos), std::min<std::size_t>(n, 40)), {}); break;
        case 3: client.LeaveRoom(); break;
        case 4: client.SendRoomMessage("SendJoinRoom", RoomTarget::Others, {RoomArgument::Text("Play1;Play2")}); break;
        case 5: {
            const int id = client.InstantiateObject("PreSyncServer");
            client.SetSerializer(id, [](RoomStream& s) { s.SendNext({1, 2, 3}); });
            break;
        }
        case 6: client.Poll(0.1f); break;
        case 7: client.CloseRoom(); break;
        case 8:
            client.Disconnect();
            client.ConnectUsingSettings({{"fuzz", "127.0.0.1", 1}}, "v1.0");
            break;
        }
        pos += n;
        // The state the client reports must hold together whatever it was told.
        if (client.inRoom() && (client.roomPlayerCount() < 1 || !client.connected())) std::abort();
        if (client.isMasterClient() && client.masterActor() != client.localActor()) std::abort();
    }
    return 0;
}
