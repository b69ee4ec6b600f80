#pragma once

#include "text/InviteBonus.h"

#include <functional>
#include <glm/vec2.hpp>
#include <string>

namespace zarnivo {

// The numbers the game is tuned by: power-up durations and upgrade limits, speeds and
// distances, the coin sound's pitch climb, and the cadence and size of rewards.
struct Tuning {
    // Power-up durations and upgrade limits
    glm::vec2 timeUseSkis{10.0f, 12.0f};
    glm::vec2 timeUsePower{5.0f, 10.0f};
    glm::vec2 timeUseMagnet{5.0f, 10.0f};
    glm::vec2 timeUseRocket{5.0f, 10.0f};
    glm::vec2 timeUseXPoint{5.0f, 10.0f};
    glm::vec2 timeUseCable{5.0f, 10.0f};
    float timeAddPerLevel = 3.0f;
    int maxLevelItem = 10;
    int maxHoverboard = 9999;
    int maxHeadstart = 10;
    int maxScorebooster = 7;

    // Speeds and distances
    float speedGame = 0.78f;
    float maxSpeedGame = 1.5f;
    float moreSpeedAni = 0.0f;
    float maxSpeedAni = 1.75f;
    float speedSlowCollider = 0.0f;
    float speedAddUseRocket = 2.0f;
    int timeFarEnemy = 5;
    float rangeReborn = 100.0f;
    float rangeRunObj = 100.0f;
    float rangeShowCoin = 50.0f;
    float rangeTakeOff = 30.0f;
    float rangeHireBack = 10.0f;
    float timeShowChest = 1.5f;
    glm::vec2 KTCScenes{480.0f, 800.0f};

    // Coin sound
    float maxPitchCoin = 0.95f;
    float minPitchCoin = 0.75f;
    float numChangePith = 0.04f;
    float oldTimePlayCoin = 0.0f;

    // Advertising and rewards
    int timeShowInterstitial = 2;
    int runTimeShowInterstitial = 0;
    std::string itemBonusViewAds = "Skis";
    glm::vec2 numberSkisBonus{1.0f, 3.0f};
    glm::vec2 numberKeyBonus{1.0f, 2.0f};
    int coinBonusInvite = kCoinBonusInvite;
    std::string codeSkisReward = "002";
    std::string codeHeroReward = "002";
    int oldTypeMessage = 2;
    // Shows an interstitial, and has one loaded for later; wired by the advertising
    // controller, empty means no ads.
    std::function<void()> showInterstitial;
    std::function<void()> requestInterstitial;

    // Video recording: whether a recorded video can be shared; wired by the recorder,
    // empty means no recorder.
    std::function<bool()> isAvailableVideo;
};

} // namespace zarnivo
