#pragma once

#include "platform/room/RoomLobby.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <unordered_map>

struct _ENetHost;
struct _ENetPeer;

namespace zarnivo {

struct RoomServerOptions {
    std::string host = "127.0.0.1";
    int port = 8732; // 0: any free port, told in the first log line
    RoomLobbyLimits limits;
    // Peers silent this long (or without a hello this long) are let go.
    std::uint32_t idleTimeoutMs = 10000;
};

// zarnivo-roomd's ENet side: one UDP socket, every peer's frames handed to the lobby,
// the lobby's answers sent back. One thread, one loop.
class RoomServer final : private RoomLobby::Outlet {
public:
    explicit RoomServer(RoomServerOptions options);
    ~RoomServer() override;

    bool Start(std::string& error);
    int port() const { return port_; }
    // Serves until `stop` turns true, then logs the counters one last time.
    void Run(const std::atomic<bool>& stop);

private:
    void Send(RoomPeerId peer, std::span<const std::uint8_t> frame, std::uint8_t channel) override;
    void Disconnect(RoomPeerId peer) override;
    void Log(const std::string& line) override;
    double Now() const;

    RoomServerOptions options_;
    RoomLobby lobby_;
    _ENetHost* host_ = nullptr;
    int port_ = 0;
    RoomPeerId nextPeer_ = 1;
    std::unordered_map<RoomPeerId, _ENetPeer*> peers_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

} // namespace zarnivo
