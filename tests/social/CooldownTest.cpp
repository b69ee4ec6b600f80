/*
 * Runs the free-keys and hoverboard dialogs against the fake clock, the save store and the
 * scripted ad service, then checks the payout on its own. StampNow records a press under a name,
 * and an open dialog turns the seconds since then into bar fill, status text and allowClick. An
 * allowed press renews the stamp, names its item in Modules.itemBonusViewAds and requests a video,
 * whose reward event pays that item. Opening a dialog looks at clock and stamp at once, so tests
 * set both beforehand.
 */
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "social/AdsFixture.h"
#include "social/CooldownKey.h"
#include "social/CooldownSkis.h"
#include "social/RewardKeysSkis.h"
#include "text/AllLanguages.h"

#include <gtest/gtest.h>

namespace zarnivo::ads_test {
namespace {

// The free-keys dialog as scene data builds it: a bar, three labels and the main screen's
// key counter. The last press was at noon on the fake device's day.
class CooldownTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        dialog = MakeDialog<CooldownKey>("GetKeysBox");
        device.now = {2025, 3, 7, 12, 0, 0};
        // The stamp is taken from the fake clock, so device.now has to be set first.
        CooldownDialog::StampNow("GetKey");
    }

    // Fills in by hand the links that scene data would give. messageBox is the object carrying the
    // dialog itself, so closing the box shows in the activeSelf of the dialog's own object.
    template <class T> T* MakeDialog(const char* name) {
        GameObject* box = scene.CreateObject(name);
        auto* d = box->AddComponent<T>();
        d->messageBox = box;
        d->runProgress = scene.CreateObject("Fill", box)->AddComponent<Image>();
        d->runProgress->fillAmount = 0.0f;
        d->textTitle = scene.CreateObject("TextTitle", box)->AddComponent<Text>();
        d->textInfo = scene.CreateObject("TextInfo", box)->AddComponent<Text>();
        d->textStatus = scene.CreateObject("TextStatus", box)->AddComponent<Text>();
        d->textNumMenu = scene.CreateObject("TextKey", box)->AddComponent<Text>();
        return d;
    }

    // Sets the local time and its offset from universal time in seconds: noon with 3600 is 11:00
    // universal. Leaving zone out puts the offset back to 0, so one from an earlier call does not
    // linger.
    void At(int hour, int minute, int second, int zone = 0) {
        device.now = {2025, 3, 7, hour, minute, second};
        device.utcOffset = zone;
    }

    CooldownKey* dialog = nullptr;
};

TEST_F(CooldownTest, TheBarFillsOverTheCooldownAndThenTheButtonWorks) {
    struct Case {
        int cooldown;
        int afterSeconds;
        float fill;
        bool allow;
    };
    // The fill is elapsed time over cooldown and stops at 1: 8 of 16 s gives 0.5, and 3600 of 15 s
    // still gives 1. The button stays shut at 14 of 15 s and opens at exactly 15. A cooldown of 0
    // counts as already over.
    const Case cases[] = {
        {15, 0, 0.0f, false},         {16, 8, 0.5f, false},
        {15, 7, 7.0f / 15.0f, false}, {15, 14, 14.0f / 15.0f, false},
        {15, 15, 1.0f, true},         {15, 3600, 1.0f, true},
        {0, 0, 1.0f, true}, // no cooldown at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cooldown << " s cooldown, " << c.afterSeconds << " s after");
        dialog->secondsCooldown = c.cooldown;
        At(12, c.afterSeconds / 60, c.afterSeconds % 60);
        dialog->ShowMessageBox();
        EXPECT_FLOAT_EQ(dialog->runProgress->fillAmount, c.fill);
        EXPECT_EQ(dialog->allowClick, c.allow);
        EXPECT_EQ(dialog->textStatus->text,
                  c.allow ? AllLanguages::menuClickView[0] : AllLanguages::menuPleaseWait[0]);
        EXPECT_EQ(dialog->textTitle->text, AllLanguages::menuGetKeys[0]);
        EXPECT_EQ(dialog->textInfo->text, AllLanguages::menuNoteKeys[0]);
        dialog->ButtonCloseClick();
    }
}

