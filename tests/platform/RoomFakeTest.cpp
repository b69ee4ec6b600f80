/*
 * Runs several room clients against one in-process hub and checks what each of them hears. A
 * request returns at once whether it could be sent; its outcome arrives later through the
 * listeners, when Frames polls the clients. So the tests alternate requests, a few frames and a
 * look at the RoomRecorder or the client's state. Matched is the common start for tests that need
 * two players in one room.
 */
#include "platform/room/FakeRoomHub.h"
#include "platform/room/RoomRecorder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace zarnivo {
namespace {

const std::vector<RoomRegion> kRegions = {{"local", "127.0.0.1", 8732}};

// Games on one in-process hub, polled frame by frame at 60 frames a second.
class RoomFakeTest : public ::testing::Test {
protected:
    struct Game {
        std::unique_ptr<RoomClient> client;
        RoomRecorder heard;
    };
    // The client is given the address of heard, so each Game has its own allocation and stays put
    // when the vector grows.
    Game& NewGame() {
        games.push_back(std::make_unique<Game>());
        Game& g = *games.back();
        g.client = hub.NewClient();
        g.client->AddListener(&g.heard);
        return g;
    }
    // One frame polls each client once, in order of creation, with a step of 1/60 second.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            for (auto& g : games) g->client->Poll(1.0f / 60.0f);
    }
    Game& InLobby() {
        Game& g = NewGame();
        EXPECT_TRUE(g.client->ConnectUsingSettings(kRegions, "v1.0"));
        Frames(2);
        EXPECT_TRUE(g.client->insideLobby());
        return g;
    }
    // Random matchmaking as the find-opponent dialog does it.
    std::pair<Game*, Game*> Matched() {
        Game& a = InLobby();
        Game& b = InLobby();
        // No room exists yet, so this search fails and a makes the room that b then finds. The
        // frame in between is needed because a client takes one request at a time.
        EXPECT_TRUE(a.client->JoinRandomRoom());
        Frames(1);
        EXPECT_TRUE(a.client->CreateRoom("", {}));
        Frames(1);
        EXPECT_TRUE(b.client->JoinRandomRoom());
        Frames(2);
        EXPECT_EQ(a.client->roomPlayerCount(), 2);
        EXPECT_EQ(b.client->roomPlayerCount(), 2);
        return {&a, &b};
    }

    // Declared before the games, so it is destroyed after them and outlives the clients it handed
    // out.
    FakeRoomHub hub;
    std::vector<std::unique_ptr<Game>> games;
};

TEST_F(RoomFakeTest, TwoGamesFindEachOtherAndTalk) {
    auto [master, guest] = Matched();
    EXPECT_EQ(master->heard.events,
              (std::vector<std::string>{"lobby", "room-list", "random-failed No open room", "created", "joined",
                                        "player-entered 2"}));
    EXPECT_TRUE(master->client->isMasterClient());
    EXPECT_FALSE(guest->client->isMasterClient());
    EXPECT_EQ(guest->client->room()->name, master->client->room()->name);

    ASSERT_TRUE(guest->client->SendRoomMessage("AskJoinRoom", RoomTarget::MasterClient, {RoomArgument::Text("Play2")}));
    // True here only means sent. The message is refused later because the guest is not the master,
    // which shows in masterOnlyRefused and in the master never hearing it.
    ASSERT_TRUE(guest->client->SendRoomMessage("SendStartGame", RoomTarget::All, {}));
    Frames(1);
    ASSERT_TRUE(master->client->SendRoomMessage("SendJoinRoom", RoomTarget::Others,
                                                {RoomArgument::Text("Play1;Play2")}));
    Frames(1);
    EXPECT_TRUE(master->heard.Saw("message AskJoinRoom Play2"));
    EXPECT_FALSE(master->heard.Saw("message SendStartGame")) << "only the master may start";
    EXPECT_TRUE(guest->heard.Saw("message SendJoinRoom Play1;Play2"));
    EXPECT_EQ(hub.lobby().stats().masterOnlyRefused, 1u);
}

TEST_F(RoomFakeTest, AnObjectStreamsOneValuePerSendPeriod) {
    auto [master, guest] = Matched();
    const int id = master->client->InstantiateObject("PreSyncServer");
    ASSERT_NE(id, 0);
    // The serializer captures these by reference, so each update carries the number of the frame
    // that sent it.
    int frame = 0, written = 0;
    master->client->SetSerializer(id, [&](RoomStream& s) {
        ++written;
        s.SendNext({static_cast<std::uint8_t>(frame)});
    });
    Frames(1);
    ASSERT_EQ(guest->heard.objects.size(), 1u);
    EXPECT_EQ(guest->heard.objects[0].templateName, "PreSyncServer");
    EXPECT_FALSE(guest->heard.objects[0].isMine);
    std::vector<int> arrived;
    guest->client->SetSerializer(id, [&](RoomStream& s) {
        EXPECT_FALSE(s.isWriting());
        arrived.push_back(s.ReceiveNext().value().at(0));
        EXPECT_FALSE(s.ReceiveNext()) << "one value per update";
    });
    // Writes made before the guest had its serializer are left out of the count.
    written = 0;
    for (frame = 0; frame < 60; ++frame) Frames(1);
    EXPECT_EQ(written, 10);
    EXPECT_EQ(arrived.size(), 10u);
    // Ten sends in 60 frames make one send every 6 frames, so neighbouring values differ by 6, as
    // in 5, 11, 17, whichever frame came first.
    for (std::size_t i = 1; i < arrived.size(); ++i) EXPECT_EQ(arrived[i] - arrived[i - 1], 6);
}

