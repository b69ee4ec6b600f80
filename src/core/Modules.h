#pragma once

#include "core/RunLinks.h"
#include "core/StatusGame.h"
#include "engine/Ref.h"
#include "platform/Device.h"
#include "platform/GameSettings.h"
#include "text/InviteBonus.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace zarnivo {

class AudioSource;
class GameObject;
class Text;

// Everything that more than one screen or game object needs, read and written directly by
// name. Nothing announces a change: a screen reads the fields when it is shown, and the
// routine that changes a persisted value calls its save routine at once.
//
// There is one instance, `Modules`; reset() gives it back every built-in default.
class ModulesState {
public:
    ModulesState();

    void reset() { *this = ModulesState{}; }

    // Builds the service addresses from the settings.
    void ApplySettings(const GameSettings& settings);

    // A fire-and-forget sound on the first free shared player. Coin sounds climb in pitch
    // when taken in quick succession and play at most ten times a second.
    void PlayAudioClipFree(const std::string& audio, bool typeCoin = false);

    // Run life cycle: the state of a new run; a continue paid in keys (false when the
    // keys are short, nothing changed); the end of a run routed to its results page; the
    // one-time first bonus; the interstitial cadence; the track's resume point.
    void ResetGame();
    void RebornGame();
    bool HandleReborn();
    void HandleGameOver();
    void ShowBonusFirst();
    void CheckShowAds();
    void UpdateIndexRunTerrain();
    // Locks or unlocks the head-start button while the hoverbike may not be used.
    void SetAllowHoverbike(bool valueSet);
    // Music: gives `tran` a player if it has none and loops `audio` at the music volume.
    void PlayAudioClipLoop(const std::string& audio, GameObject* tran);
    // A floating "+points" label under `parent` that removes itself after timeDestroy seconds.
    void ShowPanelEffectAddPoint(int pointAdd, const glm::vec3& location, GameObject* parent,
                                 float timeDestroy);
    // Whole physics steps in `seconds`, truncated toward zero.
    static int SecondsToTimePerFrame(int seconds);
    // Swipe thresholds of the main screen from the saved sensitivity (also the settings slider).
    void UpdateValueSensitivity();
    // Opens the not-enough-keys dialog with the keys the player owns.
    void MessageBuyKeys();

    // Reads every saved value into the record; run once at boot.
    void LoadDataSave();
    // The six player settings of the settings dialog (part of LoadDataSave).
    void LoadSettings();

    // One save routine per persisted value or group: each formats the current field
    // and writes it through the checked store.
    void SaveScore();
    void SaveCoin();
    void SaveKey();
    void SaveSkis();
    void SaveHeadStart();
    void SaveScoreBooster();
    void SaveBodyHero();
    void SaveSkisHero();
    void SaveLevelRocket();
    void SaveLevelPower();
    void SaveLevelMagnet();
    void SaveLevelXPoint();
    void SaveLevelCable();
    void SaveLevelSkis();
    void SaveListHeroUnlock();
    void SaveListSkisUnlock();
    void SaveBonusFacebook();
    void SaveCheckLanguage();
    // Writes all settings at once, the language by its code.
    void SaveSettingValue();
    void SaveRateGame();
    void SaveCheckInviteFB();
    void SaveIndexTypeTerrain();
    void SaveIndexRunTerrain();
    void SavePointRunTerrain();
    void SavePointHeroTerrain();
    void SaveCodeRunTerrain();
    void SaveGameGuide();
    void SaveDataMissions();
    void SaveDataChallenge();
    void SaveDataMissionsOld();
    void SaveDataChallengeOld();
    void SaveNetworkNamePlay();
    void SaveNetworkNameRoom();
    void SaveBonusWinFirst();

    // Date stamps of the reward cooldowns: six plain integers under the prefix followed by
    // "Year", "Month", "Day", "Hour", "Minute" and "Second". A missing part reads as now.
    static void SaveNewDateTime(const std::string& firstSave);
    static LocalDateTime LoadOldDateTime(const std::string& firstSave);

