/*
 * Checks how the main scene uses advertising and reminders, and how its key and skis counters open
 * their cooldown dialogs. The fixture swaps in scripted services, each test builds the scene, and
 * the checks read the recorded calls or the dialog's texts.
 */
#include "platform/FakeAdsProvider.h"
#include "platform/FakeNotificationService.h"
#include "social/CooldownKey.h"
#include "social/CooldownSkis.h"
#include "ui/MainScreenFixture.h"

#include <gtest/gtest.h>

namespace zarnivo::main_screen_test {
namespace {

// The shipped main scene with scripted advertising and reminders.
class MainScreenAdsTest : public PageMainGameTest {
protected:
    // The fakes must be in place before a test calls Build, since the preload and the reminder are
    // requested by then.
    void SetUp() override {
        PageMainGameTest::SetUp();
        Platform::Current().ads = &sdk;
        Platform::Current().notifications = &reminders;
    }
    FakeAdsProvider sdk;
    FakeNotificationService reminders;
};

// Cancel has to come before schedule; the other way round, the new reminder could be cancelled
// too.
TEST_F(MainScreenAdsTest, TheMenuPreloadsAnInterstitialAndTheReminderIsReplaced) {
    Build();
    EXPECT_EQ(sdk.Count("load", AdsKind::interstitial), 1);
    EXPECT_EQ(sdk.Count("show", AdsKind::interstitial), 0);
    ASSERT_EQ(reminders.calls.size(), 2u);
    EXPECT_EQ(reminders.calls[0].what, "cancel");
    EXPECT_EQ(reminders.calls[1].what, "schedule");
}

TEST_F(MainScreenAdsTest, TheCounterButtonsOpenTheirRewardDialogsFilled) {
    for (const char* prefix : {"GetKey", "GetSkis"}) CooldownDialog::StampNow(prefix);
    Build();
    Modules.totalKey = 4;
    page->ButtonKeyMenuClick();
    Frame();
    auto* keys = page->getKeysBox->GetComponent<CooldownKey>();
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->textTitle->text, AllLanguages::menuGetKeys[0]);
    EXPECT_EQ(keys->textStatus->text, AllLanguages::menuPleaseWait[0]) << "just stamped";
    // Both point to the same text object, so the dialog writes straight to the menu's counter.
    EXPECT_EQ(keys->textNumMenu.get(), page->textKey.get());

    // The fake device's clock goes back past the stamp: the main screen's counter shows 0.
    device.now.year -= 1;
    page->ButtonSkisMenuClick();
    Frame();
    auto* skis = page->getSkisBox->GetComponent<CooldownSkis>();
    ASSERT_NE(skis, nullptr);
    EXPECT_EQ(Modules.totalSkis, 0);
    EXPECT_EQ(page->textSkis->text, "0");
    EXPECT_EQ(Modules.totalKey, 4);
}

} // namespace
} // namespace zarnivo::main_screen_test
