// The daily goals: progress in a run, rewards, and the dialogs that fetch, offer, take on
// and drop them.

#include "core/SaveFixture.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/GoalController.h"
#include "platform/FakeHttpClient.h"
#include "text/AllLanguages.h"

namespace zarnivo {
namespace {

// Holds the scene and scripted client behind the goal dialogs. Goals live in the global Modules as
// semicolon-separated records: one being offered (New), one active (Use) and the last one done
// (Old).
class GoalTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        // A mission record picks its item by position in this list, so with two entries 0 and 1
        // are valid and 7 is refused.
        Modules.listMissions = {{"icon-key", {}}, {"icon-magnet", {}}};
        Modules.listChallenge = {{"R", {}}, {"U", {}}, {"N", {}}};
        // Rewards are picked by position too: 0 pays coins, 1 keys, 2 hoverboards and 4 score
        // boosters.
        Modules.listIconBonus = {"icon-coin", "icon-key", "icon-hoverboard", "icon-headstart", "icon-scorebooster"};
        Modules.linkGetMissions = "http://scores.test/GetMissions.php";
        Modules.linkGetChallenge = "http://scores.test/GetChallenge.php";
        http.clock = [this] { return scene.time().unscaledTime; };
        Platform::Current().http = &http;
    }

    Text* Label(GameObject* parent, const char* name) {
        return scene.CreateObject(name, parent)->AddComponent<Text>();
    }

    // A dialog wired the way its prefab is: the controller on a holder, the box under it.
    template <class Controller> Controller* MakeDialog() {
        GameObject* holder = scene.CreateObject("Holder");
        GameObject* box = scene.CreateObject("Box", holder);
        box->SetActive(false);
        auto* dialog = holder->AddComponent<Controller>();
        dialog->messageBox = box;
        // The word and the counts sit under the content object, so hiding it hides them together,
        // while the "no content" label is its sibling and can still show.
        dialog->parentContent = scene.CreateObject("Content", box);
        dialog->textNoContent = Label(box, "NoContent");
        dialog->textApplyCancel = Label(box, "ApplyCancel");
        dialog->textValueText = Label(dialog->parentContent.get(), "Word");
        dialog->numRequire = Label(dialog->parentContent.get(), "NumRequire");
        dialog->numResult = Label(dialog->parentContent.get(), "NumResult");
        dialog->iconRequire = scene.CreateObject("IconRequire", box)->AddComponent<Image>();
        dialog->iconResult = scene.CreateObject("IconResult", box)->AddComponent<Image>();
        return dialog;
    }

    void RunSeconds(float seconds) {
        // The end is taken from the unscaled scene clock, the same one the client reads, so 0.5 s
        // is about 25 ticks, each with a poll before it.
        const double end = scene.time().unscaledTime + seconds;
        while (scene.time().unscaledTime < end) {
            http.Poll();
            scene.Tick(0.02f);
        }
    }

    bool Offered(const Text* applyCancel) const {
        // Tells the button's state from its caption. The caption also reads "apply" when there is
        // no goal at all, so this alone does not prove that one is on offer.
        return applyCancel->text == AllLanguages::Text(AllLanguages::menuApply, Modules.indexLanguage);
    }

    Scene scene;
    FakeHttpClient http;
};

TEST_F(GoalTest, AMissionCompletesOnItsCountWithinOneRun) {
    Boot(); // saves are enciphered with this device's key from here on
    // Third field item 1, fourth the count 5, fifth reward 0 (coins), sixth the amount 250.
    Modules.dataMissionsUse = "20261226;7;1;5;0;250";
    Modules.newMissions = true;
    Modules.ResetMissions();
    for (int i = 0; i < 4; ++i) Modules.TakeItemMissions();
    EXPECT_EQ(Modules.runItemMissions, 4);

    // A new run starts the count again: four and one do not make five.
    Modules.ResetMissions();
    Modules.TakeItemMissions();
    EXPECT_FALSE(Modules.dataMissionsUse.empty());

    // One item was taken above, so these four bring the run's count to five and complete the goal.
    for (int i = 0; i < 4; ++i) Modules.TakeItemMissions();
    EXPECT_TRUE(Modules.dataMissionsUse.empty());
    EXPECT_EQ(Modules.dataMissionsOld, "20261226;7;1;5;0;250");
    EXPECT_FALSE(Modules.newMissions);
    EXPECT_EQ(Modules.totalCoin, 200) << "250 coins round to the nearest hundred, halves to even";

    // Saved whole: the next launch finds the goal done and nothing active.
    Boot();
    EXPECT_TRUE(Modules.dataMissionsUse.empty());
    EXPECT_EQ(Modules.dataMissionsOld, "20261226;7;1;5;0;250");
    EXPECT_EQ(Modules.totalCoin, 200);
}

