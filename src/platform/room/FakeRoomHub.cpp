/*
 * Joins room clients to an in-memory RoomLobby by direct calls in place of sockets. A link's Send
 * goes straight into the lobby, whose replies come back through Core::Send into the inbox of the
 * addressed link and wait there for its next Poll. The hub and its links share one Core, so links
 * keep working after the hub is gone. Peers the lobby drops are queued and let go by Settle after
 * the lobby call has returned.
 */
#include "platform/room/FakeRoomHub.h"

#include <deque>
#include <map>
#include <optional>

namespace zarnivo {

namespace {
class FakeRoomLink;
} // namespace

struct FakeRoomHub::Core final : RoomLobby::Outlet {
    explicit Core(RoomLobbyLimits l) : limits(std::move(l)), lobby(std::make_unique<RoomLobby>(limits, *this)) {}

    void Send(RoomPeerId peer, std::span<const std::uint8_t> frame, std::uint8_t channel) override;
    void Disconnect(RoomPeerId peer) override { letGo.push_back(peer); }
    void Log(const std::string&) override {}

    // Lets go of the peers the lobby asked to drop, once it is no longer inside a call.
    void Settle();
    // The hub's clock follows the furthest link clock and never goes back. With links at 1.0 and
    // 1.5 it reads 1.5, and polls of the first move nothing until it has passed 1.5 itself.
    void Advance(double clock) {
        if (clock <= now) return;
        now = clock;
        lobby->Tick(now);
        Settle();
    }

    RoomLobbyLimits limits;
    std::unique_ptr<RoomLobby> lobby;
    bool up = true;
    double now = 0;
    int pingMs = 20;
    RoomPeerId nextPeer = 1;
    // Not owned: a link takes its entry out in Close, which its destructor calls, so no entry
    // outlives its link.
    std::map<RoomPeerId, FakeRoomLink*> links;
    std::vector<RoomPeerId> letGo;
};

namespace {

constexpr const char* kLost = "Connection to the room service lost";

class FakeRoomLink final : public RoomLink {
public:
    explicit FakeRoomLink(std::shared_ptr<FakeRoomHub::Core> core) : core_(std::move(core)) {}
    ~FakeRoomLink() override { Close(); }

    bool Open(const std::vector<RoomRegion>& regions, const std::string& preferredRegion) override {
        Close();
        if (regions.empty()) return false;
        region_ = regions.front().name;
        for (const RoomRegion& r : regions)
            if (r.name == preferredRegion) region_ = r.name;
        if (!core_->up) {
            // The refusal is told by the next Poll, so Open succeeds here and OnLinkDown follows.
            down_ = "The room service does not answer";
            return true;
        }
        peer_ = core_->nextPeer++;
        // Entered before the lobby hears of the peer, so that frames it sends during PeerConnected
        // find their link.
        core_->links[peer_] = this;
        core_->lobby->PeerConnected(peer_, core_->now);
        pendingUp_ = true;
        return true;
    }

    void Close() override {
        ++generation_;
        if (peer_) {
            core_->links.erase(peer_);
            core_->lobby->PeerDisconnected(std::exchange(peer_, 0), false);
            core_->Settle();
        }
        inbox_.clear();
        pendingUp_ = up_ = false;
        down_.reset();
    }

    void Send(std::span<const std::uint8_t> frame, std::uint8_t) override {
        if (!peer_ || !up_) return;
        core_->lobby->PeerReceived(peer_, frame, core_->now);
        core_->Settle();
    }

