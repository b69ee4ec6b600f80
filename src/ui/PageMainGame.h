#pragma once

#include "core/CurrentLanguage.h"
#include "core/StatusGame.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchArea.h"
#include "text/AllLanguages.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <utility>
#include <vector>

namespace zarnivo {

class CameraController;
class ChangeHeightFog;
class HeroController;
class TerrainController;

// The main screen: the menu and the in-run HUD in one. It holds every page, dialog and HUD
// piece and hands the shared ones to the state record when it wakes; turns touches and the
// back key into hero commands and dialogs; makes the hero, the chaser and the police car
// for each run and plays the short police intro; shows the in-run consumable buttons, the
// key and hoverboard counters and the opponent's avatar; and opens the other pages from its
// menu buttons.
//
// Other screens call its routines by name on `Modules.containMainGame`.
class PageMainGame final : public Component {
    ZARNIVO_COMPONENT(PageMainGame)
public:
    // What the recorder of gameplay videos is asked to do.
    enum class RecordCommand { start, pause, resume, stop, share };

    // The live main screen, or null (the dialogs that relabel it reach it here; the run's
    // rules reach it through the calls it wires into `Modules.runLinks`).
    static PageMainGame* Current();

    // Page containers and the two layers of the screen.
    Ref<GameObject> containMainGame, containHeroConstruct, containAchievement, containShopItem,
        containHighScore, containOpenBox, containUIMenu, containUIPlay;
    // HUD texts.
    Ref<Text> textTotalSkis, textTotalKeys, textCoinPlay, textScorePlay, textXPointPlay, textHighScore,
        textSkis, textKey, textNeedKeys, textTotalKeySave;
    // HUD panels and templates.
    Ref<GameObject> containMesItems, containButtonBuy, containEffectAddPoint, panelShowEatItemsLeft,
        panelShowEatItemsRight, panelShowBuyItems, panelEffectAddPoint, panelHighScoreNow, panelViewEnemy,
        panelGameGuide, panelMissions, panelChallenge, panelBonus, panelCrackGlass, panelFakeCity,
        panelBGEffectBonus, panelTextEffectBonus, panelTextEffectWinLose, parentResultOnline;
    // Dialogs.
    Ref<GameObject> mesSaveMeBox, mesPauseGame, mesCountTime, mesNotEnoughKey, mesSetting, getSkisBox,
        getKeysBox, missionsBox, challengeBox, listLanguageBox, rateBox, shareFBBox, inviteFBBox, networkBox,
        roomBox, bonusFirstBox, findOpponentsBox, resultOnlineBox;
    // Models, effects and anchors.
    Ref<GameObject> enemyLeft, policeCar, itemShoeLeft, itemShoeRight, itemMagnet, itemRocket, itemCable,
        parSpeedFly, parReborn, parSkisCollider, parentCam, parentSkis, parentKey;
    glm::vec3 pointStartEnemyLeft{0.0f}, pointStartEnemyRight{0.0f}, pointPoliceCar{0.0f};
    // Video recording.
    Ref<GameObject> butShareVideo;
    Ref<Image> imgRecordIcon;
    glm::vec4 colorRecordStop{1.0f};
    glm::vec4 colorRecordStart{1.0f, 0.2f, 0.2f, 1.0f};
    int statusRecord = 0; // 0 stopped, 1 recording, 2 paused
    Ref<Button> buttonPause;
    // Labels that follow the language.
    Ref<Text> textTapToPlay, textButMission, textButChallenge, textButTopRun, textButHero, textButShop,
        textButOnline, textButApply, textButCancel, textButUpVideo, textFindOpponents, textTitleBonusFirst,
        textContentBonusFirst, textButtonBonusFirst, textNoteGetFree;

    // Swipes: where the touch began, the last tap ((-1000, -1000) when none), whether this
    // touch may still swipe, its swipe so far, and the thresholds in reference pixels.
    glm::vec2 startPos{0.0f};
    glm::vec2 oldTap{-1000.0f, -1000.0f};
    bool firstSwipe = false;
    std::string oldSwipe;
    float minSwipeDistX = 50.0f, minSwipeDistY = 50.0f;
    float originSwipeDistX = 50.0f, originSwipeDistY = 50.0f;

    // Counters last shown, and the wait for the opponent list.
    int oldValueSkis = 0, oldValueKeys = 0;
    int maxTime = 5;
    int Runtime = 0;

    // The police intro.
    bool mesAniStart = false;
    float timeAniStart = 1.0f;
    float runTimeAniStart = 0.0f;
    glm::vec3 pointHeroTarget{0.0f}, pointEnemyLeftTarget{0.0f};
    Ref<GameObject> createEnemyLeft, carPolice;