TEST_F(GoalTest, RewardsRoundCoinsAndKeepStocksUnderTheirCaps) {
    // Coins are rounded to hundreds but pay at least 100: 40 gives 100, and 1260 gives 1300. The
    // ski column starts at 5, so a reward of 99999 stops at the cap of 9999, and 50 boosters stop
    // at 7.
    const struct {
        int kind, amount;
        int coins, skis, boosters;
    } cases[] = {
        {0, 40, 100, 5, 0},      {0, 250, 200, 5, 0}, {0, 1260, 1300, 5, 0},
        {2, 99999, 0, 9999, 0},  {4, 3, 0, 5, 3},     {4, 50, 0, 5, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", amount " << c.amount);
        // The reset brings back the starting stocks, so the caps are set after it.
        Modules.reset();
        Modules.maxHoverboard = 9999;
        Modules.maxScorebooster = 7;
        Modules.BonusMissionsChallenge(c.kind, "", c.amount);
        EXPECT_EQ(Modules.totalCoin, c.coins);
        EXPECT_EQ(Modules.totalSkis, c.skis);
        EXPECT_EQ(Modules.totalScoreBooster, c.boosters);
    }
}

TEST_F(GoalTest, LettersCountOnlyInTheirOrder) {
    // The third field is the word, the fourth the reward (1, keys) and the last the range from
    // which the amount is drawn.
    Modules.dataChallengeUse = "20261226;3;RUN;1;4,4";
    Modules.ResetChallenge();
    EXPECT_EQ(Modules.totalBonusChallenge, 4) << "equal bounds give the lower one";
    ASSERT_EQ(Modules.listTextRequire, (std::vector<std::string>{"R", "U", "N"}));

    Modules.TakeItemChallenge("R", 0);
    Modules.TakeItemChallenge("N", 2); // placed for a later position: nothing
    // The N was not stored for later either: it has to be picked up again after the U.
    EXPECT_EQ(Modules.listTextColect, (std::vector<std::string>{"R"}));
    Modules.TakeItemChallenge("U", 1);
    Modules.TakeItemChallenge("N", 2);
    EXPECT_TRUE(Modules.dataChallengeUse.empty());
    EXPECT_EQ(Modules.totalKey, 4);
}

TEST_F(GoalTest, ARewardRangeNeverDrawsItsMaximum) {
    Modules.dataChallengeUse = "d;1;RUN;0;5,9";
    // Each reset draws again. With the range 5,9 the results are 5 to 8; if 9 had one chance in
    // five, 200 draws would miss it with odds of about 4 in 10^20.
    for (int i = 0; i < 200; ++i) {
        Modules.ResetChallenge();
        ASSERT_GE(Modules.totalBonusChallenge, 5);
        ASSERT_LE(Modules.totalBonusChallenge, 8);
    }
}

TEST_F(GoalTest, OnlySoundRecordsAreOffered) {
    auto* dialog = MakeDialog<MissionsController>();
    const struct {
        const char* reply;
        bool offered;
    } cases[] = {
        {"d;1;1;5;0;300", true},      {"null", false},          {"", false},
        {"d;1;1;5;0", false},         {"d;1;1;5;0;300;9", false}, {"d;1;7;5;0;300", false}, // no such item
        {"d;1;1;5;9;300", false},     // no such reward
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // An offer left by the previous row would pass for this one, so both records are cleared.
        // With autoGetMissions off, a sound record stays on offer instead of becoming active at
        // once.
        Modules.dataMissionsUse.clear();
        Modules.dataMissionsNew.clear();
        Modules.autoGetMissions = false;
        dialog->HandleReply(c.reply);
        // The second condition is for the empty reply, which would otherwise equal the empty
        // record and count as offered.
        EXPECT_EQ(Modules.dataMissionsNew == c.reply && !Modules.dataMissionsNew.empty(), c.offered);
        // activeSelf reads the label's own flag, which holds even while the box above it is
        // inactive.
        EXPECT_EQ(dialog->textNoContent->gameObject().activeSelf(), !c.offered);
    }
    // What an offer shows: the item and the reward with their counts.
    EXPECT_EQ(dialog->iconRequire->sprite, "icon-magnet");
    EXPECT_EQ(dialog->numRequire->text, "x5");
    EXPECT_EQ(dialog->iconResult->sprite, "icon-coin");
    EXPECT_EQ(dialog->numResult->text, "x300");
}

