/*
 * Plays hosted races to an end, by the opponent leaving, by this game leaving or by a lost link,
 * and checks the tallies, the effect text and the result dialog. Racing brings the game to a
 * running race and returns the guest, through whose client a test then acts as the opponent. The
 * clients share one hub, and what one sends is looked for at the other only after Step has polled
 * them.
 */
#include "race/RaceFixture.h"

namespace zarnivo::race_test {
namespace {

// This game hosts the race; the bare guest plays its side of the start by hand.
class RaceEndTest : public RaceTest {
protected:
    Peer& Racing() {
        ConnectGame();
        // The checks in this helper are EXPECT because gtest's ASSERT macros return without a
        // value, and this method has to return a Peer.
        EXPECT_TRUE(game->CreateRoom("Den", {}));
        Step(2);
        Peer& guest = NewPeer();
        EXPECT_TRUE(guest.client->JoinRoom("Den"));
        Step(2);
        manager->StartGame();
        Step(2);
        // The start is a handshake: StartGame sends SendSyncServer to the guest, the guest answers
        // the master with SendSyncClient, and after that SendStartGame goes out and
        // startViewOnline is set.
        EXPECT_TRUE(guest.heard.Saw("message SendSyncServer"));
        EXPECT_EQ(guest.heard.objects.size(), 1u);
        EXPECT_EQ(guest.heard.objects[0].templateName, "PreSyncServer");
        guest.client->SendRoomMessage("SendSyncClient", RoomTarget::MasterClient, {});
        Step(2);
        EXPECT_TRUE(guest.heard.Saw("message SendStartGame"));
        EXPECT_TRUE(Modules.startViewOnline);
        // The bound turns a run that never begins into a failed check instead of an endless loop.
        for (int i = 0; i < 500 && Modules.statusGame != StatusGame::play; ++i) Step(1);
        EXPECT_EQ(Modules.statusGame, StatusGame::play);
        // The run screen puts up the race panel as the run begins.
        for (int i = 0; i < 1000 && !Modules.panelViewEnemy->activeInHierarchy(); ++i) Step(1);
        return guest;
    }
};

TEST_F(RaceEndTest, TheOpponentLeavingWinsOnceAndTheThirdWinPaysItsBonus) {
    // Two wins stored beforehand make this one the third, so totalWin goes to 3, bonusWin from 0
    // to 1, and the title names three wins.
    Modules.totalWin = 2;
    Modules.bonusWin = 0;
    const int coins = Modules.totalCoin;
    Peer& guest = Racing();
    EXPECT_TRUE(Modules.panelViewEnemy->activeInHierarchy());
    EXPECT_FALSE(game->room()->isOpen);
    guest.client->LeaveRoom();
    Step(3);
    EXPECT_EQ(Effect()->textMessage->text, "YOU\nWIN");
    EXPECT_EQ(Modules.winNow, 1);
    EXPECT_EQ(Modules.loseNow, 0);
    EXPECT_EQ(Modules.totalWin, 3);
    EXPECT_EQ(Modules.bonusWin, 1);
    EXPECT_EQ(Effect()->stringTitle, "WIN 3 TIMES");
    EXPECT_FALSE(game->inRoom());
    // The bonus of 1000 coins and the dialog are read after this wait. The tallies are read again
    // to show that closing the race counted no second result.
    StepSeconds(2.5f);
    EXPECT_EQ(Modules.totalCoin, coins + 1000);
    EXPECT_TRUE(Modules.resultOnlineBox->activeSelf());
    EXPECT_FALSE(Modules.startViewOnline);
    EXPECT_EQ(Modules.winNow, 1);
    EXPECT_EQ(Modules.loseNow, 0);
}

TEST_F(RaceEndTest, AWinBeforeTheRunScreenPutsUpTheRacePanelStaysTheRacesOnlyResult) {
    // Racing cannot be used here, because it waits for the race panel and this test needs the
    // opponent gone before that.
    ConnectGame();
    ASSERT_TRUE(game->CreateRoom("Den", {}));
    Step(2);
    Peer& guest = NewPeer();
    ASSERT_TRUE(guest.client->JoinRoom("Den"));
    Step(2);
    manager->StartGame();
    Step(2);
    guest.client->SendRoomMessage("SendSyncClient", RoomTarget::MasterClient, {});
    Step(2);
    ASSERT_TRUE(Modules.startViewOnline);
    // The opponent goes at once, while the run screen still waits for its best scores.
    guest.client->LeaveRoom();
    Step(3);
    EXPECT_EQ(Modules.winNow, 1);
    // Running on past the panel's arrival gives the run screen its chance to count a second
    // result, which must not happen.
    for (int i = 0; i < 1000 && !Modules.panelViewEnemy->activeInHierarchy(); ++i) Step(1);
    StepSeconds(3.0f);
    // A crash afterwards is an ordinary one: the race is over.
    manager->CancelRoom();
    Step(3);
    EXPECT_EQ(Modules.winNow, 1);
    EXPECT_EQ(Modules.loseNow, 0);
    EXPECT_TRUE(Modules.resultOnlineBox->activeSelf());
    EXPECT_FALSE(Modules.startViewOnline);
}

TEST_F(RaceEndTest, LeavingTheRaceLosesAndTheLateLeaveOfTheOpponentChangesNothing) {
    Peer& guest = Racing();
    manager->CancelRoom(); // what a crash in a race does
    Step(3);
    EXPECT_EQ(Effect()->textMessage->text, "YOU\nLOSE");
    EXPECT_EQ(Modules.loseNow, 1);
    // A leaving opponent normally means a win, but the race was already lost, so winNow has to
    // stay 0.
    guest.client->LeaveRoom();
    Step(3);
    EXPECT_EQ(Modules.winNow, 0);
    EXPECT_EQ(Modules.loseNow, 1);
    StepSeconds(2.5f);
    EXPECT_TRUE(Modules.resultOnlineBox->activeSelf());
}

TEST_F(RaceEndTest, ALostLinkCountsAsAbandonedAndStillEndsOnTheResultDialog) {
    Racing();
    hub.DropLink(*game);
    // The client learns of the drop through polling, so frames run until it reports itself
    // disconnected.
    for (int i = 0; i < 1000 && game->connected(); ++i) Step(1);
    ASSERT_FALSE(game->connected());
    EXPECT_EQ(Modules.failNow, 1);
    StepSeconds(2.5f);
    EXPECT_TRUE(Modules.resultOnlineBox->activeSelf());
    EXPECT_FALSE(Modules.startViewOnline);
}

TEST_F(RaceEndTest, AStartMessageFromTheGuestIsIgnored) {
    ConnectGame();
    ASSERT_TRUE(game->CreateRoom("Den", {}));
    Step(2);
    Peer& guest = NewPeer();
    ASSERT_TRUE(guest.client->JoinRoom("Den"));
    Step(2);
    // The game is the master here, and no handshake came before this message, so it must not set
    // startViewOnline.
    guest.client->SendRoomMessage("SendStartGame", RoomTarget::All, {});
    Step(3);
    EXPECT_FALSE(Modules.startViewOnline);
}

} // namespace
} // namespace zarnivo::race_test
