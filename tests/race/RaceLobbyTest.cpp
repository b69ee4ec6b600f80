/*
 * Drives the lobby, room, find-opponents and ranking dialogs through their handlers and input
 * fields, against an in-process room hub and, for the ranking, scripted HTTP replies. A test opens
 * a dialog by activating its box and then calling CallStart, steps frames so that room events
 * arrive, and compares what the dialog shows with what the clients heard. Bare peers stand in for
 * other players and answer nothing by themselves, so a test sends their side of the protocol by
 * hand. Names, tallies and language live in the shared Modules record.
 */
#include "platform/FakeHttpClient.h"
#include "race/ButtonRoom.h"
#include "race/MessageNetwork.h"
#include "race/MessageRoom.h"
#include "race/RaceFixture.h"
#include "text/AllLanguages.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace zarnivo::race_test {
namespace {

class RaceLobbyTest : public RaceTest {
protected:
    MessageNetwork* Lobby() const { return page->networkBox->GetComponent<MessageNetwork>(); }
    void OpenLobby() {
        page->networkBox->SetActive(true);
        Lobby()->CallStart();
        // Connected after the first refresh; the list comes with the next one.
        StepSeconds(3.1f);
    }
    Text* Placeholder(InputField* input) const { return input->gameObject().Find("Placeholder")->GetComponent<Text>(); }
    // Filters by name because the same parent also holds a hidden child called Item; with ten
    // rooms, counting all children would give at least eleven.
    std::vector<GameObject*> Rows() const {
        std::vector<GameObject*> rows;
        for (GameObject* row : Lobby()->contentListRoom->children())
            if (row->name == "Room") rows.push_back(row);
        return rows;
    }
    // The named part must exist and carry a Text, since neither lookup is checked. It serves room
    // rows and ranking rows alike.
    static std::string RowText(GameObject* row, const char* part) { return row->Find(part)->GetComponent<Text>()->text; }
    // This game the master of a room, with a bare guest that said its name.
    Peer& GameHostsGuest() {
        ConnectGame();
        EXPECT_TRUE(game->CreateRoom("Den", {}));
        Step(2);
        Peer& guest = NewPeer();
        EXPECT_TRUE(guest.client->JoinRoom("Den"));
        Step(2);
        // On this message the master adds the name to listNamePlayer and sends back the whole
        // list, here "Play1;Play2".
        guest.client->SendRoomMessage("AskJoinRoom", RoomTarget::MasterClient, {RoomArgument::Text("Play2")});
        Step(2);
        return guest;
    }
};

// Every caption of the lobby and of the find-opponents dialog, found by its place in the
// dialog, reads in the player's language.
TEST_F(RaceLobbyTest, TheLobbyAndFindDialogCaptionsAreInThePlayersLanguage) {
    using L = AllLanguages;
    // A step that is not found keeps the pointer null to the end of the path, so a moved caption
    // fails its own comparison with "<missing>" instead of crashing the test.
    const auto textAt = [](GameObject* box, std::initializer_list<const char*> path) {
        GameObject* object = box;
        for (const char* name : path) object = object ? object->Find(name) : nullptr;
        return object ? object->GetComponent<Text>()->text : std::string("<missing>");
    };
    // The language is part of the shared state, so it is put back after the loop.
    const int before = Modules.indexLanguage;
    for (int language : {1, 6, 7}) {
        // Set before the dialogs open, so that their CallStart already runs in this language.
        Modules.indexLanguage = language;
        OpenLobby();
        OpenFind();
        GameObject* lobby = page->networkBox.get();
        GameObject* room = page->roomBox.get();
        room->SetActive(true);
        room->GetComponent<MessageRoom>()->CallStart();
        const std::vector<std::pair<std::string, const TextList*>> captions = {
            {textAt(lobby, {"Panel", "TextTitle"}), &L::menuOnline},
            {textAt(lobby, {"Panel", "ButtonNetwork", "Text"}), &L::menuRooms},
            {textAt(lobby, {"Panel", "ButtonRanking", "Text"}), &L::menuRanking},
            {textAt(lobby, {"Panel", "PanelNetwork", "InputNamePlay", "Placeholder"}), &L::menuYourName},
            {textAt(lobby, {"Panel", "PanelNetwork", "InputNameRoom", "Placeholder"}), &L::menuRoomName},
            {textAt(lobby, {"Panel", "PanelNetwork", "ButtonCreateRoom", "Text"}), &L::menuCreate},
            {textAt(lobby, {"Panel", "PanelNetwork", "ButtonJoinRandom", "Text"}), &L::menuRandom},
            {textAt(FindBox(), {"Panel", "TextTitle"}), &L::menuFindOpponents},
            {textAt(FindBox(), {"Panel", "ButtonLobby", "Text"}), &L::menuRooms},
            {textAt(room, {"Panel", "ButtonKick", "Text"}), &L::menuKick},
            {textAt(room, {"Panel", "ButtonStart", "Text"}), &L::menuStart},
        };
        // Each text list is indexed by the language number. A failure names the caption by its
        // position in the list above, counted from 0.
        for (std::size_t i = 0; i < captions.size(); ++i)
            EXPECT_EQ(captions[i].first, (*captions[i].second)[language])
                << "caption " << i << " in " << language;
        // Closing everything makes the next pass open the dialogs again, so a caption filled in
        // only the first time would still show the old language and fail.
        Find()->ButtonCloseBox();
        Lobby()->ButtonCloseBox();
        room->SetActive(false);
        Step(2);
    }
    Modules.indexLanguage = before;
}

TEST_F(RaceLobbyTest, TwelveOpenRoomsListTenRowsOfNameAndMembers) {
    // Twelve rooms are two more than the list shows. Each host gets a client of its own, which
    // stays in its room while the next one opens.
    for (int i = 1; i <= 12; ++i) {
        Peer& host = NewPeer();
        ASSERT_TRUE(host.client->CreateRoom("R" + std::to_string(i), {}));
        Step(2);
    }
    OpenLobby();
    const std::vector<GameObject*> rows = Rows();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(RowText(rows[0], "Name"), "R1");
    EXPECT_EQ(RowText(rows[0], "Member"), "1/2");
    // Index 9 is the last row and belongs to R10, so the rooms appear in the order of their
    // creation and R11 and R12 are the ones left out.
    EXPECT_EQ(rows[9]->GetComponent<ButtonRoom>()->nameRoom, "R10");
    EXPECT_FALSE(Lobby()->contentListRoom->Find("Item")->activeSelf());
    EXPECT_TRUE(Lobby()->contentFullA->activeSelf());
    EXPECT_FALSE(Lobby()->loadingTextA->activeSelf());
    // A row's tap joins its room.
    rows[3]->GetComponent<ButtonRoom>()->ClickButton();
    Step(3);
    ASSERT_TRUE(game->inRoom());
    EXPECT_EQ(game->room()->name, "R4");
}

TEST_F(RaceLobbyTest, ANameOfSpacesIsRefusedForOneSecondAndNothingIsSent) {
    OpenLobby();
    // The input shows the saved name, not its placeholder.
    EXPECT_EQ(Lobby()->inputNamePlay->textComponent->text, "Play1");
    EXPECT_FALSE(Placeholder(Lobby()->inputNamePlay.get())->gameObject().activeSelf());
    Lobby()->inputNamePlay->text = "   ";
    // Taken before the press, because the refusal recolours this same placeholder and the test
    // needs the first colour to compare with afterwards.
    const glm::vec4 origin = Placeholder(Lobby()->inputNamePlay.get())->color;
    Lobby()->ButtonJoinRandom();
    Step(2);
    EXPECT_EQ(Placeholder(Lobby()->inputNamePlay.get())->color, Lobby()->colorRefused);
    EXPECT_TRUE(Placeholder(Lobby()->inputNamePlay.get())->gameObject().activeSelf()) << "the red shows";
    // With no room open, a random join that was really sent would report this failure. Its absence
    // shows that the name was refused before any request, and the valid name below does produce
    // it.
    EXPECT_FALSE(gameHeard.Saw("random-failed No open room"));
    EXPECT_EQ(Modules.namePlayOnline, "Play1");
    // Two frames of the refusal have already passed, so one more second reaches beyond its end.
    StepSeconds(1.0f);
    EXPECT_EQ(Placeholder(Lobby()->inputNamePlay.get())->color, origin);
    // A name with spaces around it is saved trimmed.
    Lobby()->inputNamePlay->text = "  Kim ";
    Lobby()->ButtonJoinRandom();
    Step(2);
    EXPECT_EQ(Modules.namePlayOnline, "Kim");
    EXPECT_TRUE(gameHeard.Saw("random-failed No open room"));
}

TEST_F(RaceLobbyTest, CreatingARoomUnderATakenNameShowsItsMessageForOneSecond) {
    Peer& host = NewPeer();
    ASSERT_TRUE(host.client->CreateRoom("Room7", {}));
    Step(2);
    OpenLobby();
    // The player name field already holds the saved "Play1", so the name check passes and only the
    // taken room name can stop the creation.
    Lobby()->inputNameRoom->text = "Room7";
    Lobby()->ButtonCreateRoom();
    Step(1);
    EXPECT_TRUE(Lobby()->quickMessageBox->activeSelf());
    EXPECT_EQ(Lobby()->textContentMessage->text, "Room name already exists, please enter another name!");
    EXPECT_FALSE(game->inRoom());
    // The message needs no tap to go away; it has to close by itself within this second.
    StepSeconds(1.0f);
    EXPECT_FALSE(Lobby()->quickMessageBox->activeSelf());
}

TEST_F(RaceLobbyTest, TheMasterSeesTheGuestAndKickingSendsItsNameSoOnlyItLeaves) {
    Peer& guest = GameHostsGuest();
    EXPECT_EQ(Modules.listNamePlayer, (std::vector<std::string>{"Play1", "Play2"}));
    EXPECT_TRUE(guest.heard.Saw("message SendJoinRoom Play1;Play2"));
    auto* dialog = page->roomBox->GetComponent<MessageRoom>();
    page->roomBox->SetActive(true);
    dialog->CallStart();
    Step(1);
    EXPECT_EQ(dialog->nameCompetitor->text, "Play2");
    // The title is the room's name followed by its members over its seats, so the master and one
    // guest in a room for two read "Den (2/2)".
    EXPECT_EQ(dialog->textTitleMessage->text, "Den (2/2)");
    EXPECT_TRUE(dialog->butKick->interactable);
    EXPECT_TRUE(dialog->butStart->interactable);
    // A kick is a room message carrying a player's name, and leaving is up to the player who bears
    // it. The bare guest only records the message.
    dialog->ButtonKick();
    Step(2);
    EXPECT_TRUE(guest.heard.Saw("message SendKickPlayer Play2"));
    EXPECT_TRUE(game->inRoom());
}

TEST_F(RaceLobbyTest, AGuestLeavesOnlyWhenTheKickNamesItAndItsStartDoesNothing) {
    Peer& host = NewPeer();
    ASSERT_TRUE(host.client->CreateRoom("Den", {}));
    Step(2);
    ConnectGame();
    ASSERT_TRUE(game->JoinRoom("Den"));
    Step(2);
    EXPECT_TRUE(host.heard.Saw("message AskJoinRoom Play1"));
    // The bare host does not answer AskJoinRoom, so the test sends the list a master would: names
    // joined by semicolons, the master's first. From "Host;Play1" the dialog has to pick the name
    // that is not its own.
    host.client->SendRoomMessage("SendJoinRoom", RoomTarget::Others, {RoomArgument::Text("Host;Play1")});
    Step(2);
    auto* dialog = page->roomBox->GetComponent<MessageRoom>();
    page->roomBox->SetActive(true);
    dialog->CallStart();
    Step(1);
    EXPECT_EQ(dialog->nameCompetitor->text, "Host");
    EXPECT_FALSE(dialog->butStart->interactable);
    // Calling the handler directly goes past the disabled button, so its own check is tested: no
    // sync message, no spawned object and no race.
    dialog->ButtonStart();
    Step(3);
    EXPECT_EQ(host.heard.Count("message SendSyncServer"), 0);
    EXPECT_TRUE(host.heard.objects.empty());
    EXPECT_FALSE(Modules.startViewOnline);

    // The guest compares the name in the kick with its own. "Someone" leaves it in the room, while
    // "Play1" makes it leave and empties listNamePlayer.
    host.client->SendRoomMessage("SendKickPlayer", RoomTarget::Others, {RoomArgument::Text("Someone")});
    Step(2);
    EXPECT_TRUE(game->inRoom());
    host.client->SendRoomMessage("SendKickPlayer", RoomTarget::Others, {RoomArgument::Text("Play1")});
    Step(3);
    EXPECT_FALSE(game->inRoom());
    EXPECT_TRUE(Modules.listNamePlayer.empty());
}

TEST_F(RaceLobbyTest, ClosingTheFindDialogJustBeforeTheRoomIsConfirmedLeavesItAtOnce) {
    OpenFind();
    // Connected, then the random join fails and the dialog asks for a room of its own.
    for (int i = 0; i < 200 && !gameHeard.Saw("random-failed No open room"); ++i) Step(1);
    ASSERT_TRUE(gameHeard.Saw("random-failed No open room"));
    // Pins the moment the test is about: the dialog has asked for its own room, but the room is
    // not yet confirmed.
    ASSERT_FALSE(game->inRoom());
    // There is no room to leave at this point, so the dialog must remember that it was closed and
    // leave once the creation is confirmed.
    Find()->ButtonCloseBox();
    Step(4);
    EXPECT_TRUE(gameHeard.Saw("created"));
    EXPECT_TRUE(gameHeard.Saw("left"));
    EXPECT_FALSE(game->inRoom());
    // A second client's empty list shows that the room is gone from the hub, not merely left by
    // this game.
    Peer& other = NewPeer();
    EXPECT_TRUE(other.client->GetRoomList().empty());
}

TEST_F(RaceLobbyTest, MatchedWithoutAPictureSendsNullAvatarAndCountsDownFromThree) {
    // With a host already waiting in an open room, the dialog's random join succeeds instead of
    // falling back to a room of its own.
    Peer& host = NewPeer();
    ASSERT_TRUE(host.client->CreateRoom("", {}));
    Step(2);
    OpenFind();
    // The loop stops on the step in which the host hears the message, so the countdown is still at
    // its first number, 3; one second later it reads 2.
    for (int i = 0; i < 200 && !host.heard.Saw("message SendNullAvatar"); ++i) Step(1);
    EXPECT_TRUE(host.heard.Saw("message SendNullAvatar"));
    EXPECT_EQ(host.heard.Count("message SendSyncAvatar"), 0);
    EXPECT_TRUE(Find()->numLoading->gameObject().activeSelf());
    EXPECT_EQ(Find()->numLoading->text, "3");
    EXPECT_FALSE(Find()->iconLoading->activeSelf());
    StepSeconds(1.0f);
    EXPECT_EQ(Find()->numLoading->text, "2");
    // The host's null avatar leaves the default picture.
    host.client->SendRoomMessage("SendNullAvatar", RoomTarget::Others, {});
    Step(2);
    EXPECT_EQ(Find()->enemyAvatar->sprite, "avatar-none");
}

TEST_F(RaceLobbyTest, AServiceRestartedMidLobbyShowsNotConnectedAndRecoversOnItsOwn) {
    Peer& host = NewPeer();
    ASSERT_TRUE(host.client->CreateRoom("Den", {}));
    Step(2);
    OpenLobby();
    ASSERT_EQ(Rows().size(), 1u);
    hub.SetServiceUp(false);
    for (int i = 0; i < 1000 && game->connected(); ++i) Step(1);
    ASSERT_FALSE(game->connected());
    // The lobby reacts to the lost connection on its own refresh, so the loading text is looked
    // for after another such wait.
    StepSeconds(3.1f);
    EXPECT_TRUE(Lobby()->loadingTextA->activeSelf());
    EXPECT_FALSE(Lobby()->contentFullA->activeSelf());
    hub.SetServiceUp(true);
    // The restarted service knows no one: a new host opens a room there.
    Peer& again = NewPeer();
    // NewPeer has already connected and stepped, so this host is in the lobby before its room is
    // created.
    ASSERT_TRUE(again.client->insideLobby());
    ASSERT_TRUE(again.client->CreateRoom("Back", {}));
    // No button is pressed here: the lobby has to reconnect by itself and then fetch the list,
    // hence a longer wait than at opening. The single row must be "Back", with nothing left of
    // "Den".
    StepSeconds(6.5f);
    EXPECT_TRUE(game->insideLobby());
    EXPECT_TRUE(Lobby()->contentFullA->activeSelf());
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(RowText(Rows()[0], "Name"), "Back");
}

TEST_F(RaceLobbyTest, TheRankingTabPostsTheRaceTalliesFirstThenShowsTheRacesBoard) {
    FakeHttpClient http;
    Platform::Current().http = &http;
    // Reply delays are measured on the scene's clock, so the 1.5 seconds pass with stepped frames
    // and not with real time.
    http.clock = [this] { return scene_->time().unscaledTime; };
    FakeHttpReply slowDone;
    slowDone.body = "Done";
    slowDone.delaySeconds = 1.5;
    // The second time round the post is stored at once and the board does not come.
    http.Answer("PostScoreVK.php", slowDone);
    // Replies for one script are used in the order they are added: the first post gets the slow
    // reply and the second this one. The board likewise gives two rows first and "null" later.
    http.Answer("PostScoreVK.php", "Done");
    http.Answer("GetDataMultiplayerVK.php", "Ann;Null;7\nBob;Null;4");
    http.Answer("GetDataMultiplayerVK.php", "null");
    // Polls before each step, so that a reply due in a frame is delivered before the dialogs run
    // that frame.
    const auto runHttp = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / main_screen_test::kFrame)); ++i) {
            http.Poll();
            Step(1);
        }
    };
    Modules.winNow = 2;
    Modules.loseNow = 1;
    Modules.failNow = 1;
    OpenLobby();
    Lobby()->ButtonRanking();
    EXPECT_TRUE(Lobby()->panelRanking->activeSelf());
    EXPECT_FALSE(Lobby()->panelNetwork->activeSelf());
    EXPECT_TRUE(Lobby()->loadingTextB->activeSelf());
    // No frame has run since the press, so the post goes out from within ButtonRanking itself.
    ASSERT_EQ(http.sent.size(), 1u);
    const auto field = [](const HttpForm& form, const std::string& name) {
        for (const auto& [key, value] : form)
            if (key == name) return value;
        return std::string("<none>");
    };
    EXPECT_EQ(field(http.sent[0].form, "win"), "2");
    EXPECT_EQ(field(http.sent[0].form, "lose"), "1");
    EXPECT_EQ(field(http.sent[0].form, "fail"), "1");
    // The board is asked for only once the post is stored.
    runHttp(1.0f);
    // After 1.0 second the reply, delayed by 1.5, is still pending, so the post stands alone. The
    // next stretch brings the total to 2.5 seconds, by which time the post is answered and the
    // board fetched.
    EXPECT_EQ(http.sent.size(), 1u);
    EXPECT_TRUE(Lobby()->loadingTextB->activeSelf());
    runHttp(1.5f);
    ASSERT_EQ(http.sent.size(), 2u);
    EXPECT_NE(http.sent[1].url.find("GetDataMultiplayerVK.php"), std::string::npos);
    // The tallies, 2 + 1 + 1 when posted, are cleared once the post has been stored, so that they
    // are not sent twice.
    EXPECT_EQ(Modules.winNow + Modules.loseNow + Modules.failNow, 0);
    EXPECT_FALSE(Lobby()->loadingTextB->activeSelf());
    EXPECT_TRUE(Lobby()->contentFullB->activeSelf());
    GameObject* list = Lobby()->panelTopMultiPlayer.get();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->parent(), Lobby()->contentFullB.get());
    std::vector<GameObject*> rows = list->Find("Content")->children();
    ASSERT_EQ(rows.size(), 2u);
    // A line of the reply is split at semicolons, with the name first and the score third. The
    // index shown counts from 1, so Bob in rows[1] has score 4 and index 2.
    EXPECT_EQ(RowText(rows[0], "Name"), "Ann");
    EXPECT_EQ(RowText(rows[1], "Score"), "4");
    EXPECT_EQ(RowText(rows[1], "Index"), "2");

    // A fetch that fails later keeps the board already shown.
    Lobby()->ButtonRanking();
    runHttp(1.0f);
    // The second visit adds a post and a board request to the earlier two. The unchanged list
    // pointer then shows that the old board was kept and not rebuilt.
    EXPECT_EQ(http.sent.size(), 4u);
    EXPECT_EQ(Lobby()->panelTopMultiPlayer.get(), list);
    EXPECT_TRUE(Lobby()->loadingTextB->activeSelf()) << "the tab waits again for its list";
    Platform::Current().http = nullptr;
}

} // namespace
} // namespace zarnivo::race_test
