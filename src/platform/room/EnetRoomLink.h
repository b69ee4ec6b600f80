#pragma once

#include "platform/room/RoomLink.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

struct _ENetHost;
struct _ENetPeer;

namespace zarnivo {

struct EnetRoomLinkOptions {
    // Without an answer for this long the service counts as gone.
    std::uint32_t timeoutMs = 10000;
    // How long the regions are given to answer the measurement.
    std::uint32_t probeTimeoutMs = 1500;
};

// The link to zarnivo-roomd over ENet (UDP). Nothing runs in the background: Poll services
// the socket, so every frame and callback arrives on the game's thread.
class EnetRoomLink final : public RoomLink {
public:
    explicit EnetRoomLink(EnetRoomLinkOptions options = {});
    ~EnetRoomLink() override;

    bool Open(const std::vector<RoomRegion>& regions, const std::string& preferredRegion) override;
    void Close() override;
    void Send(std::span<const std::uint8_t> frame, std::uint8_t channel) override;
    void Poll(float deltaTime, Handler& handler) override;
    void Flush() override;
    int RoundTripMs() const override;

private:
    using Clock = std::chrono::steady_clock;
    struct Probe {
        RoomRegion region;
        _ENetPeer* peer = nullptr;
        double roundTripMs = -1;
    };

    bool Connect(const RoomRegion& region);
    void PollProbes(Handler& handler);
    void EndProbes();

    EnetRoomLinkOptions options_;
    _ENetHost* host_ = nullptr;
    _ENetPeer* peer_ = nullptr;
    bool up_ = false;
    std::string region_;
    _ENetHost* probeHost_ = nullptr;
    std::vector<Probe> probes_;
    Clock::time_point probeStart_;
    // Bumped by Close, so a poll notices that a callback closed or reopened the link.
    std::uint64_t generation_ = 0;
};

} // namespace zarnivo
