/*
 * Carries frames between ENet and the lobby, which knows peers only by number. Start opens the
 * socket and has to succeed before Run, whose loop turns ENet events into lobby calls, ticks the
 * lobby and flushes. The lobby answers through the outlet methods, which look the number up in the
 * peer map and quietly do nothing if it is gone. The same number is kept in the ENet peer's data
 * pointer, so both directions can be resolved.
 */
#include "RoomServer.h"

#include <cstdio>
#include <ctime>
#include <enet/enet.h>

namespace zarnivo {

namespace {

// The lobby counts in seconds, so 10000 ms becomes 10.0; one option thus governs both silent peers
// and those that never say hello.
RoomLobbyLimits WithHelloTimeout(RoomLobbyLimits limits, std::uint32_t idleMs) {
    limits.helloTimeout = idleMs / 1000.0;
    return limits;
}

RoomPeerId IdOf(const ENetPeer* peer) { return reinterpret_cast<std::uintptr_t>(peer->data); }

} // namespace

// options_ is declared before lobby_, so it is already filled when the lobby's limits are read
// from it. The members after lobby_ do not exist yet, so the lobby's constructor must not call
// back into this outlet.
RoomServer::RoomServer(RoomServerOptions options)
    : options_(std::move(options)), lobby_(WithHelloTimeout(options_.limits, options_.idleTimeoutMs), *this) {}

RoomServer::~RoomServer() {
    if (host_) enet_host_destroy(host_);
}

bool RoomServer::Start(std::string& error) {
    ENetAddress address;
    address.port = static_cast<enet_uint16>(options_.port);
    // Tries a numeric address first and falls back to resolving a name.
    if (enet_address_set_host_ip(&address, options_.host.c_str()) != 0 &&
        enet_address_set_host(&address, options_.host.c_str()) != 0) {
        error = "cannot resolve " + options_.host;
        return false;
    }
    host_ = enet_host_create(&address, ENET_PROTOCOL_MAXIMUM_PEER_ID, roomwire::kChannelCount, 0, 0);
    if (!host_) {
        error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port);
        return false;
    }
    // Frames past our own limit are refused while ENet reassembles them; those between
    // the two limits reach the lobby, which drops and counts them.
    host_->maximumPacketSize = roomwire::kMaxFrameBytes * 4;
    // ENet's 256 KiB socket buffers overflow within milliseconds when a thousand rooms
    // stream at once; the kernel caps these at its own maximum.
    enet_socket_set_option(host_->socket, ENET_SOCKOPT_RCVBUF, 8 << 20);
    enet_socket_set_option(host_->socket, ENET_SOCKOPT_SNDBUF, 8 << 20);
    ENetAddress bound;
    // With port 0 the system chooses, so the real port is read back from the socket.
    port_ = enet_socket_get_address(host_->socket, &bound) == 0 ? bound.port : options_.port;
    Log("zarnivo-roomd listening on " + options_.host + ":" + std::to_string(port_) + " (version " +
        options_.limits.appVersion + ", at most " + std::to_string(options_.limits.maxRooms) + " rooms, " +
        std::to_string(options_.limits.sendRate) + " updates/s)");
    return true;
}

double RoomServer::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

void RoomServer::Run(const std::atomic<bool>& stop) {
    double tickedAt = 0;
    while (!stop.load()) {
        ENetEvent event;
        // Bounded, so that the lobby's tick still comes round under a flood.
        int budget = 4096;
        // The first call waits up to 10 ms, which keeps an idle server asleep yet lets it notice
        // `stop` soon; the following calls do not wait.
        for (int r = enet_host_service(host_, &event, 10); r > 0 && budget-- > 0;
             r = enet_host_service(host_, &event, 0)) {
            switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                // Numbers are not reused, whereas ENet reuses its peer slots, so a new link is
                // never mistaken for an old one.
                const RoomPeerId id = nextPeer_++;
                event.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
                enet_peer_timeout(event.peer, 0, options_.idleTimeoutMs, options_.idleTimeoutMs);
                // Entered before the lobby is told, so that an answer sent from within
                // PeerConnected finds its peer.
                peers_[id] = event.peer;
                lobby_.PeerConnected(id, Now());
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE:
                lobby_.PeerReceived(IdOf(event.peer), {event.packet->data, event.packet->dataLength}, Now());
                // The lobby was given a view into this packet, which ends here.
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT: {
                const RoomPeerId id = IdOf(event.peer);
                // Removed first, so whatever the lobby still sends to this number is dropped in
                // Send.
                peers_.erase(id);
                lobby_.PeerDisconnected(id, false);
                event.peer->data = nullptr;
                break;
            }
            case ENET_EVENT_TYPE_NONE: break;
            }
        }
        // Ten ticks a second: the lobby's list changes no faster and deadlines are seconds.
        const double now = Now();
        if (now - tickedAt >= 0.1) {
            tickedAt = now;
            lobby_.Tick(now);
        }
        enet_host_flush(host_);
    }
    Log(lobby_.StatsLine());
}

void RoomServer::Send(RoomPeerId peer, std::span<const std::uint8_t> frame, std::uint8_t channel) {
    auto it = peers_.find(peer);
    if (it == peers_.end()) return;
    const enet_uint32 flags = channel == roomwire::kReliableChannel ? ENET_PACKET_FLAG_RELIABLE
                                                                    : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
    ENetPacket* packet = enet_packet_create(frame.data(), frame.size(), flags);
    // ENet takes over the packet only when the send succeeds; otherwise it is still ours to free.
    if (packet && enet_peer_send(it->second, channel, packet) != 0) enet_packet_destroy(packet);
}

void RoomServer::Disconnect(RoomPeerId peer) {
    auto it = peers_.find(peer);
    // Packets already queued go out before the link closes, and the map entry stays until the
    // disconnect event arrives.
    if (it != peers_.end()) enet_peer_disconnect_later(it->second, 0);
}

void RoomServer::Log(const std::string& line) {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
    std::printf("%s %s\n", stamp, line.c_str());
    std::fflush(stdout);
}

} // namespace zarnivo
