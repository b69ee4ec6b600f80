/*
 * Drives the advertising controller with requests and hand-sent provider events, then checks its
 * state, the calls the provider received and the answers the callback heard. An ad counts as
 * loaded only when a test sends that event, so each step between request and answer can be looked
 * at. Interstitial and rewarded video keep separate states: Loading after a request, Loaded after
 * a preload, None once shown, Error after a failed load.
 */
#include "social/AdsFixture.h"

#include <gtest/gtest.h>

namespace zarnivo::ads_test {
namespace {

using ADSControllerTest = AdsFixture;

TEST_F(ADSControllerTest, RegistersItselfAndTakesItsAdUnitsFromTheSettings) {
    // No frame has been ticked, so adding the component in SetUp must already have set Instance.
    EXPECT_EQ(ADSController::Instance.get(), controller);
    controller->RequestInterstitial(false);
    controller->RequestRewardBasedVideo(false, nullptr);
    // The whole list is compared, so an extra call or another order fails too.
    EXPECT_EQ(sdk.calls, (std::vector<FakeAdsProvider::Call>{
                             {"load", AdsKind::interstitial, GameSettings{}.adsInterstitialAndroid},
                             {"load", AdsKind::rewardBasedVideo, GameSettings{}.adsRewardAndroid}}));
}

TEST_F(ADSControllerTest, EverySecondRunEndShowsThePreloadedInterstitial) {
    // The menu preloads one without showing it, and asks only once while it loads.
    controller->RequestInterstitial(false);
    controller->RequestInterstitial(false);
    EXPECT_EQ(sdk.Count("load", AdsKind::interstitial), 1);
    EXPECT_EQ(controller->interstitialState, AdsState::Loading);
    sdk.Send(AdsKind::interstitial, AdsEvent::loaded);
    EXPECT_EQ(controller->interstitialState, AdsState::Loaded);
    EXPECT_EQ(sdk.Count("show", AdsKind::interstitial), 0);

    std::vector<int> shownAfter;
    for (int run = 1; run <= 4; ++run) {
        const int before = sdk.Count("show", AdsKind::interstitial);
        Modules.CheckShowAds();
        // Runs 1 and 3 leave the show count as it was and runs 2 and 4 raise it, which gives {2,
        // 4}.
        if (sdk.Count("show", AdsKind::interstitial) > before) shownAfter.push_back(run);
        // The menu reset after the run loads the next one.
        Modules.requestInterstitial();
        // A show uses the ad up, so this event is what makes one ready again for the next run that
        // is due.
        sdk.Send(AdsKind::interstitial, AdsEvent::loaded);
    }
    EXPECT_EQ(shownAfter, (std::vector<int>{2, 4}));
    EXPECT_EQ(controller->interstitialState, AdsState::Loaded);
}

TEST_F(ADSControllerTest, AnInterstitialAskedToShowAppearsWhenItLoadsAndAFailureIsAnError) {
    controller->RequestInterstitial(true);
    sdk.Send(AdsKind::interstitial, AdsEvent::loaded);
    EXPECT_EQ(sdk.Count("show", AdsKind::interstitial), 1);
    // The loaded event itself triggers the show, which uses up the ad and clears the wish to show.
    EXPECT_EQ(controller->interstitialState, AdsState::None);
    EXPECT_FALSE(controller->interstitialAutoShow);

    controller->RequestInterstitial(false);
    sdk.Send(AdsKind::interstitial, AdsEvent::failedToLoad);
    EXPECT_EQ(controller->interstitialState, AdsState::Error);
    controller->ShowInterstitial(); // nothing loaded: nothing shown
    EXPECT_EQ(sdk.Count("show", AdsKind::interstitial), 1);
}

// What the completion hears for each course of a rewarded video asked to show itself.
TEST_F(ADSControllerTest, TheRewardedCallbackHearsFalseOnLoadAndTrueOnlyWhenWatched) {
    struct Case {
        const char* name;
        std::vector<AdsEvent> events;
        std::vector<bool> heard;
        AdsState state;
    };
    // In the second row loaded answers false and rewarded answers true, while opened, started and
    // closed add nothing, so the callback hears {false, true}.
    const Case cases[] = {
        {"loaded, then closed early",
         {AdsEvent::loaded, AdsEvent::opened, AdsEvent::closed},
         {false},
         AdsState::None},
        {"watched to the end",
         {AdsEvent::loaded, AdsEvent::opened, AdsEvent::started, AdsEvent::rewarded, AdsEvent::closed},
         {false, true},
         AdsState::None},
        {"failed to load", {AdsEvent::failedToLoad}, {false}, AdsState::Error},
        {"left the application", {AdsEvent::loaded, AdsEvent::leftApplication}, {false}, AdsState::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one controller, so the Error left by the failed load must not reach the
        // next case, nor may earlier calls count in its totals.
        controller->rewardState = AdsState::None;
        sdk.calls.clear();
        std::vector<bool> heard;
        controller->RequestRewardBasedVideo(true, Recorder(heard));
        for (AdsEvent e : c.events) sdk.Send(AdsKind::rewardBasedVideo, e);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(controller->rewardState, c.state);
        EXPECT_EQ(sdk.Count("show", AdsKind::rewardBasedVideo), c.events[0] == AdsEvent::loaded ? 1 : 0);
    }
}

TEST_F(ADSControllerTest, ALoadedVideoAskedToShowShowsAtOnce) {
    controller->RequestRewardBasedVideo(false, nullptr);
    sdk.Send(AdsKind::rewardBasedVideo, AdsEvent::loaded);
    EXPECT_EQ(controller->rewardState, AdsState::Loaded);
    EXPECT_EQ(sdk.Count("show", AdsKind::rewardBasedVideo), 0);

    std::vector<bool> heard;
    // The preload gave no callback. This request brings one, shows the waiting video and must not
    // load a second time.
    controller->RequestRewardBasedVideo(true, Recorder(heard));
    EXPECT_EQ(sdk.Count("show", AdsKind::rewardBasedVideo), 1);
    EXPECT_EQ(sdk.Count("load", AdsKind::rewardBasedVideo), 1);
    EXPECT_EQ(controller->rewardState, AdsState::None);
    EXPECT_FALSE(controller->rewardVideoAutoShow);
    sdk.Send(AdsKind::rewardBasedVideo, AdsEvent::rewarded);
    // The loaded event came before this callback was handed over, so the false it usually brings
    // is absent.
    EXPECT_EQ(heard, std::vector<bool>{true});
}

TEST_F(ADSControllerTest, OnlyTheNewestRequesterIsTold) {
    std::vector<bool> first, second;
    controller->RequestRewardBasedVideo(true, Recorder(first));
    // Made while the first request is still loading. Its callback replaces the earlier one, so
    // both later answers go to second.
    controller->RequestRewardBasedVideo(true, Recorder(second));
    sdk.Send(AdsKind::rewardBasedVideo, AdsEvent::loaded);
    sdk.Send(AdsKind::rewardBasedVideo, AdsEvent::rewarded);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (std::vector<bool>{false, true}));
}

TEST_F(ADSControllerTest, WithoutAdvertisingARequestIsAnsweredNotWatched) {
    Platform::Current().ads = nullptr;
    std::vector<bool> heard;
    controller->RequestRewardBasedVideo(true, Recorder(heard));
    // The answer comes within the request itself, with no event sent, so a caller is not left
    // waiting.
    EXPECT_EQ(heard, std::vector<bool>{false});
    controller->RequestInterstitial(true); // and an interstitial is simply never there
    EXPECT_EQ(controller->interstitialState, AdsState::None);
}

} // namespace
} // namespace zarnivo::ads_test
