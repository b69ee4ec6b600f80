// zarnivo-roomd on a loopback port with real ENet clients.
#include "RoomTestPeers.h"
#include "RoomdProcess.h"
#include "UdpProxy.h"

#include <algorithm>

#include "platform/MemoryKeyValueStore.h"

#include <gtest/gtest.h>
#include <random>

namespace zarnivo {
namespace {

using namespace roomwire;

// GoogleTest builds a new fixture for each test, so each one gets a service process of its own,
// with no rooms or counters left over from another. The process is killed when the fixture goes
// away, after the games local to the test body have been destroyed.
class RoomServiceTest : public ::testing::Test {
protected:
    // Returns once the game is in the lobby, the state the tests need before they create or join a
    // room. A failed ASSERT leaves only this helper: the test is marked as failed, but the calling
    // code goes on.
    void Connect(TestGame& game, const std::string& version = "v1.0") {
        ASSERT_TRUE(game.client.ConnectUsingSettings(Local(roomd.port()), version));
        ASSERT_TRUE(PumpUntil({&game}, [&] { return game.client.insideLobby(); })) << roomd.Log();
    }
    // Two games in one room, the first its master.
    void Pair(TestGame& master, TestGame& guest, const std::string& name = "Track") {
        Connect(master);
        Connect(guest);
        ASSERT_TRUE(master.client.CreateRoom(name, {}));
        ASSERT_TRUE(PumpUntil({&master}, [&] { return master.client.inRoom(); }));
        ASSERT_TRUE(guest.client.JoinRoom(name));
        // Both sides are awaited because they learn of the join separately: the guest may be in
        // the room before the master has counted it.
        ASSERT_TRUE(PumpUntil({&master, &guest}, [&] {
            return guest.client.inRoom() && master.client.roomPlayerCount() == 2;
        }));
    }