    // Scene pieces the screen drives: its play animation (on the world camera, which stops
    // it once it follows the hero), the touch area, the track stream, the camera and the
    // height fog; the pictures of the consumable buttons and of a missing avatar.
    Ref<Animator> aniMainGame;
    Ref<TouchArea> touchArea;
    Ref<TerrainController> terrainController;
    Ref<CameraController> cameraController;
    Ref<ChangeHeightFog> changeHeightFog;
    std::string iconHeadStart = "icon-headstart";
    std::string iconScoreBooster = "icon-scorebooster";
    std::string iconAvatarNull = "avatar-none";
    // The run's score: points per unit of track run, and the "target passed" effect with
    // the container it shows in.
    float pointBySpeed = 1.0f;
    Ref<GameObject> effectAvatar, containEffectAvatar;
    float oldTimeEffect = 0.0f;

    // The gameplay recorder, filled by whoever owns it; it answers whether it accepted the
    // command. Without one nothing is recorded.
    std::function<bool(RecordCommand)> recorder;

    static void describe(Fields<PageMainGame>& f);

    // Touches from the touch area.
    void InputButtonDown();
    void InputButtonStay();
    void InputButtonUp();
    // True when no dialog is showing.
    bool CheckNoMessageShow() const;

    // Reset before every run and on return to the menu; then the queued tap to play, or
    // the rating prompt.
    void ResetGame();
    void CheckTapNow();
    void ShowRateBox();
    void CreateCharacters();

    // Tap to play → the play animation → StartMainGame → the intro → play.
    void ClickPlayGame(bool playAudio = true);
    void StartMainGame();
    void SetupCharacterStart();
    void SetupCharacterPlay();
    void HideCarPolice();

    // In-run consumable buttons.
    void CreateButtonItemBuys();
    void ReCreateButtonItemBuys();
    void CallButtonItemBuy(float pointX, float pointY, const std::string& iconButton, int totalTime,
                           const std::string& codeItem);

    // Counters, banners and the opponent's avatar.
    void EffectAddSkisKeys();
    void UpdateNewTotalSkis();
    void UpdateNewTotalKey();
    void UpdateKeys();
    void UpdateNeedKeys(int total);
    void ShowMissionsChallenge();
    void AudoHideChallenge();
    void CheckAvatarEnemy();
    void UpdateAvatarEnemy();
    // The check's name, made once: it asks for itself again every second of a run while
    // the best scores to beat have not come.
    static const std::string kCheckAvatarEnemy;

    // The run's score: the track ran `distance` this frame (`forward` false while it runs
    // backwards into a bonus scene). Scores it outside the guide and counts down to the
    // next target to beat, the best score or the friends still ahead.
    void TrackRan(float distance, bool forward);
    // Spawns the "target passed" effect with a picture and a text, at most every 0.2 s.
    void CreateEffectAvatar(const std::string& sprite, const std::string& text);
    // The score as the run screen shows it: the nearest integer, at least 7 digits.
    static std::string FormatScore(float score);

    // Menu buttons.
    void ButtonPauseGameClick();
    void ButtonRankingClick();
    void ButtonHeroClick();
    void ButtonShopClick();
    void ButtonOnlineClick();
    void ButtonSettingClick();
    void ButtonSkisMenuClick();
    void ButtonKeyMenuClick();
    void ButtonMissionsClick();
    void ButtonChallengeClick();
    void ButtonRateClick();
    void ButtonShareFacebook();
    void ButtonInviteFacebook();
    void ButtonRecord();
    void ButtonStopRecord();
    void ButtonUploadVideo(GameObject* myButton);

    // Every label in the current language.
    void ChangeAllLanguage();

    // The hero of this run, or null.
    HeroController* Hero() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ResetDoubleTap();
    void ClickPlayGameTap() { ClickPlayGame(true); }
    void ButtonUploadVideoShare() { ButtonUploadVideo(butShareVideo.get()); }
    void EndIntro();
    void CopyToModules() const;
    void OpenPage(GameObject* page);
    void OpenDialog(GameObject* dialog, const std::string& fill = "StartShowMessage");
    void StopRecord();
    bool AskRecorder(RecordCommand command) const;
    void WireRunLinks();
    void WireHero(HeroController& hero);

    void UpdateTargetPanel();
    void DestroyDueEffects();

    static void SetLabel(Text* label, const std::string& value);
    static void Show(GameObject* object, bool value);

    // Passed-target effects and the time each is due to go.
    std::vector<std::pair<Ref<GameObject>, double>> effectsShown_;
};

} // namespace zarnivo
