#pragma once

#include "core/StatusGame.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Text.h"
#include "hero/EnemyController.h"
#include "hero/StatusHero.h"
#include "hero/TypeAniRun.h"
#include "hero/TypeCollider.h"
#include "world/TypeFalling.h"
#include "world/TypeItems.h"

#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace zarnivo {

class BoxCollider;
class ItemInformation;
class Rigidbody;
class TerrainController;

// The hero's calls into parts of the game that are wired to him from outside: power-ups,
// the camera, the run's end, the race and the recorder. Whoever owns the other
// side fills the call in; an empty one does nothing, so the hero runs on his own in a bare
// scene (menus, tests).
struct HeroLinks {
    // Pickup effects: the kind, the pickup's x, bought in the shop.
    std::function<void(TypeItems, float, bool)> runFunctionItem;
    // Ends every power-up indicator of a kind (and with it the power-up).
    std::function<void(TypeItems)> removeProgress;
    // End of a flight at the top of its jump.
    std::function<void()> removeJumperItem, removeRocketItem, removeCableItem;
    std::function<void(bool)> setAllowHoverbike;
    std::function<void()> handleGameOver;
    std::function<void()> buttonStopRecord;
    // Sparks of the hoverboard under the hero, left or right side.
    std::function<void(bool)> playSparks;
    // Whether an indicator of that power-up is shown (a flight hovers while it is).
    std::function<bool(TypeItems)> hasIndicator;
    // The hero drops off the bonus road (0: falling).
    std::function<void(int)> setDownBonusRoad;

    // Camera: smoothing time back to normal, set, or to its origin; offset back to normal;
    // follow another object (null: the hero); pitch down by degrees; height fog.
    std::function<void()> resetTimeFollow;
    std::function<void(float)> setTimeFollow;
    std::function<void()> timeFollowToOrigin;
    std::function<void()> resetDeltaPoint;
    std::function<void(GameObject*)> setObjectFollow;
    std::function<void(float)> lowerPitch;
    std::function<void(bool)> heightFog;
    std::function<void()> resetFog;
};

// The player's runner. He stays at depth 0 while the track streams toward him: he changes
// lane, jumps, rolls, falls and lands, bounces back from side hits, flies with power-ups,
// reads every contact and pickup, and crashes. The same component sits on the hero copies
// shown in menus (`onlyShowMenu`), which do none of this.
class HeroController final : public Component {
    ZARNIVO_COMPONENT(HeroController)
public:
    // Commands from the swipes; with checkMoreMove a command that cannot run now is queued.
    void MoveLeft(bool checkMoreMove = false);
    void MoveRight(bool checkMoreMove = false);
    void MoveUp(bool checkMoreMove = false);
    void MoveDown(bool checkMoreMove = false);
    // Back to running in the middle lane: run start and continue.
    void ReStart();
    void SetupShowMenu(int indexValue);
    glm::vec3 GetOldPoint() const { return oldPointBefore; }
    // Height of the ground under the middle lane at the hero's depth, 0 when none.
    float GetGroundNear();
    // The race halts the hero.
    void SetStopGame();
    // Plays a clip on a menu copy; answers its duration.
    float CallAniMenu(const std::string& clip, float speedAni, bool loopAni = true);
    // Crashes with the given fall.
    void ColliderWithBarrier(TypeFalling typeDie);
    // Applies a pickup taken at x: coins are counted here, power-ups go to
    // links.runFunctionItem.
    void RunFunctionItem(TypeItems codeItem, float pointXItems, bool useBuy = false);

    // Power-ups: the hero's side of pickups, flights, the hoverboard and the bonus road.
    // The hoverboard button: a board from stock, when the run allows one.
    void UseSkis();
    // Moves straight into the lane nearest a pickup's x.
    void SetLaneFollowItem(float pointXItems);
    // Flights run the track faster (factor of speedAddUseRocket) and widen the hero's box.
    void CreateEffectItemFly(float factor);
    void RemoveEffectItemFly();
    // Leaps off a flight pickup, the trampoline or the bonus-road ramp.
    void JumpItem();
    // A power-up changes the run mode: its run clip loops, and with endRoll a roll ends.
    void SetRunMode(TypeAniRun mode, bool endRoll);
    // Plays a clip once for a power-up's start (trampoline, bonus road, balloon lift-off).
    void PlayItemClip(TypeAniRun type);
    // End of a flight: its fall clip, then the mode of the board and magnet still on.
    void LandFromFlight();
    // The balloon lifts the hero: no lane change, jump or bounce goes on.
    void StopMoves();
    // The leap onto the bonus road at its top, every frame.
    void RunBonusLeap();
    // Off the bonus road: 0 falling, 1 knocked back, other values standing.
    void SetDownBonusRoad(int typeAni);
    void CheckEffectBonusDone();
    void RemoveGuide();
    TypeAniRun LandingMode() const;