TEST_F(CooldownTest, TheOpenDialogFollowsTheClockOncePerSecond) {
    dialog->ShowMessageBox();
    EXPECT_TRUE(dialog->IsInvoking("UpdateTime"));
    At(12, 0, 15);
    // 25 ticks of 0.02 s make half a second, short of the next look at the clock. The 30 that
    // follow bring the total to 1.1 s, past it.
    for (int i = 0; i < 25; ++i) scene.Tick(0.02f);
    EXPECT_FALSE(dialog->allowClick) << "not yet looked at again";
    for (int i = 0; i < 30; ++i) scene.Tick(0.02f);
    EXPECT_TRUE(dialog->allowClick);
    dialog->ButtonCloseClick();
    EXPECT_FALSE(dialog->IsInvoking("UpdateTime"));
}

TEST_F(CooldownTest, APressDuringTheCooldownAsksForNothing) {
    At(12, 0, 10);
    dialog->ShowMessageBox();
    dialog->ButtonViewAdsClick();
    EXPECT_TRUE(sdk.calls.empty());
    // The noon stamp has second 0; a press that counted would have written 10.
    EXPECT_EQ(store.GetInt("GetKeySecond", -1), 0) << "the stamp stays";
}

TEST_F(CooldownTest, AWatchedVideoPaysOneKeyAndThePressRestartsTheCooldown) {
    Modules.totalKey = 2;
    // Starts as the other item, to show that the press overwrites it.
    Modules.itemBonusViewAds = "Skis";
    At(12, 5, 0);
    dialog->ShowMessageBox();
    dialog->ButtonViewAdsClick();
    EXPECT_EQ(Modules.itemBonusViewAds, "Key");
    // The press stamps 12:05 before any video has loaded, so the bar drops to 0 and the button
    // shuts at once.
    EXPECT_EQ(store.GetInt("GetKeyMinute", -1), 5);
    EXPECT_FALSE(dialog->allowClick);
    EXPECT_FLOAT_EQ(dialog->runProgress->fillAmount, 0.0f);
    ASSERT_EQ(sdk.Count("load", AdsKind::rewardBasedVideo), 1);

    sdk.Send(AdsKind::rewardBasedVideo, AdsEvent::loaded);
    EXPECT_EQ(sdk.Count("show", AdsKind::rewardBasedVideo), 1) << "shown as soon as it loaded";
    EXPECT_EQ(Modules.totalKey, 2) << "loading pays nothing";
    sdk.Send(AdsKind::rewardBasedVideo, AdsEvent::rewarded);
    EXPECT_EQ(Modules.totalKey, 3);
    EXPECT_EQ(dialog->textNumMenu->text, "3");
    // The 3 has to come back from the save, not from memory.
    Boot();
    EXPECT_EQ(Modules.totalKey, 3) << "saved";
}

TEST_F(CooldownTest, AVideoClosedEarlyPaysNothingButTheCooldownHasRestarted) {
    Modules.totalKey = 2;
    At(12, 5, 0);
    dialog->ShowMessageBox();
    dialog->ButtonViewAdsClick();
    sdk.Send(AdsKind::rewardBasedVideo, AdsEvent::loaded);
    sdk.Send(AdsKind::rewardBasedVideo, AdsEvent::closed);
    EXPECT_EQ(Modules.totalKey, 2);
    // The clock still reads 12:05, the moment of the press, so 0 shows that the stamp was renewed
    // without a reward.
    EXPECT_EQ(CooldownDialog::ElapsedSeconds("GetKey"), 0);
}

