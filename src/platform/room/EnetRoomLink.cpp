/*
 * Carries frames over one ENet peer, after choosing a region to connect to. Open either connects
 * straight to a region or starts probes to several; in that case Poll first runs the probes and
 * then opens the real connection through Connect. At most one of probeHost_ and host_ exists at a
 * time, and Close tears down whichever it is. Callbacks come only from inside Poll, and Send drops
 * frames until the handshake has been seen there.
 */
#include "platform/room/EnetRoomLink.h"

#include "platform/room/RoomWire.h"

#include <algorithm>
#include <cstdlib>
#include <enet/enet.h>
#include <mutex>

namespace zarnivo {

namespace {

// The result of the first call is kept for the life of the process: a failed start is not tried
// again, and the matching shutdown is registered only after a success.
bool StartEnet() {
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] {
        ready = enet_initialize() == 0;
        if (ready) std::atexit(enet_deinitialize);
    });
    return ready;
}

bool Address(const RoomRegion& region, ENetAddress& address) {
    // Checked before the narrowing cast, since 65536 would become port 0.
    if (region.port <= 0 || region.port > 65535) return false;
    address.port = static_cast<enet_uint16>(region.port);
    return enet_address_set_host(&address, region.host.c_str()) == 0;
}

} // namespace

EnetRoomLink::EnetRoomLink(EnetRoomLinkOptions options) : options_(options) {}

EnetRoomLink::~EnetRoomLink() { Close(); }

bool EnetRoomLink::Open(const std::vector<RoomRegion>& regions, const std::string& preferredRegion) {
    Close();
    if (!StartEnet() || regions.empty()) return false;
    for (const RoomRegion& r : regions)
        if (r.name == preferredRegion) return Connect(r);
    if (regions.size() == 1) return Connect(regions.front());

    // Several regions and no remembered choice: greet them all at once and keep the one
    // whose handshake comes back first.
    probeHost_ = enet_host_create(nullptr, regions.size(), roomwire::kChannelCount, 0, 0);
    if (!probeHost_) return false;
    probeStart_ = Clock::now();
    for (const RoomRegion& r : regions) {
        ENetAddress address;
        Probe probe{r, nullptr, -1};
        // A region whose address fails keeps a null peer, which PollProbes counts as already
        // finished.
        if (Address(r, address)) probe.peer = enet_host_connect(probeHost_, &address, roomwire::kChannelCount, 0);
        probes_.push_back(probe);
    }
    if (std::none_of(probes_.begin(), probes_.end(), [](const Probe& p) { return p.peer; })) {
        EndProbes();
        return false;
    }
    enet_host_flush(probeHost_);
    return true;
}

bool EnetRoomLink::Connect(const RoomRegion& region) {
    ENetAddress address;
    if (!Address(region, address)) return false;
    host_ = enet_host_create(nullptr, 1, roomwire::kChannelCount, 0, 0);
    if (!host_) return false;
    host_->maximumPacketSize = roomwire::kMaxFrameBytes * 4;
    peer_ = enet_host_connect(host_, &address, roomwire::kChannelCount, 0);
    if (!peer_) {
        enet_host_destroy(host_);
        host_ = nullptr;
        return false;
    }
    // Zero leaves ENet's own retry limit; the equal minimum and maximum make a silent peer time
    // out after timeoutMs, however short its round trips.
    enet_peer_timeout(peer_, 0, options_.timeoutMs, options_.timeoutMs);
    region_ = region.name;
    enet_host_flush(host_);
    return true;
}

void EnetRoomLink::EndProbes() {
    if (!probeHost_) return;
    for (Probe& p : probes_)
        if (p.peer) enet_peer_disconnect_now(p.peer, 0);
    enet_host_flush(probeHost_);
    enet_host_destroy(probeHost_);
    probeHost_ = nullptr;
    probes_.clear();
}