    // What the current clip and power-ups allow.
    bool CheckAniRunBasic() const;
    bool CheckAniAllowReturnRun() const;
    bool CheckAniAllowJump() const;
    bool CheckAniAllowDown() const;
    bool CheckAniAllowSkis() const;

    // Delayed calls by name.
    void ShowBoxSaveMe();
    void DestroyBalloon();
    void SetBackObjectFollow();
    void UpdateFarEnemy();
    void CheckCeintBlock();

    TypeAniRun GetAniRunNow() const { return mesAniRunNow; }
    TypeAniRun GetTypeAniRun() const { return typeAniRun; }
    TypeCollider GetTypeCollider() const { return typeCollider; }
    int GetAddMoreMove() const { return addMoreMove; }
    int GetLaneNew() const { return numberLaneNew; }
    bool IsDown() const { return isDown; }
    bool IsOnGround() const { return doneJumpHero; }
    bool IsJumping() const { return mesStartJump; }
    bool IsFalling() const { return checkFalling; }
    bool IsBouncing() const { return mesStartBack; }
    bool IsMoving() const { return mesStartMove; }
    float GetMaxHeightJump() const { return maxHeightJump; }

    StatusHero statusHero = StatusHero::run;

    // Tuning.
    float moveLeftRight = 5.0f;
    float speedMoveLeftRight = 1.0f;
    float speedMoveBack = 1.0f;
    float jumpNormalHeight = 5.0f, speedJumpNormal = 1.0f;
    float jumpPowerHeight = 7.0f, speedJumpPower = 1.0f;
    float jumpRocketHeight = 20.0f, speedJumpRocket = 1.0f;
    float jumpJumperHeight = 20.0f, speedJumpJumper = 1.0f;
    float jumpCableHeight = 20.0f, speedJumpCable = 1.0f;
    float jumpBonusHeight = 10.0f, speedJumpBonus = 1.0f;
    float balloonHeight = 100.0f, speedBalloonFly = 1.0f;
    float numSpeedAct = 2.0f;
    float numSpeedAni = 3.0f;
    Ref<GameObject> pointCheckRay;
    Ref<GameObject> myCollider;
    float timeFlying = 0.0f;
    float timeFallNormal = 0.2f, timeFallPower = 0.3f, timeFallJumper = 2.0f;

    // Clips, by name on the hero's clip player.
    Ref<Animation> aniHero;
    std::string aniIdleMenu, aniActionMenu, aniOhNoMenu;
    std::string aniRunNormal, aniRunMagnet, aniRunSkis, aniRunSkisMagnet, aniRunRocket, aniRunRocketMagnet,
        aniRunCable, aniRunCableMagnet, aniRunJumper, aniRunBonus;
    std::vector<std::string> aniJumpNormal, aniJumpPower, aniJumpMagnet, aniJumpMagnetPower, aniJumpSkis,
        aniJumpSkisPower, aniJumpSkisMagnet, aniJumpSkisMagnetPower;
    std::string aniFallNormal, aniFallMagnet, aniFallSkis, aniFallSkisMagnet, aniFallRocket, aniFallCable,
        aniFallJumper;
    std::string aniLeftNormal, aniLeftMagnet, aniLeftSkis, aniLeftSkisMagnet, aniLeftRocket,
        aniLeftRocketMagnet;
    std::vector<std::string> aniLeftCable, aniLeftCableMagnet;
    std::string aniRightNormal, aniRightMagnet, aniRightSkis, aniRightSkisMagnet, aniRightRocket,
        aniRightRocketMagnet;
    std::vector<std::string> aniRightCable, aniRightCableMagnet;
    std::vector<std::string> aniDownNormal, aniDownMagnet, aniDownSkis, aniDownSkisMagnet;
    std::string aniCallSkis, aniMoveUp, aniMoveDown, aniDriver, aniSideLeft, aniSideRight;
    std::string aniLeftSkisWall, aniRightSkisWall, aniLeftSkisWallMagnet, aniRightSkisWallMagnet;
    std::string aniDieFront, aniDieBack, aniDieBackScene, aniDieCatch;