    // Digits to an int without any check: every character c gives value * 10 + (c - '0'),
    // so "" is 0 and a sign is not understood. Wraps around instead of overflowing.
    static int IntParseFast(const std::string& value);

    // Calls visit("name", field) for every plain data field, in the record's order. Scene
    // references are not visited.
    template <class V> void VisitFields(V&& visit);

    // Version
    int versionCode = 2;

    // Inventory and records
    int totalCoin = 0;
    int totalKey = 0;
    int totalSkis = 5;
    int totalHeadStart = 3;
    int totalScoreBooster = 0;
    float totalScore = 100.0f;
    int totalMysteryBox = 0;
    std::string codeHeroUse = "001";
    std::string codeSkisUse = "001";
    std::vector<std::string> listHeroUnlock{"001"};
    std::vector<std::string> listSkisUnlock{"001"};
    int levelUpgradePower = 0;
    int levelUpgradeMagnet = 0;
    int levelUpgradeRocket = 0;
    int levelUpgradeXPoint = 0;
    int levelUpgradeCable = 0;
    int levelUpgradeSkis = 0;
    int bonusFirst = 0;
    int bonusWin = 0;
    int totalWin = 0;
    std::string bonusFacebook = "No";
    int coinMaxInvite = 5000;
    int totalUseGame = 1;
    int clickRate = 0;
    std::string gameGuide = "YES";
    std::string namePlayOnline;
    std::string nameRoomOnline;

    // Track position to resume at
    int indexTypeTerrain = 0;
    int indexRunTerrain = 0;
    float pointRunTerrain = 0.0f;
    float pointHeroTerrain = 0.0f;
    std::string listCodeTerrain;

    // Settings
    int indexLanguage = 0;
    int autoCheckLang = 1;
    int volumeBackground = 1;
    int volumeAction = 1;
    int reducedEffect = 0;
    int skyEffect = 0;
    int valueSensitivity = 60;
    int countryEnemy = 1;
    int curvedWorld = 1;

    // Per run
    StatusGame statusGame = StatusGame::menu;
    int coinPlayer = 0;
    float scorePlayer = 0.0f;
    int xPointPlayer = 1;
    int numberXpoint = 1;
    int timeSaveMe = 0;
    bool showScorePlay = false;
    bool autoTapPlay = false;
    bool startBonusRoad = false;
    int distanceEnemy = 1;
    float speedAddMoreUse = 1.0f;
    bool runAffterDownBonus = false;
    bool runGameOverEffect = false;
    bool getPointFirst = false;
    float totalScoreNow = 0.0f;
    float pitchCoin = 0.95f;
    float oldTime = 0.0f;
    int stepGuide = 0;
    bool startViewOnline = false;
    std::string nextPageOpenBox = "ShowAchievement";

    // Power-ups in use
    bool useSkis = false;
    bool usePower = false;
    bool useMagnet = false;
    bool useRocket = false;
    bool useJumper = false;
    bool useXPoint = false;
    bool useCable = false;
    bool useBonus = false;
    bool allowUseHoverbike = true;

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
    // Shows an interstitial; wired by the advertising controller, empty means no ads.
    std::function<void()> showInterstitial;

    // Score service and links; the addresses come from ApplySettings
    std::string linkPost;
    std::string linkGet;
    std::string linkGetCountry;
    std::string linkGetDataMultiplayer;
    std::string linkGetMissions;
    std::string linkGetChallenge;
    float requestTime = 0.1f;
    float maxTime = 10.0f;
    std::string linkStoreGame = "?index=0";
    std::string linkIconGame;
    std::string linkChange;
    glm::vec4 colorListLine{235.0f / 255.0f, 235.0f / 255.0f, 235.0f / 255.0f, 1.0f};

    // Social network
    std::string fbID = "Null";
    std::string fbName = "Null";
    std::string fbLinkAvatar = "Null";
    std::vector<std::string> fbAvatarEnemy;
    std::vector<std::string> fbNameEnemy;
    std::vector<float> fbHighScore;
    Ref<GameObject> facebookController;