void EnetRoomLink::Close() {
    ++generation_;
    EndProbes();
    if (host_) {
        if (peer_ && up_) enet_peer_disconnect_now(peer_, 0);
        enet_host_flush(host_);
        enet_host_destroy(host_);
    }
    host_ = nullptr;
    peer_ = nullptr;
    up_ = false;
}

void EnetRoomLink::Send(std::span<const std::uint8_t> frame, std::uint8_t channel) {
    if (!up_) return;
    // The view stream may lose a frame but never holds the others back.
    const enet_uint32 flags = channel == roomwire::kReliableChannel ? ENET_PACKET_FLAG_RELIABLE
                                                                    : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
    // ENet copies the frame here and owns the packet once it is queued; a packet it refuses must
    // be destroyed by the caller.
    ENetPacket* packet = enet_packet_create(frame.data(), frame.size(), flags);
    if (packet && enet_peer_send(peer_, channel, packet) != 0) enet_packet_destroy(packet);
}

void EnetRoomLink::Flush() {
    if (host_) enet_host_flush(host_);
}

int EnetRoomLink::RoundTripMs() const { return up_ && peer_ ? static_cast<int>(peer_->roundTripTime) : 0; }

// Times each handshake and decides once every probe has connected or dropped, or probeTimeoutMs
// has passed. With answers after 40 and 25 ms and a third region silent, the 25 ms one is chosen
// after 1500 ms by default; equal times go to the region listed first.
void EnetRoomLink::PollProbes(Handler& handler) {
    ENetEvent event;
    while (probeHost_ && enet_host_service(probeHost_, &event, 0) > 0) {
        for (Probe& p : probes_) {
            if (p.peer != event.peer) continue;
            if (event.type == ENET_EVENT_TYPE_CONNECT && p.roundTripMs < 0)
                p.roundTripMs = std::chrono::duration<double, std::milli>(Clock::now() - probeStart_).count();
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) p.peer = nullptr;
        }
        if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
    }
    const bool allDone = std::all_of(probes_.begin(), probes_.end(),
                                     [](const Probe& p) { return !p.peer || p.roundTripMs >= 0; });
    const bool late = Clock::now() - probeStart_ > std::chrono::milliseconds(options_.probeTimeoutMs);
    if (!allDone && !late) return;
    const Probe* best = nullptr;
    for (const Probe& p : probes_)
        if (p.roundTripMs >= 0 && (!best || p.roundTripMs < best->roundTripMs)) best = &p;
    // Copied because best points into probes_, which EndProbes clears; afterwards best is only
    // tested for null.
    const RoomRegion chosen = best ? best->region : RoomRegion{};
    EndProbes();
    if (!best || !Connect(chosen)) handler.OnLinkDown("No region of the room service answers");
}

void EnetRoomLink::Poll(float, Handler& handler) {
    const std::uint64_t generation = generation_;
    if (probeHost_) {
        PollProbes(handler);
        return;
    }
    ENetEvent event;
    // A callback may close or reopen the link; the generation check then ends the loop before
    // events of a new host are read under the old poll.
    while (host_ && generation == generation_ && enet_host_service(host_, &event, 0) > 0) {
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            up_ = true;
            handler.OnLinkUp(region_);
            break;
        case ENET_EVENT_TYPE_RECEIVE: {
            ENetPacket* packet = event.packet;
            if (packet->dataLength <= roomwire::kMaxFrameBytes)
                handler.OnLinkFrame({packet->data, packet->dataLength});
            // The handler's view points into this packet, so it is valid only during the callback.
            enet_packet_destroy(packet);
            break;
        }
        case ENET_EVENT_TYPE_DISCONNECT: {
            // Read before Close resets it. Closing first also lets the handler open the link again
            // from OnLinkDown.
            const bool wasUp = up_;
            Close();
            handler.OnLinkDown(wasUp ? "Connection to the room service lost" : "The room service does not answer");
            return;
        }
        case ENET_EVENT_TYPE_NONE: break;
        }
    }
}

} // namespace zarnivo
