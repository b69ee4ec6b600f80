#pragma once

#include "platform/room/EnetRoomLink.h"
#include "platform/room/RoomClient.h"
#include "platform/room/RoomRecorder.h"
#include "platform/room/RoomWire.h"

#include <chrono>
#include <enet/enet.h>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace zarnivo {

using Clock = std::chrono::steady_clock;

// A game's room client with short timeouts and a recorder listening to it.
struct TestGame {
    explicit TestGame(KeyValueStore* store = nullptr)
        : client(std::make_unique<EnetRoomLink>(EnetRoomLinkOptions{2000, 800}), store) {
        client.AddListener(&heard);
    }
    RoomClient client;
    RoomRecorder heard;
};

// Polls the games as a frame loop would until `done` holds or the time is up.
inline bool PumpUntil(const std::vector<TestGame*>& games, const std::function<bool()>& done,
                      double seconds = 5.0) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    auto last = Clock::now();
    while (Clock::now() < deadline) {
        const auto now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        for (TestGame* g : games) g->client.Poll(dt);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return false;
}

inline void PumpFor(const std::vector<TestGame*>& games, double seconds) {
    PumpUntil(games, [] { return false; }, seconds);
}

inline std::vector<RoomRegion> Local(int port) { return {{"local", "127.0.0.1", port}}; }

// A peer that speaks the wire directly, for what no well-behaved game would send. Its
// destructor vanishes without a goodbye, as a phone that loses its network does.
class RawPeer {
public:
    explicit RawPeer(int port) {
        enet_initialize();
        host_ = enet_host_create(nullptr, 1, roomwire::kChannelCount, 0, 0);
        host_->maximumPacketSize = 1 << 20;
        ENetAddress address;
        enet_address_set_host(&address, "127.0.0.1");
        address.port = static_cast<enet_uint16>(port);
        peer_ = enet_host_connect(host_, &address, roomwire::kChannelCount, 0);
        ENetEvent event;
        const auto deadline = Clock::now() + std::chrono::seconds(3);
        while (Clock::now() < deadline && !connected_)
            if (enet_host_service(host_, &event, 10) > 0 && event.type == ENET_EVENT_TYPE_CONNECT) connected_ = true;
    }
    ~RawPeer() { enet_host_destroy(host_); }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    bool connected() const { return connected_; }

    void SendBytes(const std::vector<std::uint8_t>& frame) {
        enet_peer_send(peer_, roomwire::kReliableChannel,
                       enet_packet_create(frame.data(), frame.size(), ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(host_);
    }
    void Send(const roomwire::ToService& message) { SendBytes(roomwire::Encode(message)); }

    // Keeps the link moving (acknowledgements, queued sends) and forgets what arrived.
    void Service() {
        ENetEvent event;
        while (enet_host_service(host_, &event, 0) > 0)
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
    }

    // Everything the service sent within the time, decoded.
    std::vector<roomwire::ToClient> Receive(double seconds) {
        std::vector<roomwire::ToClient> got;
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        ENetEvent event;
        while (Clock::now() < deadline) {
            if (enet_host_service(host_, &event, 5) <= 0) continue;
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) connected_ = false;
            if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
            if (auto m = roomwire::DecodeToClient({event.packet->data, event.packet->dataLength}))
                got.push_back(std::move(*m));
            enet_packet_destroy(event.packet);
        }
        return got;
    }

    template <typename T> static int CountOf(const std::vector<roomwire::ToClient>& messages) {
        int n = 0;
        for (const auto& m : messages) n += std::holds_alternative<T>(m);
        return n;
    }

private:
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
    bool connected_ = false;
};

} // namespace zarnivo