    void Poll(float deltaTime, Handler& handler) override {
        clock_ += deltaTime;
        core_->Advance(clock_);
        const std::uint64_t generation = generation_;
        if (pendingUp_) {
            pendingUp_ = false;
            up_ = true;
            handler.OnLinkUp(region_);
            if (generation != generation_) return;
        }
        std::deque<std::vector<std::uint8_t>> arrived;
        // Frames the callbacks bring about by sending go into the emptied inbox_ and wait for the
        // next Poll, so this walk covers a fixed batch.
        arrived.swap(inbox_);
        for (const auto& frame : arrived) {
            handler.OnLinkFrame(frame);
            if (generation != generation_) return;
        }
        if (down_) {
            // Cleared before the callback: the handler may reopen the link, and a new reason set
            // by that must stay for the next Poll.
            const std::string reason = *std::exchange(down_, std::nullopt);
            up_ = false;
            handler.OnLinkDown(reason);
        }
    }

    void Flush() override {}
    int RoundTripMs() const override { return core_->pingMs; }

    // The service side is gone; what had already arrived is still read first.
    void Lose(const std::string& reason) {
        // With no peer number left, Send does nothing and Close no longer reports to the lobby;
        // the entry in links is the caller's to remove.
        peer_ = 0;
        pendingUp_ = false;
        down_ = reason;
    }
    void Arrive(std::span<const std::uint8_t> frame) { inbox_.emplace_back(frame.begin(), frame.end()); }

    const RoomClient* owner = nullptr;

private:
    std::shared_ptr<FakeRoomHub::Core> core_;
    RoomPeerId peer_ = 0;
    std::string region_;
    bool pendingUp_ = false;
    bool up_ = false;
    std::optional<std::string> down_;
    std::deque<std::vector<std::uint8_t>> inbox_;
    double clock_ = 0;
    std::uint64_t generation_ = 0;
};

} // namespace

void FakeRoomHub::Core::Send(RoomPeerId peer, std::span<const std::uint8_t> frame, std::uint8_t) {
    auto it = links.find(peer);
    if (it != links.end()) it->second->Arrive(frame);
}

void FakeRoomHub::Core::Settle() {
    // PeerDisconnected may make the lobby drop further peers; they land in letGo and this loop
    // takes them too. An id queued twice is no longer in links the second time and is skipped.
    while (!letGo.empty()) {
        const RoomPeerId id = letGo.back();
        letGo.pop_back();
        auto it = links.find(id);
        if (it == links.end()) continue;
        it->second->Lose("The room service closed the connection");
        links.erase(it);
        lobby->PeerDisconnected(id, false);
    }
}

FakeRoomHub::FakeRoomHub(RoomLobbyLimits limits) : core_(std::make_shared<Core>(std::move(limits))) {}

FakeRoomHub::~FakeRoomHub() = default;

std::unique_ptr<RoomClient> FakeRoomHub::NewClient(KeyValueStore* store) {
    auto link = std::make_unique<FakeRoomLink>(core_);
    FakeRoomLink* raw = link.get();
    auto client = std::make_unique<RoomClient>(std::move(link), store);
    raw->owner = client.get();
    return client;
}

void FakeRoomHub::SetPing(int milliseconds) { core_->pingMs = milliseconds; }

void FakeRoomHub::DropLink(const RoomClient& client) {
    for (auto it = core_->links.begin(); it != core_->links.end(); ++it) {
        if (it->second->owner != &client) continue;
        const RoomPeerId id = it->first;
        it->second->Lose(kLost);
        core_->links.erase(it);
        core_->lobby->PeerDisconnected(id, true);
        core_->Settle();
        return;
    }
}

void FakeRoomHub::SetServiceUp(bool up) {
    if (!up && core_->up) {
        for (auto& [id, link] : core_->links) link->Lose(kLost);
        // Peer numbers of the old lobby mean nothing to the new one, so both lists go; nextPeer
        // runs on and does not reuse them.
        core_->links.clear();
        core_->letGo.clear();
        core_->lobby = std::make_unique<RoomLobby>(core_->limits, *core_);
    }
    core_->up = up;
}

// The reference dies when SetServiceUp(false) replaces a running lobby, so fetch it again after
// that.
RoomLobby& FakeRoomHub::lobby() { return *core_->lobby; }

} // namespace zarnivo
