/*
 * Requests and shows interstitials and rewarded videos through the platform's advertising service,
 * keeping a state and an auto-show flag for both kinds. Awake opens the controller to the game
 * through hooks in Modules and RewardedVideo and subscribes to the service's events. A request
 * starts a load or, with auto-show and a finished ad, shows it; the loaded event comes back
 * through HandleAdsEvent and shows the ad if the flag is set. Rewarded requests are answered
 * through one stored callback, which a newer request replaces.
 */
#include "social/ADSController.h"

#include "core/Modules.h"
#include "core/Trace.h"
#include "online/RewardedVideo.h"
#include "platform/Platform.h"

#include <utility>

namespace zarnivo {
namespace {

const char* KindName(AdsKind kind) {
    return kind == AdsKind::interstitial ? "interstitial" : "rewardBasedVideo";
}

} // namespace

// The newest controller takes over Instance, the event handler and the hooks. The handler holds a
// Ref and the hooks look up Instance at each call, so neither relies on a raw pointer to a
// controller that is gone.
void ADSController::Awake() {
    Instance = Ref<ADSController>(this);
    const GameSettings& settings = Platform::Current().settings;
    interstitialAndroid = settings.adsInterstitialAndroid;
    interstitialIOS = settings.adsInterstitialIOS;
    rewardAndroid = settings.adsRewardAndroid;
    rewardIOS = settings.adsRewardIOS;
    if (AdsProvider* sdk = Sdk()) {
        const Ref<ADSController> self(this);
        sdk->onEvent = [self](AdsKind kind, AdsEvent event) {
            if (ADSController* controller = self.get()) controller->HandleAdsEvent(kind, event);
        };
    }
    Modules.showInterstitial = [] {
        if (ADSController* controller = Instance.get()) controller->ShowInterstitial();
    };
    Modules.requestInterstitial = [] {
        if (ADSController* controller = Instance.get()) controller->RequestInterstitial(false);
    };
    // The leaderboards' double coins ask for their video through here.
    RewardedVideo::request = [](RewardedVideo::Done done) {
        if (ADSController* controller = Instance.get())
            controller->RequestRewardBasedVideo(true, std::move(done));
        else
            done(false);
    };
}

void ADSController::OnDestroy() {
    // A newer controller may own Instance and the hooks by now; an older one that goes later must
    // leave them alone.
    if (Instance.get() != this) return;
    Instance = {};
    if (AdsProvider* sdk = Sdk()) sdk->onEvent = nullptr;
    Modules.showInterstitial = nullptr;
    Modules.requestInterstitial = nullptr;
    // Unlike the Modules hooks, this one stays callable, so a caller still hears false when there
    // is no controller.
    RewardedVideo::request = [](RewardedVideo::Done done) { done(false); };
}

AdsProvider* ADSController::Sdk() const {
    return Platform::Current().ads;
}

// The desktop is built like the Android game and uses its ad units.
void ADSController::RequestInterstitial(bool autoShow) {
    AdsProvider* sdk = Sdk();
    if (!sdk) return;
    if (interstitialState == AdsState::Loaded && autoShow) {
        if (sdk->IsLoaded(AdsKind::interstitial)) {
            sdk->Show(AdsKind::interstitial);
            interstitialAutoShow = false;
            interstitialState = AdsState::None;
        }
        return;
    }
    // While a load is running, a new request starts no second one and just updates the flag: false
    // and then true during one load means the loaded event shows the ad.
    if (interstitialState != AdsState::Loading && !sdk->IsLoaded(AdsKind::interstitial)) {
        sdk->Load(AdsKind::interstitial, interstitialAndroid);
        interstitialState = AdsState::Loading;
    }
    interstitialAutoShow = autoShow;
}

void ADSController::ShowInterstitial() {
    AdsProvider* sdk = Sdk();
    if (!sdk || !sdk->IsLoaded(AdsKind::interstitial)) return;
    sdk->Show(AdsKind::interstitial);
    interstitialAutoShow = false;
    interstitialState = AdsState::None;
}

// Forgets the ad on this side without telling the service. One still loading will set the state to
// Loaded when it arrives, but is not shown by that event unless a later request sets the flag.
void ADSController::DestroyInterstitial() {
    interstitialState = AdsState::None;
    interstitialAutoShow = false;
}

void ADSController::RequestRewardBasedVideo(bool autoShow, std::function<void(bool)> done) {
    callBack = std::move(done);
    AdsProvider* sdk = Sdk();
    if (!sdk) {
        // No advertising here at all: the video can never load, and the caller hears so.
        Tell(false);
        return;
    }
    if (rewardState == AdsState::Loaded && autoShow) {
        if (sdk->IsLoaded(AdsKind::rewardBasedVideo)) {
            sdk->Show(AdsKind::rewardBasedVideo);
            rewardState = AdsState::None;
            rewardVideoAutoShow = false;
        }
        return;
    }
    // Only the service's events move the state of the video, never the request.
    if (rewardState != AdsState::Loading) sdk->Load(AdsKind::rewardBasedVideo, rewardAndroid);
    rewardVideoAutoShow = autoShow;
}

void ADSController::ShowRewardBasedVideo() {
    AdsProvider* sdk = Sdk();
    if (!sdk || !sdk->IsLoaded(AdsKind::rewardBasedVideo)) return;
    sdk->Show(AdsKind::rewardBasedVideo);
    rewardState = AdsState::None;
    rewardVideoAutoShow = false;
}

void ADSController::HandleAdsEvent(AdsKind kind, AdsEvent event) {
    Trace::Emit("ads", {{"kind", std::string(KindName(kind))}, {"event", std::string(AdsEventName(event))}});
    if (kind == AdsKind::interstitial)
        HandleInterstitialEvent(event);
    else
        HandleRewardEvent(event);
}

void ADSController::HandleInterstitialEvent(AdsEvent event) {
    if (event == AdsEvent::loaded) {
        // Set before showing, because ShowInterstitial resets the state to None; the other order
        // would leave a used ad marked as Loaded.
        interstitialState = AdsState::Loaded;
        if (interstitialAutoShow) ShowInterstitial();
    } else if (event == AdsEvent::failedToLoad) {
        interstitialState = AdsState::Error;
    }
}

void ADSController::HandleRewardEvent(AdsEvent event) {
    switch (event) {
    case AdsEvent::loaded:
        // The state comes first because the callback run by Tell may request again, and that
        // request reads it. If it shows the video itself it also clears the flag, so the check
        // below does not show it twice.
        rewardState = AdsState::Loaded;
        Tell(false);
        if (rewardVideoAutoShow) ShowRewardBasedVideo();
        break;
    case AdsEvent::failedToLoad:
        rewardState = AdsState::Error;
        Tell(false);
        break;
    case AdsEvent::rewarded:
        Tell(true);
        break;
    default:
        break;
    }
}

void ADSController::Tell(bool watched) {
    // A copy: the one told may ask for the next video and replace the callback.
    if (std::function<void(bool)> told = callBack) told(watched);
}

} // namespace zarnivo