    // One second of silence is enough for this service to drop a peer. A RawPeer touches its link
    // only inside its own calls, so long pauses between them can cost it the connection.
    RoomdProcess roomd{{"--idle-timeout", "1000"}};
};

TEST_F(RoomServiceTest, RandomMatchmakingCreatesAfterAFailedJoinAndPairsTheNextPlayer) {
    TestGame first, second;
    Connect(first);
    Connect(second);

    ASSERT_TRUE(first.client.JoinRandomRoom());
    // The call itself succeeds even with no room open; the refusal comes back later as an event,
    // and only then does the game create a room.
    ASSERT_TRUE(PumpUntil({&first}, [&] { return first.heard.Saw("random-failed No open room"); }));
    EXPECT_FALSE(first.client.inRoom());
    ASSERT_TRUE(first.client.CreateRoom("", {}));
    ASSERT_TRUE(PumpUntil({&first}, [&] { return first.client.inRoom(); }));
    EXPECT_TRUE(first.heard.Saw("created"));
    EXPECT_TRUE(first.client.isMasterClient());
    // The room was created with an empty name, so this one was not chosen by the test. It is kept
    // to show below that the second player lands in the same room.
    const std::string named = first.client.room()->name;
    EXPECT_FALSE(named.empty());

    ASSERT_TRUE(second.client.JoinRandomRoom());
    ASSERT_TRUE(PumpUntil({&first, &second}, [&] {
        return second.client.inRoom() && first.client.roomPlayerCount() == 2;
    }));
    EXPECT_EQ(second.client.room()->name, named);
    EXPECT_EQ(second.client.roomPlayerCount(), 2);
    EXPECT_FALSE(second.client.isMasterClient());
    EXPECT_FALSE(second.heard.Saw("created"));
    EXPECT_EQ(second.client.masterActor(), first.client.localActor());
    EXPECT_NE(roomd.Log().find("room \"" + named + "\" created"), std::string::npos);
}

TEST_F(RoomServiceTest, JoiningByNameAndTheRefusalsOfCreateAndJoin) {
    TestGame master, guest, late;
    Pair(master, guest, "Alpha");
    Connect(late);
    // The next check relies on Alpha being in this game's own list, so the list has to arrive
    // first.
    ASSERT_TRUE(PumpUntil({&late}, [&] { return !late.client.GetRoomList().empty(); }));

    // The clash is known from the lobby's list before anything is sent...
    EXPECT_FALSE(late.client.CreateRoom("Alpha", {}));
    // ...and the service refuses it as well, for a game whose list is behind.
    RawPeer raw(roomd.port());
    raw.Send(Hello{kProtocolVersion, "v1.0"});
    raw.Send(roomwire::CreateRoom{"Alpha", 2, true, true});
    const auto answers = raw.Receive(0.3);
    bool clash = false;
    for (const auto& m : answers)
        if (auto* f = std::get_if<OperationFailed>(&m))
            clash = f->operation == Operation::CreateRoom && f->reason == "A room with this name already exists";
    EXPECT_TRUE(clash);

    // A full room, a closed room and a missing one.
    EXPECT_FALSE(late.client.JoinRoom("Alpha")) << "the lobby lists Alpha as full";
    TestGame opener;
    Connect(opener);
    ASSERT_TRUE(opener.client.CreateRoom("Beta", {}));
    ASSERT_TRUE(PumpUntil({&opener}, [&] { return opener.client.inRoom(); }));
    ASSERT_TRUE(opener.client.CloseRoom());
    // The opener is pumped to get the closing out and the other game to take in the new list,
    // without which the join below would not be refused locally.
    PumpFor({&opener, &late}, 0.2);
    EXPECT_FALSE(late.client.JoinRoom("Beta")) << "the lobby lists Beta as closed";
    // A name absent from the list is still sent, so the call returns true and the refusal arrives
    // as an event. Listed rooms that are full or closed fail at once instead.
    EXPECT_TRUE(late.client.JoinRoom("Nowhere"));
    ASSERT_TRUE(PumpUntil({&late}, [&] { return late.heard.Saw("join-failed No room by this name"); }));
    EXPECT_NE(roomd.Log().find("room \"Beta\" closed to newcomers"), std::string::npos);
}

TEST_F(RoomServiceTest, TheLobbyListsEveryOpenRoomWithItsPlayers) {
    // Each game sits on the heap because its client keeps a pointer to its recorder, and `all`
    // keeps pointers to the games; neither may move when the vector grows.
    std::vector<std::unique_ptr<TestGame>> hosts;
    std::vector<TestGame*> all;
    for (int i = 0; i < 12; ++i) {
        hosts.push_back(std::make_unique<TestGame>());
        all.push_back(hosts.back().get());
        Connect(*hosts.back());
        ASSERT_TRUE(hosts.back()->client.CreateRoom("Room" + std::to_string(i), {}));
    }
    TestGame looker;
    all.push_back(&looker);
    Connect(looker);
    ASSERT_TRUE(PumpUntil(all, [&] { return looker.client.GetRoomList().size() == 12; })) << roomd.Log();
    for (int i = 0; i < 12; ++i) {
        // Index i must hold Room i, so the list is expected in order of creation: sorted by name,
        // Room10 would stand at index 2, right after Room1.
        const RoomInfo& r = looker.client.GetRoomList()[i];
        EXPECT_EQ(r, (RoomInfo{"Room" + std::to_string(i), 1, 2, true}));
    }
}

TEST_F(RoomServiceTest, TheMasterLeavingHandsTheRoomToTheGuest) {
    TestGame master, guest;
    Pair(master, guest);
    const int masterActor = master.client.localActor();
    ASSERT_TRUE(master.client.LeaveRoom());
    // The hand-over at the guest and the leave at the master are seen by separate games with no
    // fixed order between them, so the wait is for both.
    ASSERT_TRUE(PumpUntil({&master, &guest}, [&] { return guest.client.isMasterClient() && master.heard.Saw("left"); }));
    EXPECT_TRUE(guest.heard.Saw("player-left " + std::to_string(masterActor)));
    EXPECT_TRUE(guest.heard.Saw("master " + std::to_string(guest.client.localActor())));
    EXPECT_EQ(guest.client.roomPlayerCount(), 1);
    EXPECT_TRUE(master.client.insideLobby());
    EXPECT_NE(roomd.Log().find("master handed to actor"), std::string::npos);
}

TEST_F(RoomServiceTest, MessagesReachTheirTargetsInOrderAndGuestsCannotSteerTheRoom) {
    TestGame master, guest;
    Pair(master, guest);
    // A guest may not start the race or kick anyone; the service drops those.
    ASSERT_TRUE(guest.client.SendRoomMessage("SendStartGame", RoomTarget::All, {}));
    ASSERT_TRUE(guest.client.SendRoomMessage("SendKickPlayer", RoomTarget::Others, {RoomArgument::Text("Play1")}));
    // Unlike the two before it, this request is allowed to a guest, and it goes to the master
    // alone.
    ASSERT_TRUE(guest.client.SendRoomMessage("AskJoinRoom", RoomTarget::MasterClient, {RoomArgument::Text("Play2")}));
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(master.client.SendRoomMessage("Seq", RoomTarget::Others, {RoomArgument::Text(std::to_string(i))}));
    ASSERT_TRUE(master.client.SendRoomMessage("SendSyncAvatar", RoomTarget::Others,
                                              {RoomArgument::Bytes({0xff, 0xd8, 0x00, 0xff, 0xd9})}));
    // Messages of one sender keep their order, so once the guest hears this last one, the 30
    // numbered messages and the bytes have arrived before it.
    ASSERT_TRUE(master.client.SendRoomMessage("SendStartGame", RoomTarget::All, {}));
    ASSERT_TRUE(PumpUntil({&master, &guest}, [&] {
        return guest.heard.Saw("message SendStartGame") && master.heard.Saw("message SendStartGame");
    }));
    // Leaves time for a message that should have been dropped to turn up after all.
    PumpFor({&master, &guest}, 0.1);

    // Order holds per sender; the guest's request and the master's own start may cross.
    std::vector<std::string> masterHeard = master.heard.MessageNames();
    // Sorted, as the two may come in either order. The comparison also counts: had the guest's own
    // SendStartGame been relayed to all, the name would appear twice, and a relayed kick would add
    // another entry.
    std::sort(masterHeard.begin(), masterHeard.end());
    EXPECT_EQ(masterHeard, (std::vector<std::string>{"AskJoinRoom", "SendStartGame"}));
    for (const RoomMessage& m : master.heard.messages) {
        if (m.name == "AskJoinRoom") {
            EXPECT_EQ(m.sender, guest.client.localActor());
        }
    }
    std::vector<std::string> expected;
    for (int i = 0; i < 30; ++i) expected.push_back("message Seq " + std::to_string(i));
    std::vector<std::string> seqs;
    for (const auto& e : guest.heard.events)
        if (e.rfind("message Seq", 0) == 0) seqs.push_back(e);
    EXPECT_EQ(seqs, expected);
    // The numbered messages take places 0 to 29, so the bytes are at 30.
    const RoomMessage& avatar = guest.heard.messages.at(30);
    ASSERT_NE(avatar.BytesAt(0), nullptr);
    EXPECT_EQ(*avatar.BytesAt(0), (std::vector<std::uint8_t>{0xff, 0xd8, 0x00, 0xff, 0xd9}));

    // SIGTERM makes the service log its counters and end, and Kill waits for that end before the
    // log is read. The two refusals are the guest's start and kick.
    roomd.Kill(SIGTERM);
    EXPECT_EQ(roomd.Counter("master-only-refused"), 2);
}

TEST_F(RoomServiceTest, NetworkedObjectsReachTheOtherMemberAndStreamAtTheSendRate) {
    TestGame master, guest;
    Pair(master, guest);
    const int id = master.client.InstantiateObject("PreSyncServer");
    ASSERT_NE(id, 0);
    int written = 0;
    // Called for each update of the master's object. Writing on odd counts only sends 1, 3, 5 and
    // so on, so an even value at the guest would be wrong.
    master.client.SetSerializer(id, [&](RoomStream& s) {
        ASSERT_TRUE(s.isWriting());
        // Every other update has nothing new, and so sends nothing.
        if (++written % 2) s.SendNext({static_cast<std::uint8_t>(written)});
    });
    ASSERT_TRUE(PumpUntil({&master, &guest}, [&] { return guest.heard.Saw("object PreSyncServer"); }));
    ASSERT_EQ(guest.heard.objects.size(), 1u);
    EXPECT_EQ(guest.heard.objects[0].id, id);
    EXPECT_EQ(guest.heard.objects[0].owner, master.client.localActor());
    std::vector<int> seen;
    guest.client.SetSerializer(id, [&](RoomStream& s) {
        ASSERT_FALSE(s.isWriting());
        auto v = s.ReceiveNext();
        ASSERT_TRUE(v && v->size() == 1);
        seen.push_back((*v)[0]);
    });
    // Counting starts afresh here, so that updates made while waiting for the object do not weigh
    // on the rate measured next.
    written = 0;
    PumpFor({&master, &guest}, 1.05);
    // 10 updates a second (fewer only if the test itself is starved of time), half of
    // them carrying a value.
    EXPECT_GE(written, 7);
    EXPECT_LE(written, 11);
    // Ten updates write 1, 3, 5, 7 and 9, which is 5 values; the margin of 1 covers one still
    // under way at either end of the window.
    EXPECT_NEAR(static_cast<double>(seen.size()), written / 2.0, 1.0);
    for (int v : seen) EXPECT_EQ(v % 2, 1);
    // The round trip ENet measured on loopback, well under the view's 500 ms limit.
    EXPECT_GT(master.client.GetPing(), 0);
    EXPECT_LT(master.client.GetPing(), 100);

    ASSERT_TRUE(master.client.LeaveRoom());
    ASSERT_TRUE(PumpUntil({&master, &guest}, [&] { return guest.heard.Saw("object-gone " + std::to_string(id)); }));
}

TEST_F(RoomServiceTest, OversizedFramesAreDroppedAndTheLinkLivesOn) {
    TestGame guest;
    Connect(guest);
    RawPeer raw(roomd.port());
    raw.Send(Hello{kProtocolVersion, "v1.0"});
    raw.Send(roomwire::CreateRoom{"Big", 2, true, true});
    // Waiting for answers also services the link, giving the service time to open the room before
    // the guest asks for it.
    raw.Receive(0.2);
    ASSERT_TRUE(guest.client.JoinRoom("Big"));
    ASSERT_TRUE(PumpUntil({&guest}, [&] { return guest.client.inRoom(); }));

    SendMessage big{Target::Others, "SendSyncAvatar", {RoomArgument::Bytes(std::vector<std::uint8_t>(20000, 7))}};
    raw.Send(big);
    // Same reliable channel as the oversized frame, so when this one arrives the big one has
    // already been dealt with.
    raw.Send(SendMessage{Target::Others, "After", {}});
    ASSERT_TRUE(PumpUntil({&guest}, [&] { return guest.heard.Saw("message After"); }));
    EXPECT_EQ(guest.heard.MessageNames(), std::vector<std::string>{"After"});
    // The client never sends one in the first place.
    EXPECT_FALSE(guest.client.SendRoomMessage("SendSyncAvatar", RoomTarget::Others,
                                              {RoomArgument::Bytes(std::vector<std::uint8_t>(kMaxFrameBytes))}));
    roomd.Kill(SIGTERM);
    EXPECT_EQ(roomd.Counter("oversized"), 1);
}

TEST_F(RoomServiceTest, AFlooderIsThrottledWhileAnotherRoomKeepsItsRate) {
    TestGame flooded, sender, receiver;
    Connect(flooded);
    RawPeer flooder(roomd.port());
    flooder.Send(Hello{kProtocolVersion, "v1.0"});
    flooder.Send(roomwire::CreateRoom{"Flood", 2, true, true});
    flooder.Receive(0.2);
    ASSERT_TRUE(flooded.client.JoinRoom("Flood"));
    Pair(sender, receiver, "Calm");
    ASSERT_TRUE(PumpUntil({&flooded}, [&] { return flooded.client.inRoom(); }));

    const auto start = Clock::now();
    for (int i = 0; i < 2000; ++i) flooder.Send(SendMessage{Target::Others, "Spam", {}});
    int sent = 0;
    auto spam = [&] { return static_cast<long>(flooded.heard.messages.size()); };
    // Until every spam frame has either been relayed or counted as throttled; the other
    // room talks at 20 messages a second all the while.
    for (int rounds = 0; rounds < 100 && (rounds < 20 || roomd.Counter("throttled") + spam() < 2000); ++rounds) {
        ASSERT_TRUE(sender.client.SendRoomMessage("Step", RoomTarget::Others, {RoomArgument::Text(std::to_string(sent++))}));
        // PumpFor takes only TestGames, so the flooder's acknowledgements and queued frames move
        // on only here.
        flooder.Service();
        PumpFor({&flooded, &sender, &receiver}, 0.05);
    }
    PumpFor({&flooded, &sender, &receiver}, 0.2);
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    int steps = 0;
    for (const auto& m : receiver.heard.messages) steps += m.name == "Step";
    EXPECT_EQ(steps, sent);
    EXPECT_EQ(roomd.Counter("throttled") + spam(), 2000);
    // A burst of 60 and 60 a second get through, no more.
    EXPECT_GT(spam(), 0);
    // With 20 rounds and the last 0.2 s, elapsed is about 1.2 s, which allows 60 + 72 + 5 = 137
    // frames. The 5 is slack for timing, and the clock started before the first frame was sent.
    EXPECT_LE(spam(), 60 + 60 * elapsed + 5) << "over " << elapsed << " s";
}

TEST_F(RoomServiceTest, RandomAndTruncatedFramesNeverHurtTheService) {
    std::mt19937 random(7);
    {
        // The block ends with this peer's destructor, so the game further down meets a service
        // that has also lost a peer without a goodbye.
        RawPeer before(roomd.port());
        ASSERT_TRUE(before.connected());
        // Garbage before hello, then the truncations of every real request after it.
        for (int i = 0; i < 40; ++i) {
            std::vector<std::uint8_t> junk(1 + random() % 300);
            for (auto& b : junk) b = static_cast<std::uint8_t>(random());
            before.SendBytes(junk);
        }
        before.Send(Hello{kProtocolVersion, "v1.0"});
        const std::vector<ToService> real = {roomwire::CreateRoom{"Trunc", 2, true, true},
                                             SendMessage{Target::All, "Name", {RoomArgument::Text("x")}},
                                             CreateObject{0x10001, "PreSyncClient"}, ObjectState{0x10001, {1, 2, 3}}};
        for (const auto& m : real) {
            const auto frame = Encode(m);
            // Stops one byte short of the full frame, so no complete request is sent; a frame of
            // 10 bytes would give 9 prefixes, of 1 to 9 bytes.
            for (std::size_t n = 1; n < frame.size(); ++n)
                before.SendBytes(std::vector<std::uint8_t>(frame.begin(), frame.begin() + n));
        }
        before.Receive(0.3);
    }
    TestGame game;
    Connect(game);
    ASSERT_TRUE(game.client.CreateRoom("StillServing", {}));
    ASSERT_TRUE(PumpUntil({&game}, [&] { return game.client.inRoom(); }));
    roomd.Kill(SIGTERM);
    // The junk before hello is only 40 frames, so this passes only if cut-off requests were
    // counted as well.
    EXPECT_GT(roomd.Counter("malformed"), 40);
}

TEST_F(RoomServiceTest, AnotherVersionIsRefusedWithAReason) {
    TestGame old;
    // Connect is not used here because it insists on reaching the lobby.
    ASSERT_TRUE(old.client.ConnectUsingSettings(Local(roomd.port()), "v0.9"));
    ASSERT_TRUE(PumpUntil({&old}, [&] { return !old.heard.events.empty(); }));
    ASSERT_EQ(old.heard.events.size(), 1u);
    EXPECT_EQ(old.heard.events[0], "disconnected This service runs version v1.0 of the game; version v0.9 cannot join");
    EXPECT_FALSE(old.client.connected());
}

TEST(RoomServiceLimits, AFullServiceRefusesNewRoomsWithAReason) {
    RoomdProcess roomd({"--max-rooms", "2"});
    TestGame a, b, c;
    for (TestGame* g : {&a, &b, &c}) {
        ASSERT_TRUE(g->client.ConnectUsingSettings(Local(roomd.port()), "v1.0"));
        ASSERT_TRUE(PumpUntil({g}, [&] { return g->client.insideLobby(); }));
        ASSERT_TRUE(g->client.CreateRoom("", {}));
        // Waits for either outcome; the result is judged after the loop. Going through the games
        // one at a time lets the first two take the two places, so that c is the one refused.
        PumpUntil({g}, [&] {
            return g->client.inRoom() || g->heard.Saw("create-failed The service is full, no new room can be opened");
        });
    }
    EXPECT_TRUE(a.client.inRoom());
    EXPECT_TRUE(b.client.inRoom());
    EXPECT_FALSE(c.client.inRoom());
    EXPECT_TRUE(c.heard.Saw("create-failed The service is full, no new room can be opened"));
    EXPECT_TRUE(c.client.insideLobby());
}

TEST_F(RoomServiceTest, APeerThatVanishesIsReportedToTheOtherAsDisconnected) {
    TestGame guest;
    Connect(guest);
    // Held by pointer so that the peer can be destroyed, and thus fall silent, in the middle of
    // the test.
    auto vanishing = std::make_unique<RawPeer>(roomd.port());
    vanishing->Send(Hello{kProtocolVersion, "v1.0"});
    vanishing->Send(roomwire::CreateRoom{"Drop", 2, true, true});
    vanishing->Receive(0.2);
    ASSERT_TRUE(guest.client.JoinRoom("Drop"));
    ASSERT_TRUE(PumpUntil({&guest}, [&] { return guest.client.inRoom(); }));
    // Noted now, because masterActor changes once the guest takes over.
    const int masterActor = guest.client.masterActor();
    vanishing.reset();
    // No goodbye: the service notices after its idle timeout (1 s here).
    ASSERT_TRUE(PumpUntil({&guest}, [&] { return guest.heard.Saw("player-left " + std::to_string(masterActor)); }, 5));
    EXPECT_TRUE(guest.client.isMasterClient());
    EXPECT_NE(roomd.Log().find("dropped from room \"Drop\""), std::string::npos);
}

TEST_F(RoomServiceTest, AfterTheServiceRestartsTheGameIsNotConnectedAndConnectsAgain) {
    TestGame game;
    Connect(game);
    ASSERT_TRUE(game.client.CreateRoom("Before", {}));
    ASSERT_TRUE(PumpUntil({&game}, [&] { return game.client.inRoom(); }));
    // The new process must take over the old port, which the game connects to again below.
    const int port = roomd.port();
    roomd.Kill(SIGKILL);
    roomd.Start(port);
    // SIGKILL leaves the service no chance to say goodbye, so the game has to find out by itself
    // that its link is dead.
    ASSERT_TRUE(PumpUntil({&game}, [&] { return !game.client.connected(); }, 5));
    EXPECT_TRUE(game.heard.Saw("disconnected Connection to the room service lost"));
    EXPECT_FALSE(game.heard.Saw("left"));
    EXPECT_FALSE(game.client.inRoom());
    Connect(game);
    EXPECT_TRUE(game.client.CreateRoom("Before", {})) << "the restarted service knows no rooms";
    ASSERT_TRUE(PumpUntil({&game}, [&] { return game.client.inRoom(); }));
}

TEST(RoomRegions, TheGamePicksTheFastestRegionThatAnswersAndRemembersIt) {
    RoomdProcess near, far;
    MemoryKeyValueStore store;
    // Nothing listens on the first one's port once it is gone.
    int deadPort;
    {
        RoomdProcess gone;
        deadPort = gone.port();
    }
    // The far one answers a tenth of a second later each way; it is listed before the near one.
    UdpProxy farAway(far.port(), 100);
    TestGame game(&store);
    // The dead and the slow region come before the near one, so picking by list order, or waiting
    // on a region that does not answer, would fail the test.
    const std::vector<RoomRegion> regions = {
        {"dead", "127.0.0.1", deadPort}, {"far", "127.0.0.1", farAway.port()}, {"near", "127.0.0.1", near.port()}};
    ASSERT_TRUE(game.client.ConnectUsingSettings(regions, "v1.0"));
    ASSERT_TRUE(PumpUntil({&game}, [&] { return game.client.insideLobby(); }));
    EXPECT_EQ(game.client.regionName(), "near");
    EXPECT_EQ(store.GetString(RoomService::kRegionCacheKey), "near");

    // A remembered choice is used without measuring; none answering is reported.
    game.client.Disconnect();
    // Measuring would pick near again, so ending up in far shows that the stored name was used.
    store.SetString(RoomService::kRegionCacheKey, "far");
    ASSERT_TRUE(game.client.ConnectUsingSettings(regions, "v1.0"));
    ASSERT_TRUE(PumpUntil({&game}, [&] { return game.client.insideLobby(); }));
    EXPECT_EQ(game.client.regionName(), "far");
    game.client.Disconnect();
    // Without the stored name the regions are measured again; the events are cleared so that the
    // first one afterwards is the report being waited for.
    store.DeleteKey(RoomService::kRegionCacheKey);
    game.heard.events.clear();
    ASSERT_TRUE(game.client.ConnectUsingSettings({{"dead", "127.0.0.1", deadPort}, {"dead2", "127.0.0.1", deadPort}},
                                                 "v1.0"));
    ASSERT_TRUE(PumpUntil({&game}, [&] { return !game.heard.events.empty(); }));
    EXPECT_EQ(game.heard.events[0], "disconnected No region of the room service answers");
}

} // namespace
} // namespace zarnivo
