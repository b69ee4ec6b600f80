#include "engine/ui/RectTransform.h"
#include "platform/FakeHttpClient.h"
#include "race/RaceFixture.h"

namespace zarnivo::race_test {
namespace {

// This game hosts a race against the bare guest, on a score service that never answers.
class RacePanelTest : public RaceTest {
protected:
    void SetUp() override {
        // The main screen asks for the opponents of the coming run as soon as it is built.
        http.clock = [this] { return scene_ ? scene_->time().unscaledTime : 0.0; };
        for (const char* script : {"PostScoreVK.php", "GetScoreVK.php", "GetScoreCountryVK.php",
                                   "GetDataMultiplayerVK.php"})
            http.Answer(script, FakeHttpReply::Never());
        Platform::Current().http = &http;
        RaceTest::SetUp();
    }
    void TearDown() override {
        RaceTest::TearDown();
        Platform::Current().http = nullptr;
    }
    void StepWithHttp(int frames) {
        for (int i = 0; i < frames; ++i) {
            http.Poll();
            Step(1);
        }
    }
    // Plays the race's start until the run is on.
    void RunRace() {
        ConnectGame();
        ASSERT_TRUE(game->CreateRoom("Den", {}));
        StepWithHttp(2);
        Peer& guest = NewPeer();
        ASSERT_TRUE(guest.client->JoinRoom("Den"));
        StepWithHttp(2);
        manager->StartGame();
        StepWithHttp(2);
        guest.client->SendRoomMessage("SendSyncClient", RoomTarget::MasterClient, {});
        StepWithHttp(2);
        ASSERT_TRUE(Modules.startViewOnline);
    }

    FakeHttpClient http;
};

TEST_F(RacePanelTest, TheRacePanelIsUpAtTheStartOfTheRunWithoutTheScoreService) {
    RunRace();
    ASSERT_FALSE(http.sent.empty()); // the run did ask the score service for its opponents
    // The camera's play move and the hero's intro come first; then the run is on.
    for (int i = 0; i < 500 && Modules.statusGame != StatusGame::play; ++i) StepWithHttp(1);
    ASSERT_EQ(Modules.statusGame, StatusGame::play);
    for (float t = 0.0f; t < 1.0f && !Modules.panelViewEnemy->activeInHierarchy(); t += main_screen_test::kFrame)
        StepWithHttp(1);
    ASSERT_TRUE(Modules.panelViewEnemy->activeInHierarchy()) << "not up in the run's first second";
    EXPECT_FALSE(Modules.panelHighScoreNow->activeInHierarchy());
    // The caption fills in later without taking the live view down or resetting it.
    Effect()->imageLoading->SetActive(false);
    for (int i = 0; i < 400; ++i) {
        StepWithHttp(1);
        ASSERT_TRUE(Modules.panelViewEnemy->activeInHierarchy()) << "frame " << i;
    }
    EXPECT_FALSE(Effect()->imageLoading->activeSelf());
    EXPECT_TRUE(Modules.fbHighScore.empty()); // nothing ever answered
}

TEST_F(RacePanelTest, ThePauseButtonKeepsClearOfTheRacePanel) {
    for (const glm::vec2 screen : {glm::vec2(720, 1280), glm::vec2(1280, 720)}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        Input::SetScreenSize(screen);
        Step(2);
        Modules.panelViewEnemy->SetActive(true);
        Step(1);
        const UiRect pause = page->buttonPause->gameObject().GetComponent<RectTransform>()->rect();
        const UiRect panel = Modules.panelViewEnemy->GetComponent<RectTransform>()->rect();
        ASSERT_GT(pause.size().x, 0.0f);
        ASSERT_GT(panel.size().x, 0.0f);
        const bool apart = pause.max.x <= panel.min.x || panel.max.x <= pause.min.x ||
                           pause.max.y <= panel.min.y || panel.max.y <= pause.min.y;
        EXPECT_TRUE(apart) << "pause [" << pause.min.x << "," << pause.min.y << " .. " << pause.max.x << ","
                           << pause.max.y << "] panel [" << panel.min.x << "," << panel.min.y << " .. "
                           << panel.max.x << "," << panel.max.y << "]";
    }
}

} // namespace
} // namespace zarnivo::race_test
