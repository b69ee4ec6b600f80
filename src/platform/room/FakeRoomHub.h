#pragma once

#include "platform/KeyValueStore.h"
#include "platform/room/RoomClient.h"
#include "platform/room/RoomLobby.h"

#include <memory>

namespace zarnivo {

// A room service inside the process for tests: the same lobby rules as zarnivo-roomd and
// the same client, joined by a link that hands frames over at each Poll instead of a
// network. Any number of games may share a hub and see each other in its lobby. Time on
// the hub runs as fast as its busiest client polls.
class FakeRoomHub {
public:
    explicit FakeRoomHub(RoomLobbyLimits limits = {});
    ~FakeRoomHub();
    FakeRoomHub(const FakeRoomHub&) = delete;
    FakeRoomHub& operator=(const FakeRoomHub&) = delete;

    std::unique_ptr<RoomClient> NewClient(KeyValueStore* store = nullptr);

    // The round trip every client of this hub reports.
    void SetPing(int milliseconds);
    // Cuts one client's link as a lost network would: the service lets it go after a
    // while, the client hears it at its next Poll.
    void DropLink(const RoomClient& client);
    // A stopped service drops every link and refuses new ones; started again it knows
    // no one, like a restarted zarnivo-roomd.
    void SetServiceUp(bool up);

    RoomLobby& lobby();

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

} // namespace zarnivo