    // Missions and challenges
    bool newMissions = false;
    bool newChallenge = false;
    std::string dataMissionsUse;
    std::string dataChallengeUse;
    std::string dataMissionsNew;
    std::string dataChallengeNew;
    std::string dataMissionsOld;
    std::string dataChallengeOld;
    int indexItemMissions = 0;
    int totalItemMissions = 0;
    int runItemMissions = 0;
    int indexBonusMissions = 0;
    int totalBonusMissions = 0;
    int indexBonusChallenge = 0;
    int totalBonusChallenge = 0;
    std::vector<std::string> listTextRequire;
    std::vector<std::string> listTextColect;
    bool autoGetMissions = true;
    bool autoGetChallenge = true;

    // Multiplayer race
    std::vector<std::string> listNamePlayer;
    Ref<GameObject> networkManager;
    int winNow = 0;
    int loseNow = 0;
    int failNow = 0;

    // Catalogue and resources, filled at boot
    std::vector<Ref<GameObject>> listHeroUse;
    std::vector<Ref<GameObject>> listSkisUse;
    Ref<GameObject> listResources;
    Ref<GameObject> poolTerrains;
    Ref<GameObject> poolOthers;

    // Sound: the shared one-shot players and the clips by name (copied in at boot).
    std::vector<Ref<AudioSource>> audioSource;
    std::string audioBackgrond, audioRoadBonus, audioButton, audioTapPlay, audioOpenBox, audioSwipeMove,
        audioSwipeUp, audioSwipeDown, audioUpSkis, audioCollider, audioColliderDie, audioSurprise,
        audioShowMessage, audioRocket, audioCable, audioTrapoline, audioBrokenGlass, audioParReborn,
        audioParColSkis, audioBonusText, audioEatBonusBox, audioPoStart, audioPoNear, audioPoFar;

    // Parts of the main screen, set when it is created
    Ref<GameObject> mainCharacter;
    Ref<GameObject> itemShoeLeft;
    Ref<GameObject> itemShoeRight;
    Ref<GameObject> itemMagnet;
    Ref<GameObject> itemRocket;
    Ref<GameObject> itemCable;
    Ref<GameObject> panelShowEatItemsLeft;
    Ref<GameObject> panelShowEatItemsRight;
    Ref<GameObject> panelEffectAddPoint;
    Ref<GameObject> panelHighScoreNow;
    Ref<GameObject> panelViewEnemy;
    Ref<GameObject> panelGameGuide;
    Ref<GameObject> panelMissions;
    Ref<GameObject> panelChallenge;
    Ref<GameObject> panelBonus;
    Ref<GameObject> panelCrackGlass;
    Ref<GameObject> panelBGEffectBonus;
    Ref<GameObject> panelTextEffectBonus;
    Ref<GameObject> panelTextEffectWinLose;
    Ref<GameObject> panelFakeCity;
    Ref<GameObject> containMesItems;
    Ref<GameObject> containButtonBuy;
    Ref<GameObject> containEffectAddPoint;
    Ref<GameObject> mesSaveMeBox;
    Ref<GameObject> mesNotEnoughKey;
    Ref<GameObject> bonusFirstBox;
    Ref<GameObject> resultOnlineBox;
    Ref<GameObject> parentResultOnline;
    Ref<GameObject> parReborn;
    Ref<GameObject> parSkisCollider;
    Ref<GameObject> parSpeedFly;
    Ref<GameObject> containMainGame;
    Ref<GameObject> containHeroConstruct;
    Ref<GameObject> containAchievement;
    Ref<GameObject> containShopItem;
    Ref<GameObject> containHighScore;
    Ref<GameObject> containOpenBox;
    Ref<Text> textXPointPlay;
    RunLinks runLinks;
};

extern ModulesState Modules;

} // namespace zarnivo

#include "core/ModulesFields.inl"