    // Power-up models and the bonus-road transition.
    Ref<GameObject> mySkis;
    Ref<GameObject> skisNow;
    Ref<GameObject> skisHide;
    Ref<GameObject> myHotAirBalloon;
    bool hideMeshBonus = false;
    // The run's coin counter on the HUD.
    Ref<Text> textCoinPlay;
    // The chaser, sent to his near point when he catches the hero.
    Ref<EnemyController> enemyController;

    // The catalogue entry: the hero's code, the body rig that carried items fasten to,
    // the price in coins, the description's index and an optional badge picture.
    std::string idHero = "001";
    std::string codeBody = "N01";
    float costHero = 10000.0f;
    int noteHero = 0;
    std::string iconSale;
    // The letter and its place in the word of the last challenge token touched.
    std::string valueChallenge;
    int indexChallenge = -1;
    HeroLinks links;

    static void describe(Fields<HeroController>& f) {
        f.field("moveLeftRight", &HeroController::moveLeftRight);
        f.field("speedMoveLeftRight", &HeroController::speedMoveLeftRight);
        f.field("speedMoveBack", &HeroController::speedMoveBack);
        f.field("jumpNormalHeight", &HeroController::jumpNormalHeight);
        f.field("speedJumpNormal", &HeroController::speedJumpNormal);
        f.field("jumpPowerHeight", &HeroController::jumpPowerHeight);
        f.field("speedJumpPower", &HeroController::speedJumpPower);
        f.field("jumpRocketHeight", &HeroController::jumpRocketHeight);
        f.field("speedJumpRocket", &HeroController::speedJumpRocket);
        f.field("jumpJumperHeight", &HeroController::jumpJumperHeight);
        f.field("speedJumpJumper", &HeroController::speedJumpJumper);
        f.field("jumpCableHeight", &HeroController::jumpCableHeight);
        f.field("speedJumpCable", &HeroController::speedJumpCable);
        f.field("jumpBonusHeight", &HeroController::jumpBonusHeight);
        f.field("speedJumpBonus", &HeroController::speedJumpBonus);
        f.field("balloonHeight", &HeroController::balloonHeight);
        f.field("speedBalloonFly", &HeroController::speedBalloonFly);
        f.field("numSpeedAct", &HeroController::numSpeedAct);
        f.field("numSpeedAni", &HeroController::numSpeedAni);
        f.field("pointCheckRay", &HeroController::pointCheckRay);
        f.field("myCollider", &HeroController::myCollider);
        f.field("timeFlying", &HeroController::timeFlying);
        f.field("timeFallNormal", &HeroController::timeFallNormal);
        f.field("timeFallPower", &HeroController::timeFallPower);
        f.field("timeFallJumper", &HeroController::timeFallJumper);
        f.field("statusHero", &HeroController::statusHero);
        f.field("aniHero", &HeroController::aniHero);
        f.field("aniIdleMenu", &HeroController::aniIdleMenu);
        f.field("aniActionMenu", &HeroController::aniActionMenu);
        f.field("aniOhNoMenu", &HeroController::aniOhNoMenu);
        f.field("aniRunNormal", &HeroController::aniRunNormal);
        f.field("aniRunMagnet", &HeroController::aniRunMagnet);
        f.field("aniRunSkis", &HeroController::aniRunSkis);
        f.field("aniRunSkisMagnet", &HeroController::aniRunSkisMagnet);
        f.field("aniRunRocket", &HeroController::aniRunRocket);
        f.field("aniRunRocketMagnet", &HeroController::aniRunRocketMagnet);
        f.field("aniRunCable", &HeroController::aniRunCable);
        f.field("aniRunCableMagnet", &HeroController::aniRunCableMagnet);
        f.field("aniRunJumper", &HeroController::aniRunJumper);
        f.field("aniRunBonus", &HeroController::aniRunBonus);
        f.field("aniJumpNormal", &HeroController::aniJumpNormal);
        f.field("aniJumpPower", &HeroController::aniJumpPower);
        f.field("aniJumpMagnet", &HeroController::aniJumpMagnet);
        f.field("aniJumpMagnetPower", &HeroController::aniJumpMagnetPower);
        f.field("aniJumpSkis", &HeroController::aniJumpSkis);
        f.field("aniJumpSkisPower", &HeroController::aniJumpSkisPower);
        f.field("aniJumpSkisMagnet", &HeroController::aniJumpSkisMagnet);
        f.field("aniJumpSkisMagnetPower", &HeroController::aniJumpSkisMagnetPower);
        f.field("aniFallNormal", &HeroController::aniFallNormal);
        f.field("aniFallMagnet", &HeroController::aniFallMagnet);
        f.field("aniFallSkis", &HeroController::aniFallSkis);
        f.field("aniFallSkisMagnet", &HeroController::aniFallSkisMagnet);
        f.field("aniFallRocket", &HeroController::aniFallRocket);
        f.field("aniFallCable", &HeroController::aniFallCable);
        f.field("aniFallJumper", &HeroController::aniFallJumper);
        f.field("aniLeftNormal", &HeroController::aniLeftNormal);
        f.field("aniLeftMagnet", &HeroController::aniLeftMagnet);
        f.field("aniLeftSkis", &HeroController::aniLeftSkis);
        f.field("aniLeftSkisMagnet", &HeroController::aniLeftSkisMagnet);
        f.field("aniLeftRocket", &HeroController::aniLeftRocket);
        f.field("aniLeftRocketMagnet", &HeroController::aniLeftRocketMagnet);
        f.field("aniLeftCable", &HeroController::aniLeftCable);
        f.field("aniLeftCableMagnet", &HeroController::aniLeftCableMagnet);
        f.field("aniRightNormal", &HeroController::aniRightNormal);
        f.field("aniRightMagnet", &HeroController::aniRightMagnet);
        f.field("aniRightSkis", &HeroController::aniRightSkis);
        f.field("aniRightSkisMagnet", &HeroController::aniRightSkisMagnet);
        f.field("aniRightRocket", &HeroController::aniRightRocket);
        f.field("aniRightRocketMagnet", &HeroController::aniRightRocketMagnet);
        f.field("aniRightCable", &HeroController::aniRightCable);
        f.field("aniRightCableMagnet", &HeroController::aniRightCableMagnet);
        f.field("aniDownNormal", &HeroController::aniDownNormal);
        f.field("aniDownMagnet", &HeroController::aniDownMagnet);
        f.field("aniDownSkis", &HeroController::aniDownSkis);
        f.field("aniDownSkisMagnet", &HeroController::aniDownSkisMagnet);
        f.field("aniCallSkis", &HeroController::aniCallSkis);
        f.field("aniMoveUp", &HeroController::aniMoveUp);
        f.field("aniMoveDown", &HeroController::aniMoveDown);
        f.field("aniDriver", &HeroController::aniDriver);
        f.field("aniSideLeft", &HeroController::aniSideLeft);
        f.field("aniSideRight", &HeroController::aniSideRight);
        f.field("aniLeftSkisWall", &HeroController::aniLeftSkisWall);
        f.field("aniRightSkisWall", &HeroController::aniRightSkisWall);
        f.field("aniLeftSkisWallMagnet", &HeroController::aniLeftSkisWallMagnet);
        f.field("aniRightSkisWallMagnet", &HeroController::aniRightSkisWallMagnet);
        f.field("aniDieFront", &HeroController::aniDieFront);
        f.field("aniDieBack", &HeroController::aniDieBack);
        f.field("aniDieBackScene", &HeroController::aniDieBackScene);
        f.field("aniDieCatch", &HeroController::aniDieCatch);
        f.field("mySkis", &HeroController::mySkis);
        f.field("skisNow", &HeroController::skisNow);
        f.field("skisHide", &HeroController::skisHide);
        f.field("myHotAirBalloon", &HeroController::myHotAirBalloon);
        f.field("hideMeshBonus", &HeroController::hideMeshBonus);
        f.field("textCoinPlay", &HeroController::textCoinPlay);
        f.field("enemyController", &HeroController::enemyController);
        f.field("onlyShowMenu", &HeroController::onlyShowMenu);
        f.field("idHero", &HeroController::idHero);
        f.field("codeBody", &HeroController::codeBody);
        f.field("costHero", &HeroController::costHero);
        f.field("noteHero", &HeroController::noteHero);
        f.field("iconSale", &HeroController::iconSale);
        f.routine("ShowBoxSaveMe", &HeroController::ShowBoxSaveMe);
        f.routine("DestroyBalloon", &HeroController::DestroyBalloon);
        f.routine("SetBackObjectFollow", &HeroController::SetBackObjectFollow);
        f.routine("UpdateFarEnemy", &HeroController::UpdateFarEnemy);
        f.routine("CheckCeintBlock", &HeroController::CheckCeintBlock);
        f.routine("ReStart", &HeroController::ReStart);
        f.routine("SetStopGame", &HeroController::SetStopGame);
        f.routine("CheckEffectBonusDone", &HeroController::CheckEffectBonusDone);
        f.routine("RemoveGuide", &HeroController::RemoveGuide);
        f.routine("UseSkis", &HeroController::UseSkis);
    }

protected:
    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    void OnTriggerEnter(BoxCollider& other) override;

private:
    friend struct HeroTestAccess;