// LeaveRoom is called from inside OnCreatedRoom, before the client has reported the join. The
// client must end in the lobby and the hub must drop the room, which is now empty.
TEST_F(RoomFakeTest, ALeaveAnsweredAtOnceLeavesTheNewRoom) {
    // The find dialog closed while the room was being made: it leaves on hearing of it.
    struct LeaveOnCreate : RoomServiceListener {
        RoomService* service = nullptr;
        void OnCreatedRoom() override { service->LeaveRoom(); }
    } leaver;
    Game& g = InLobby();
    leaver.service = g.client.get();
    g.client->AddListener(&leaver);
    ASSERT_TRUE(g.client->CreateRoom("Gone", {}));
    Frames(2);
    EXPECT_FALSE(g.client->inRoom());
    EXPECT_TRUE(g.client->insideLobby());
    EXPECT_TRUE(g.heard.Saw("left"));
    EXPECT_FALSE(g.heard.Saw("joined")) << "a room left at once is not reported as joined";
    EXPECT_EQ(hub.lobby().roomCount(), 0u);
}

TEST_F(RoomFakeTest, RequestsThatCannotBeSentSayNo) {
    Game& offline = NewGame();
    EXPECT_FALSE(offline.client->JoinRandomRoom());
    EXPECT_FALSE(offline.client->CreateRoom("R", {}));
    EXPECT_FALSE(offline.client->SendRoomMessage("Hi", RoomTarget::All, {}));
    EXPECT_FALSE(offline.client->ConnectUsingSettings({}, "v1.0"));

    Game& host = InLobby();
    // The room is made during the frames of the next InLobby, which polls the host along with the
    // new game.
    ASSERT_TRUE(host.client->CreateRoom("Taken", {}));
    Game& g = InLobby();
    Frames(2);
    EXPECT_FALSE(g.client->CreateRoom("Taken", {}));
    // One byte over the 32 a name may have; the next name ends in the middle of a character.
    EXPECT_FALSE(g.client->CreateRoom(std::string(33, 'x'), {}));
    EXPECT_FALSE(g.client->CreateRoom("bad\xC3", {}));
    EXPECT_FALSE(g.client->InstantiateObject("PreSyncServer")) << "not in a room";
    EXPECT_FALSE(g.client->LeaveRoom());
    ASSERT_TRUE(g.client->JoinRoom("Taken"));
    EXPECT_FALSE(g.client->JoinRandomRoom()) << "one request at a time";
    Frames(1);
    EXPECT_TRUE(g.client->inRoom());
    EXPECT_FALSE(g.client->CloseRoom()) << "a guest cannot close the room";
    // The guest is in a room by now, so the refusal comes from the name of 33 bytes.
    EXPECT_FALSE(g.client->SendRoomMessage(std::string(33, 'n'), RoomTarget::All, {}));
}

TEST_F(RoomFakeTest, ADroppedLinkIsADisconnectOnOneSideAndAPlayerLeftOnTheOther) {
    auto [master, guest] = Matched();
    hub.DropLink(*guest->client);
    Frames(1);
    EXPECT_EQ(guest->heard.events.back(), "disconnected Connection to the room service lost");
    EXPECT_FALSE(guest->heard.Saw("left"));
    EXPECT_FALSE(guest->client->connected());
    EXPECT_TRUE(master->heard.Saw("player-left 2"));
    EXPECT_EQ(master->client->roomPlayerCount(), 1);
}

TEST_F(RoomFakeTest, AStoppedServiceDisconnectsEveryoneUntilItIsBack) {
    auto [master, guest] = Matched();
    hub.SetServiceUp(false);
    Frames(1);
    for (Game* g : {master, guest}) {
        EXPECT_EQ(g->heard.events.back(), "disconnected Connection to the room service lost");
        EXPECT_FALSE(g->client->connected());
    }
    // Connecting is accepted even while the service is down; the failure comes as an event one
    // frame later.
    ASSERT_TRUE(master->client->ConnectUsingSettings(kRegions, "v1.0"));
    Frames(1);
    EXPECT_EQ(master->heard.events.back(), "disconnected The room service does not answer");
    hub.SetServiceUp(true);
    ASSERT_TRUE(master->client->ConnectUsingSettings(kRegions, "v1.0"));
    Frames(2);
    EXPECT_TRUE(master->client->insideLobby());
    EXPECT_TRUE(master->client->GetRoomList().empty()) << "the restarted service knows no rooms";
}

TEST_F(RoomFakeTest, AListenerRemovedDuringACallIsNotCalledAgain) {
    RoomRecorder late;
    struct Remover : RoomServiceListener {
        RoomService* service = nullptr;
        RoomServiceListener* other = nullptr;
        void OnJoinedLobby() override { service->RemoveListener(other); }
    } remover;
    Game& g = NewGame();
    remover.service = g.client.get();
    remover.other = &late;
    // The order matters: remover has to be called before late, while the same event is still being
    // handed round. late must then miss that event and the ones after it.
    g.client->AddListener(&remover);
    g.client->AddListener(&late);
    ASSERT_TRUE(g.client->ConnectUsingSettings(kRegions, "v1.0"));
    Frames(2);
    EXPECT_TRUE(g.heard.Saw("lobby"));
    EXPECT_TRUE(late.events.empty());
}

} // namespace
} // namespace zarnivo
