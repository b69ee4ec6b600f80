#include "engine/ui/Button.h"
#include "engine/ui/RoutineTarget.h"
#include "platform/FakeVideoRecorder.h"
#include "social/Recorder.h"
#include "text/AllLanguages.h"
#include "ui/MessagePauseGame.h"
#include "ui/MessageSaveMe.h"
#include "ui/MainScreenFixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace zarnivo::main_screen_test {
namespace {

// The shipped main scene with a scripted video service.
class RecorderTest : public PageMainGameTest {
protected:
    void SetUp() override {
        PageMainGameTest::SetUp();
        Platform::Current().video = &sdk;
    }
    void BuildReady(std::optional<bool> ready = true) {
        Build();
        if (ready) sdk.SendReady(*ready);
    }
    glm::vec4 IconColour() const { return page->imgRecordIcon->color; }
    static bool Interactable(const Ref<GameObject>& button) {
        return button && button->GetComponent<Button>()->interactable;
    }
    // Opens the pause dialog as the pause button does, and says whether its share-video
    // button takes presses.
    bool PauseDialogShares() {
        GameObject* box = page->mesPauseGame.get();
        box->SetActive(true);
        RoutineTarget::Call(box, "ShowMessageBox");
        auto* dialog = box->GetComponent<MessagePauseGame>();
        const bool shares = Interactable(dialog->butShareVideo);
        RoutineTarget::Call(box, "ButtonCloseClick");
        box->SetActive(false);
        return shares;
    }