    // Movement.
    void MoveSide(bool left, bool checkMoreMove);
    void MoveHero(bool moveLeft);
    void RunMoveHero();
    void SetDoneMoveLeftRight();
    void RunMoreMove();
    void GuideStep(int fromStep);
    void JumpHero();
    void RunJumpHero();
    void SetFallJumpHero();
    void AddForceHero(float value = 7.0f);
    bool ResetDown(bool addFore, bool checkDown);
    bool SetFallingAfterAction(bool addFore, bool checkDown);
    bool CheckNearGround(float heightCheck);
    void StartFall();
    void HandleOnTerrain();
    void BackHero(float timeMore = 1.0f);
    void RunBackHero();
    void SetDoneBackHero();
    void GetCollWhenBack();
    void BounceAndFreeze(float timeMore);
    void FlyBalloon();
    void RunFlyBalloon();
    void SetFallBalloon();
    void CheckOutOfWorld();
    void EndSlowDown();
    bool CastUp(float& hitY, int& hitLayer);

    // Body modes.
    void SetRigibodyNormal();
    void SetRigibodyScripted(bool kinematic);
    void StopBody(bool sleep);
    void PlaceAt(const glm::vec3& p);
    glm::vec3 LanePoint() const;

    // Contacts and crashes.
    TypeCollider ClassifyContact(const Collision& collision);
    void ApplyContact(TypeCollider kind, const Collision& collision);
    void StartWallRide(bool leftWall);
    void ColliderObjectSlowSpeed();
    void RebornSkis();
    void ShowPanelCrack();
    void BalloonLanding(GameObject& ground);

