#pragma once

#include "engine/Component.h"
#include "platform/AdsProvider.h"
#include "social/AdsState.h"

#include <functional>
#include <string>

namespace zarnivo {

// The one advertising controller: interstitials between runs and the rewarded videos the
// reward dialogs and the leaderboards offer. It asks the platform's advertising service
// and follows its events; the newest rewarded request is the one told how it ended.
class ADSController final : public Component {
    ZARNIVO_COMPONENT(ADSController)
public:
    // The controller that was created last and still exists.
    static inline Ref<ADSController> Instance;

    std::string interstitialAndroid;
    std::string interstitialIOS;
    std::string rewardAndroid;
    std::string rewardIOS;
    AdsState interstitialState = AdsState::None;
    AdsState rewardState = AdsState::None;
    bool interstitialAutoShow = false;
    bool rewardVideoAutoShow = false;
    // Told false when the video has loaded or failed to, true when it was watched to the
    // end; a reward is granted on true only.
    std::function<void(bool)> callBack;

    static void describe(Fields<ADSController>& f) {
        f.field("interstitialAndroid", &ADSController::interstitialAndroid);
        f.field("interstitialIOS", &ADSController::interstitialIOS);
        f.field("rewardAndroid", &ADSController::rewardAndroid);
        f.field("rewardIOS", &ADSController::rewardIOS);
        f.field("interstitialState", &ADSController::interstitialState);
        f.field("rewardState", &ADSController::rewardState);
        f.field("interstitialAutoShow", &ADSController::interstitialAutoShow);
        f.field("rewardVideoAutoShow", &ADSController::rewardVideoAutoShow);
        f.routine("ShowInterstitial", &ADSController::ShowInterstitial);
        f.routine("ShowRewardBasedVideo", &ADSController::ShowRewardBasedVideo);
    }

    void RequestInterstitial(bool autoShow);
    void ShowInterstitial();
    void DestroyInterstitial();
    void RequestRewardBasedVideo(bool autoShow, std::function<void(bool)> callBack);
    void ShowRewardBasedVideo();

    // What the service reports, kind by kind.
    void HandleAdsEvent(AdsKind kind, AdsEvent event);

private:
    void Awake() override;
    void OnDestroy() override;
    AdsProvider* Sdk() const;
    void HandleInterstitialEvent(AdsEvent event);
    void HandleRewardEvent(AdsEvent event);
    void Tell(bool watched);
};

} // namespace zarnivo
