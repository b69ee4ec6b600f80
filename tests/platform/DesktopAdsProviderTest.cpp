/*
 * Drives the desktop ads provider without real ads or real time. Load starts a wait that Poll
 * counts down, and Show passes a callback to the promotion function given at construction; what
 * that callback is told decides whether a reward comes before the close. Events are recorded as
 * "i:" or "r:" plus their name, so whole sequences can be compared. The last test covers the panel
 * that counts a promotion down.
 */
#include "platform/DesktopAdsProvider.h"

#include "engine/Scene.h"
#include "platform/AdsPromotionPanel.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zarnivo {
namespace {

// The desktop provider with a promotion that the test ends by hand.
class DesktopAdsProviderTest : public ::testing::Test {
protected:
    // The first number is the loading wait and the second the length of a promotion. `ads` is
    // built before the members the lambda uses, so the lambda must not run until a test shows
    // something.
    DesktopAdsProviderTest()
        : ads({1.5f, 5.0f}, [this](AdsKind, float seconds, std::function<void(bool)> finished) {
              shownFor.push_back(seconds);
              end = std::move(finished);
              return canShow;
          }) {
        ads.onEvent = [this](AdsKind kind, AdsEvent event) {
            events.push_back(std::string(kind == AdsKind::interstitial ? "i:" : "r:") + AdsEventName(event));
        };
    }

    DesktopAdsProvider ads;
    bool canShow = true;
    std::vector<float> shownFor;
    std::function<void(bool)> end;
    std::vector<std::string> events;
};

TEST_F(DesktopAdsProviderTest, LoadsAfterItsWaitAndARewardComesOnlyFromTheWholePromotion) {
    ads.Load(AdsKind::rewardBasedVideo, "reward");
    ads.Poll(1.0f);
    EXPECT_FALSE(ads.IsLoaded(AdsKind::rewardBasedVideo));
    ads.Load(AdsKind::rewardBasedVideo, "reward"); // already on its way: not started again
    // 1.0 + 0.5 reaches the 1.5 s wait of the first Load. Had the second Load started it again, 1
    // s would still be missing here.
    ads.Poll(0.5f);
    EXPECT_TRUE(ads.IsLoaded(AdsKind::rewardBasedVideo));
    EXPECT_EQ(events, std::vector<std::string>{"r:loaded"});

    ads.Show(AdsKind::rewardBasedVideo);
    EXPECT_EQ(shownFor, std::vector<float>{5.0f});
    EXPECT_FALSE(ads.IsLoaded(AdsKind::rewardBasedVideo)) << "a shown promotion is used up";
    end(true);
    EXPECT_EQ(events,
              (std::vector<std::string>{"r:loaded", "r:opened", "r:started", "r:rewarded", "r:closed"}));
}

TEST_F(DesktopAdsProviderTest, ClosedEarlyOrAnInterstitialPaysNothing) {
    for (AdsKind kind : {AdsKind::rewardBasedVideo, AdsKind::interstitial}) {
        events.clear();
        ads.Load(kind, "unit");
        ads.Poll(2.0f);
        ads.Show(kind);
        // Each kind lacks one condition for a reward: the video is closed early, and the
        // interstitial is watched to the end but is not a rewarded kind.
        end(kind == AdsKind::interstitial);
        EXPECT_EQ(events.back().substr(2), "closed");
        for (const std::string& e : events) EXPECT_NE(e.substr(2), "rewarded");
    }
}

TEST_F(DesktopAdsProviderTest, NoUnitFailsToLoadAndNothingLoadedShowsNothing) {
    // Showing with nothing loaded must also raise no event, since the list checked below holds
    // only the failed load.
    ads.Show(AdsKind::interstitial);
    EXPECT_TRUE(shownFor.empty());
    ads.Load(AdsKind::interstitial, "");
    ads.Poll(2.0f);
    EXPECT_EQ(events, std::vector<std::string>{"i:failed to load"});
    EXPECT_FALSE(ads.IsLoaded(AdsKind::interstitial));
}

TEST_F(DesktopAdsProviderTest, APromotionThatCannotBeShownClosesAtOnce) {
    canShow = false;
    ads.Load(AdsKind::rewardBasedVideo, "reward");
    ads.Poll(2.0f);
    ads.Show(AdsKind::rewardBasedVideo);
    // Without "opened" the close still has to come, so that code waiting for the end of a
    // promotion can go on.
    EXPECT_EQ(events, (std::vector<std::string>{"r:loaded", "r:closed"}));
}

TEST(AdsPromotionPanelTest, CountsDownOnRealTimeAndSaysOnceHowItWent) {
    for (bool closeEarly : {false, true}) {
        SCOPED_TRACE(closeEarly ? "closed early" : "watched");
        Scene scene;
        scene.SetTimeScale(0.0f); // a paused game does not hold the promotion up
        GameObject* root = scene.CreateObject("AdsPromotion");
        auto* panel = root->AddComponent<AdsPromotionPanel>();
        panel->textCountdown = scene.CreateObject("Text", root)->AddComponent<Text>();
        panel->secondsLeft = 2.0f;
        std::vector<bool> told;
        panel->finished = [&told](bool watched) { told.push_back(watched); };
        // A Ref reads as null once its object is destroyed, so it can be asked after the panel has
        // gone, when `root` and `panel` may no longer be used.
        Ref<GameObject> alive(root);
        // 60 ticks of 0.02 s are 1.2 s, which leaves 0.8 of the 2 seconds; the countdown rounds
        // that up to "1".
        for (int i = 0; i < 60; ++i) scene.Tick(0.02f);
        EXPECT_EQ(panel->textCountdown->text, "1");
        if (closeEarly) panel->ButtonCloseClick();
        // 2 s more runs well past the end in both cases, so a second report would show up as an
        // extra entry in `told`.
        for (int i = 0; i < 100; ++i) scene.Tick(0.02f);
        EXPECT_EQ(told, std::vector<bool>{!closeEarly});
        EXPECT_EQ(alive.get(), nullptr) << "the promotion goes";
    }
}

} // namespace
} // namespace zarnivo