    // Animation.
    void CallAniNew(const std::string& clip, TypeAniRun type, bool loopAni = true, float speedMore = 1.0f,
                    float speedAdd = 0.0f, float maxSpeed = -1.0f);
    void CallAniNewFrom(const std::vector<std::string>& clips, TypeAniRun type, bool loopAni = true,
                        float speedMore = 1.0f);
    void ReturnRunBasic();
    void SetReturnRunBasic(bool autoReturn = true);
    void PlayRunClip(TypeAniRun mode);
    void PlayMoveClip(bool left);
    void PlayJumpClip();
    void PlayDownClip();
    void PlayFallClip();
    bool ClipFinished() const;
    const std::string* RunClipOf(TypeAniRun mode) const;
    bool InFlight() const;

    static glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);
    // Switches a panel or dialog on and fires its animator's "TriOpen".
    static void ShowAndOpen(GameObject* object);
    static int InstanceId(const RefBase& object);
    Rigidbody* body() const;
    TerrainController* Terrain();

    // Lanes.
    int numberLaneOld = 0;
    int numberLaneNew = 0;
    glm::vec3 oldPointBefore{0.0f};
    bool mesStartMove = false, doneMoveLeftRight = true, stopMoveLeftRight = false;
    float speedMove = 1.0f;
    int sightCheckMove = 1;
    // Jumps and falls.
    bool mesStartJump = false, doneJumpHero = true;
    float speedJump = 1.0f, maxHeightJump = 100.0f, timeBeginJump = 0.0f, timeLerpJump = 100.0f;
    bool checkFalling = false;
    float countTimeFallNormal = 0.0f, countTimeFallPower = 0.0f, countTimeFallJumper = 0.0f;
    // Roll.
    bool isDown = false;
    float originScaleX = 1.0f, originScaleY = 1.0f, originPointY = 0.5f;
    // Bounce back.
    bool mesStartBack = false, doneBackHero = true;
    float speedBack = 1.0f;
    int sightCheckBack = 1;
    int handleJumpSkisWall = 0;
    int addMoreMove = 0;
    int onlyShowMenu = 0;
    // Balloon.
    bool mesFlyBalloon = false, isFlying = false;
    float speedFlying = 1.0f, runTimeFlying = 0.0f;
    // Contacts.
    TypeCollider typeCollider = TypeCollider::top;
    int checkEnterExitCol = 0;
    std::vector<Ref<BoxCollider>> listCollCheck;
    Ref<GameObject> itemCamera;
    bool overBonusRoad = false;
    // Clips.
    TypeAniRun mesAniRunNow = TypeAniRun::runNormal;
    TypeAniRun typeAniRun = TypeAniRun::runNormal;
    std::string clipNow_; // the clip last started by CallAniNew

    Ref<TerrainController> terrain_;
    bool originTaken_ = false;
};

} // namespace zarnivo