TEST_F(GoalTest, TheFirstGoalIsTakenOnByItselfAndADoneGoalWaitsForTheNextDay) {
    // Three of item 0, paying two keys.
    http.Answer("GetMissions.php", "20261226;1;0;3;1;2");
    auto* dialog = MakeDialog<MissionsController>();
    // autoGetMissions is not set here: its starting value is what makes the first goal active
    // without a click.
    Modules.newMissions = true;
    dialog->StartShowMessage(false);
    RunSeconds(0.5f);
    EXPECT_EQ(Modules.dataMissionsUse, "20261226;1;0;3;1;2") << "a fresh install takes on the first goal";
    EXPECT_FALSE(Modules.autoGetMissions);
    EXPECT_FALSE(Offered(dialog->textApplyCancel.get())) << "the button now drops it";

    Modules.ResetMissions();
    for (int i = 0; i < 3; ++i) Modules.TakeItemMissions();
    EXPECT_EQ(Modules.totalKey, 2);

    // Back at the menu the same day, the service still offers the same record: nothing.
    dialog->StartShowMessage(false);
    RunSeconds(0.5f);
    // Both outcomes are accepted: no record kept, or the finished one kept but not offered.
    EXPECT_TRUE(Modules.dataMissionsNew.empty() || Modules.dataMissionsNew == Modules.dataMissionsOld);
    EXPECT_TRUE(dialog->textNoContent->gameObject().activeSelf());

    // The next day it is offered again (and not taken on by itself any more).
    Modules.newMissions = true;
    // Cleared so that the value checked below must come from a new reply.
    Modules.dataMissionsNew.clear();
    dialog->StartShowMessage(false);
    RunSeconds(0.5f);
    EXPECT_EQ(Modules.dataMissionsNew, "20261226;1;0;3;1;2");
    EXPECT_TRUE(Modules.dataMissionsUse.empty());
    EXPECT_TRUE(Offered(dialog->textApplyCancel.get()));
    // With a goal on offer the button moves it to the active record; with one active the same
    // button drops it.
    dialog->ButtonApplyCancelClick();
    EXPECT_EQ(Modules.dataMissionsUse, "20261226;1;0;3;1;2");
}

TEST_F(GoalTest, DroppingAnActiveChallengeClearsItFetchesAnewAndPaysNothing) {
    http.Answer("GetChallenge.php", "20261226;2;NUR;0;100,200");
    auto* dialog = MakeDialog<ChallengeController>();
    Modules.dataChallengeUse = "20261225;1;RUN;0;100,200";
    dialog->StartShowMessage(false);
    // No frame has run yet, so the word comes from the active record and not from the service.
    EXPECT_EQ(dialog->textValueText->text, "RUN");
    ASSERT_FALSE(Offered(dialog->textApplyCancel.get()));

    dialog->ButtonApplyCancelClick();
    EXPECT_TRUE(Modules.dataChallengeUse.empty());
    // Dropping sends a new request, and these frames let its reply arrive and fill the dialog.
    RunSeconds(0.5f);
    EXPECT_EQ(Modules.dataChallengeNew, "20261226;2;NUR;0;100,200");
    EXPECT_EQ(dialog->textValueText->text, "NUR");
    EXPECT_EQ(Modules.totalCoin, 0);
    EXPECT_TRUE(Modules.dataChallengeOld.empty()) << "a dropped goal is not remembered as done";
}

TEST_F(GoalTest, OfflineTheDialogShowsNoContent) {
    // A platform without an HTTP client is how the game is offline; the dialog must cope with the
    // null pointer.
    Platform::Current().http = nullptr;
    auto* dialog = MakeDialog<ChallengeController>();
    dialog->StartShowMessage(false);
    RunSeconds(0.2f);
    EXPECT_TRUE(dialog->textNoContent->gameObject().activeSelf());
    EXPECT_FALSE(dialog->parentContent->activeSelf());
    EXPECT_TRUE(Offered(dialog->textApplyCancel.get()));
}

} // namespace
} // namespace zarnivo