    FakeVideoRecorder sdk;
};

enum class Press { record, stop };

// The record and stop buttons follow only what the recorder accepts, and the recorder
// accepts only what the service's own state allows.
TEST_F(RecorderTest, RecordAndStopButtonsFollowOnlyAcceptedRequests) {
    struct Case {
        const char* what;
        std::optional<bool> ready; // the service's readiness report, none before it came
        std::vector<Press> presses;
        int statusRecord;
        std::vector<std::string> calls;
        bool startColour; // the icon shows the recording colour
    };
    const Case cases[] = {
        {"before readiness nothing starts", std::nullopt, {Press::record}, 0, {}, false},
        {"a service that cannot record starts nothing", false, {Press::record}, 0, {}, false},
        {"record starts", true, {Press::record}, 1, {"start"}, true},
        {"record again pauses", true, {Press::record, Press::record}, 2, {"start", "pause"}, false},
        {"and once more resumes", true, {Press::record, Press::record, Press::record}, 1,
         {"start", "pause", "resume"}, true},
        {"stop ends a recording", true, {Press::record, Press::stop}, 0, {"start", "stop"}, false},
        {"stop ends a paused recording", true, {Press::record, Press::record, Press::stop}, 0,
         {"start", "pause", "stop"}, false},
        {"stop with nothing recorded is refused", true, {Press::stop}, 0, {}, false},
        {"stop twice asks the service once", true, {Press::record, Press::stop, Press::stop}, 0,
         {"start", "stop"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildReady(c.ready);
        sdk.calls.clear(); // the main screen's own reset asks for a stop, refused or not
        for (Press p : c.presses) p == Press::record ? page->ButtonRecord() : page->ButtonStopRecord();
        EXPECT_EQ(page->statusRecord, c.statusRecord);
        EXPECT_EQ(sdk.calls, c.calls);
        EXPECT_EQ(IconColour(), c.startColour ? page->colorRecordStart : page->colorRecordStop);
        TearDown();
        SetUp();
    }
}

TEST_F(RecorderTest, TheServiceStateIsTheTruthForPauseResumeAndStop) {
    BuildReady();
    page->ButtonRecord();
    ASSERT_EQ(page->statusRecord, 1);
    // The service stopped on its own; the screen still says recording.
    sdk.recording = false;
    page->ButtonRecord(); // would pause
    page->ButtonStopRecord();
    EXPECT_EQ(page->statusRecord, 1);
    EXPECT_EQ(sdk.Count("pause") + sdk.Count("stop"), 0);
    // Resume is refused while the service records unpaused.
    sdk.recording = true;
    EXPECT_FALSE(Recorder::Instance->ResumeRecord());
}

TEST_F(RecorderTest, ShareButtonsAreEnabledAfterARecordingUntilItsUploadFinishes) {
    BuildReady();
    EXPECT_FALSE(PauseDialogShares()) << "nothing recorded yet";
    EXPECT_FALSE(Interactable(page->butShareVideo));
    page->ButtonRecord();
    page->ButtonStopRecord();
    EXPECT_TRUE(PauseDialogShares()) << "a stopped recording can still be shared";

    // The main screen's share button shares it; the finished upload takes it away from the
    // next opening of a dialog and from the main screen at its next reset.
    page->ButtonUploadVideo(page->butShareVideo.get());
    EXPECT_EQ(sdk.Count("share"), 1);
    EXPECT_TRUE(PauseDialogShares()) << "the upload has not finished";
    sdk.SendUploaded(7);
    EXPECT_FALSE(Recorder::Instance->isAvailableVideo);
    EXPECT_FALSE(PauseDialogShares());
    page->ResetGame();
    EXPECT_FALSE(Interactable(page->butShareVideo));

    // Without a video to share, a press greys the pressed button out and asks nothing.
    page->butShareVideo->GetComponent<Button>()->interactable = true;
    page->ButtonUploadVideo(page->butShareVideo.get());
    EXPECT_FALSE(Interactable(page->butShareVideo));
    EXPECT_EQ(sdk.Count("share"), 1);
}

TEST_F(RecorderTest, ASaveMeOfferAndTheMenuShowTheShareButtonFromTheRecorder) {
    BuildReady();
    page->ButtonRecord();
    page->ResetGame(); // back on the menu: the recording stops and stays shareable
    EXPECT_EQ(sdk.calls.back(), "stop");
    EXPECT_TRUE(Interactable(page->butShareVideo));
    GameObject* saveMe = page->mesSaveMeBox.get();
    saveMe->SetActive(true);
    RoutineTarget::Call(saveMe, "StartShowMessage");
    EXPECT_TRUE(Interactable(saveMe->GetComponent<MessageSaveMe>()->butShareVideo));
}

TEST_F(RecorderTest, ShareWhileRecordingAttachesTitleAndScoreAndLeavesTheButtonStopped) {
    BuildReady();
    Modules.indexLanguage = 1;
    page->ButtonRecord();
    Modules.totalScore = 4321;
    page->ButtonUploadVideo(page->butShareVideo.get());
    EXPECT_EQ(sdk.Count("stop"), 0) << "the recorder does not stop it first";
    EXPECT_EQ(sdk.calls.back(), "share");
    EXPECT_EQ(std::get<std::string>(sdk.metadata.at("name")), AllLanguages::Text(AllLanguages::notifiTitle, 1));
    EXPECT_DOUBLE_EQ(std::get<double>(sdk.metadata.at("score")), 4321.0);
    EXPECT_EQ(page->statusRecord, 0);
    EXPECT_EQ(IconColour(), page->colorRecordStop);
    // The service still records; the next press asks it for a new start, not a pause.
    page->ButtonRecord();
    EXPECT_EQ(sdk.calls.back(), "start");
}

TEST_F(RecorderTest, ARecordingTheServiceHadToEndPutsTheButtonBackToStopped) {
    BuildReady();
    page->ButtonRecord();
    sdk.SendFailed("the disk is full");
    EXPECT_EQ(page->statusRecord, 0);
    EXPECT_EQ(IconColour(), page->colorRecordStop);
    page->ButtonRecord();
    EXPECT_EQ(sdk.calls.back(), "start") << "a new recording, not a pause of the lost one";
}

TEST_F(RecorderTest, ACrashHandsOverToSaveMeWithTheRecordingStopped) {
    BuildReady();
    page->ButtonRecord();
    StartRun();
    ASSERT_TRUE(sdk.recording);
    Hero()->links.buttonStopRecord();
    EXPECT_FALSE(sdk.recording);
    EXPECT_EQ(page->statusRecord, 0);
}

TEST_F(RecorderTest, ThumbnailsGoToAnImageAndAnythingElseCountsAsNone) {
    BuildReady();
    Recorder* recorder = Recorder::Instance.get();
    Image* icon = page->imgRecordIcon.get();
    recorder->SetThumbnail(&icon->gameObject());
    EXPECT_TRUE(recorder->TakeThumbnail());
    ASSERT_NE(icon->picture, nullptr);
    recorder->SetThumbnail(page->containUIMenu.get()); // no image of its own
    EXPECT_FALSE(sdk.thumbnailTarget);
    EXPECT_TRUE(recorder->PlayRecord());
    EXPECT_EQ(sdk.calls.back(), "play");
    sdk.SendReady(false);
    EXPECT_FALSE(recorder->TakeThumbnail());
    EXPECT_FALSE(recorder->PlayRecord());
}

} // namespace
} // namespace zarnivo::main_screen_test