// A clock set back by hand clears the counter and restarts the cooldown; a clock that
// only moved with its time zone (the end of daylight saving, a flight west) does not.
TEST_F(CooldownTest, OnlyAClockSetBackByHandClearsTheCounter) {
    struct Case {
        const char* name;
        int stampZone;
        int hour, minute, zone;
        bool cleared;
        long long elapsed; // seconds after the noon stamp, in universal time
    };
    // Rows are judged in universal time. In the second, the stamp is 11:00 and the clock then
    // 11:30, so 1800 s have passed although the local time went back. In the fourth, 10:30 is
    // before 11:00, so the counter is cleared and the stamp renewed. In the last, 13:00 at 3600 is
    // noon again, which is no step back.
    const Case cases[] = {
        {"set back by hand, same zone", 0, 11, 30, 0, true, 0},
        {"daylight saving ended half an hour later", 3600, 11, 30, 0, false, 1800},
        {"flew west, ten minutes later", 7200, 10, 10, 0, false, 600},
        {"zone moved back and the clock set back as well", 3600, 10, 30, 0, true, 0},
        {"daylight saving began", 0, 13, 0, 3600, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        At(12, 0, 0, c.stampZone);
        CooldownDialog::StampNow("GetKey");
        Modules.totalKey = 7;
        // A cleared dialog has closed itself, so it is switched on again for the next row.
        dialog->gameObject().SetActive(true);
        At(c.hour, c.minute, 0, c.zone);
        dialog->ShowMessageBox();
        EXPECT_EQ(Modules.totalKey, c.cleared ? 0 : 7);
        // The label is written here only by a clearing. It is emptied after each row, so a
        // leftover "0" cannot pass for a new one.
        EXPECT_EQ(dialog->textNumMenu->text, c.cleared ? "0" : "");
        EXPECT_EQ(CooldownDialog::ElapsedSeconds("GetKey"), c.elapsed);
        EXPECT_EQ(dialog->gameObject().activeSelf(), !c.cleared) << "a cleared dialog closes";
        dialog->textNumMenu->text.clear();
        dialog->ButtonCloseClick();
    }
    Boot();
    EXPECT_EQ(Modules.totalKey, 0) << "the last clearing was saved";
}

TEST_F(CooldownTest, TheHoverboardDialogHasItsOwnStampCounterAndTexts) {
    auto* skis = MakeDialog<CooldownSkis>("GetSkisBox");
    At(12, 0, 0);
    CooldownDialog::StampNow("GetSkis");
    Modules.totalSkis = 4;
    Modules.totalKey = 5;
    // An hour before the stamp in the same zone, so opening clears the hoverboards and must leave
    // the keys alone.
    At(11, 0, 0);
    skis->ShowMessageBox();
    EXPECT_EQ(Modules.totalSkis, 0);
    EXPECT_EQ(Modules.totalKey, 5);
    EXPECT_EQ(skis->textTitle->text, AllLanguages::menuGetHoverboard[0]);

    // The clearing stamped 11:00, so a minute later the cooldown is over and the press is allowed.
    // The dialog had closed itself and needs switching on.
    At(11, 1, 0);
    skis->gameObject().SetActive(true);
    skis->ShowMessageBox();
    skis->ButtonViewAdsClick();
    EXPECT_EQ(Modules.itemBonusViewAds, "Skis");
    EXPECT_EQ(store.GetInt("GetSkisMinute", -1), 1);
    EXPECT_EQ(store.GetInt("GetKeyMinute", -1), 0) << "the key stamp is untouched";
}

TEST(RewardKeysSkisTest, PaysTheItemWithinItsRangeAndCap) {
    struct Case {
        const char* item;
        glm::vec2 range;
        int startSkis, startKeys, maxHoverboard;
        int lowSkis, highSkis, keys; // hoverboards end within [low, high]
    };
    // The upper end of a range is not paid: {1, 3} adds 1 or 2, so 5 boards become 6 or 7, and {1,
    // 2} adds exactly 1. From 9990, adding 40 stops at the cap of 9999. An item that is neither
    // Skis nor Key changes neither counter.
    const Case cases[] = {
        {"Skis", {1, 3}, 5, 0, 9999, 6, 7, 0},
        {"Skis", {1, 3}, 9998, 0, 9999, 9999, 9999, 0}, // never above the cap
        {"Skis", {40, 41}, 9990, 0, 9999, 9999, 9999, 0},
        {"Key", {1, 2}, 5, 4, 9999, 5, 5, 5}, // the default key range pays exactly one
        {"DoubleCoins", {1, 3}, 5, 4, 9999, 5, 5, 4},
    };
    MemoryKeyValueStore store;
    FakeDevice device;
    // This test has no fixture. Its store and device are locals, so the old platform must be put
    // back before they go out of scope.
    Platform saved = Platform::Current();
    Platform::Current().store = &store;
    Platform::Current().device = &device;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << " from " << c.startSkis);
        for (int seed = 0; seed < 20; ++seed) {
            Modules.reset();
            // Seeding makes each draw repeatable, and twenty seeds try the range with different
            // draws.
            Random::Shared().Seed(seed);
            Modules.itemBonusViewAds = c.item;
            Modules.numberSkisBonus = Modules.numberKeyBonus = c.range;
            Modules.totalSkis = c.startSkis;
            Modules.totalKey = c.startKeys;
            Modules.maxHoverboard = c.maxHoverboard;
            RewardKeysSkis();
            EXPECT_GE(Modules.totalSkis, c.lowSkis);
            EXPECT_LE(Modules.totalSkis, c.highSkis);
            EXPECT_EQ(Modules.totalKey, c.keys);
        }
    }
    Platform::Current() = saved;
    Modules.reset();
}

} // namespace
} // namespace zarnivo::ads_test
