// The hero's side of the power-ups: the lane of a pickup, the flights' speed-up, the run
// modes the power-ups switch, the hoverboard button, and the way onto and off the bonus road.

#include "core/Modules.h"
#include "core/SaveBatch.h"
#include "core/SceneCalls.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hero/CameraController.h"
#include "hero/HeroController.h"
#include "hero/ItemAddHero.h"
#include "hero/PowerUpController.h"
#include "hero/ShadowFixed.h"
#include "text/AllLanguages.h"
#include "world/TerrainController.h"

#include <cmath>

namespace zarnivo {

namespace {

// Changes the hero's run mode, collider and speed as power-ups come and go, and runs the trip to
// the bonus road. typeAniRun keeps the mode he returns to after a clip, and LandingMode works it
// out from the board and magnet flags once a flight ends. The trip goes in stages: JumpHero lifts
// him, RunBonusLeap swaps the scene behind the flash and later drops him, SetDownBonusRoad or a
// crash begins the way back and CheckEffectBonusDone finishes it. Both ways share the status
// bonusEffect; overBonusRoad is false on the way in and true on the way out.
Animator* FlashAnimator() {
    GameObject* flash = Modules.panelBGEffectBonus.get();
    return flash ? flash->GetComponent<Animator>() : nullptr;
}

template <class T> T* FindInScene(Scene* scene) {
    return scene ? scene->FindComponent<T>() : nullptr;
}

// Where the run's music plays: the main screen's own player, else the hero's.
GameObject* MusicObject(Scene* scene, GameObject& fallback) {
    Component* page = scene ? scene->FindComponentNamed("PageMainGame") : nullptr;
    return page ? &page->gameObject() : &fallback;
}

void SetGuideText(const TextList& text) {
    GameObject* panel = Modules.panelGameGuide.get();
    GameObject* label = panel ? GetChildObject(panel, "TextGuide") : nullptr;
    if (auto* t = label ? label->GetComponent<Text>() : nullptr) {
        const int lang = Modules.indexLanguage;
        // A language index outside the table, such as -1, falls back to the first text.
        t->text = text[static_cast<std::size_t>(lang >= 0 && lang < kLanguageCount ? lang : 0)];
    }
}

} // namespace

// Reads the flags, not typeAniRun, so a power-up that ends must clear its flag before the call.
TypeAniRun HeroController::LandingMode() const {
    if (Modules.useSkis) return Modules.useMagnet ? TypeAniRun::runSkisMagnet : TypeAniRun::runSkis;
    return Modules.useMagnet ? TypeAniRun::runMagnet : TypeAniRun::runNormal;
}

void HeroController::SetLaneFollowItem(float pointXItems) {
    const long r = std::lround(pointXItems);
    // Works on the rounded value: 1.4 becomes 1 and gives the middle lane, 1.6 becomes 2 and gives
    // lane 1.
    const int lane = r < -1 ? -1 : (r > 1 ? 1 : 0);
    numberLaneOld = numberLaneNew = lane;
    PlaceAt({static_cast<float>(lane) * moveLeftRight, transform().position().y, 0.0f});
    // Moved along with the lane, or a bounce would return him to the lane he left.
    oldPointBefore = transform().position();
}

// Speed and width are set from a base and not multiplied up, so a second call cannot widen the
// collider to four times originScaleX.
void HeroController::CreateEffectItemFly(float factor) {
    Modules.speedAddMoreUse = Modules.speedAddUseRocket * factor;
    if (GameObject* effect = Modules.parSpeedFly.get()) {
        effect->SetActive(true);
        CallOn(effect, "Play");
    }
    if (myCollider) {
        Transform& t = myCollider->transform();
        t.SetLocalScale({2.0f * originScaleX, t.localScale().y, t.localScale().z});
    }
}

void HeroController::RemoveEffectItemFly() {
    Modules.speedAddMoreUse = 1.0f;
    if (GameObject* effect = Modules.parSpeedFly.get()) {
        CallOn(effect, "Stop");
        effect->SetActive(false);
    }
    if (myCollider) {
        Transform& t = myCollider->transform();
        t.SetLocalScale({originScaleX, t.localScale().y, t.localScale().z});
    }
}

// Skips the checks in MoveUp, so a pickup lifts him even in the middle of a jump; the flag for its
// mode must already be set.
void HeroController::JumpItem() {
    JumpHero();
}

void HeroController::SetRunMode(TypeAniRun mode, bool endRoll) {
    typeAniRun = mode;
    PlayRunClip(mode);
    if (endRoll) ResetDown(false, false);
}

// Where the clip is a passing one, typeAniRun takes the mode that follows: runBonus stores
// runNormal. Other types change nothing, not even a roll.
void HeroController::PlayItemClip(TypeAniRun type) {
    switch (type) {
    case TypeAniRun::runJumper:
        typeAniRun = TypeAniRun::runJumper;
        CallAniNew(aniRunJumper, type, false);
        break;
    case TypeAniRun::runBonus:
        typeAniRun = TypeAniRun::runNormal;
        CallAniNew(aniRunBonus, type, false);
        break;
    case TypeAniRun::balloonUp:
        typeAniRun = LandingMode();
        CallAniNew(aniMoveUp, type, false);
        break;
    default:
        return;
    }
    ResetDown(false, false);
}

void HeroController::LandFromFlight() {
    // Picks the clip from the flight's mode, so typeAniRun may be replaced only after the switch.
    switch (typeAniRun) {
    case TypeAniRun::runRocket:
    case TypeAniRun::runRocketMagnet:
        CallAniNew(aniFallRocket, TypeAniRun::fallRocket, false);
        break;
    case TypeAniRun::runJumper:
        CallAniNew(aniFallJumper, TypeAniRun::fallJumper, false);
        break;
    case TypeAniRun::runCable:
    case TypeAniRun::runCableMagnet:
        CallAniNew(aniFallCable, TypeAniRun::fallCable, false);
        break;
    default:
        break;
    }
    typeAniRun = LandingMode();
}

void HeroController::StopMoves() {
    // doneJumpHero and the lane numbers stay as they are, so a jump stopped here still counts as
    // unfinished in MoveUp.
    mesStartMove = mesStartJump = mesStartBack = false;
}

void HeroController::UseSkis() {
    ModulesState& m = Modules;
    // Also refuses a second board while one is in use, so no board is spent for nothing.
    if (onlyShowMenu > 0 || m.statusGame != StatusGame::play || m.useBonus || m.useSkis || InFlight() ||
        m.totalSkis < 1)
        return;
    // The guide's end and the board it spends land together.
    const SaveBatch use;
    if (m.gameGuide == "YES") {
        // In the tutorial the board is the fifth lesson, and only that.
        if (m.stepGuide != 4) return;
        m.stepGuide = 5;
        // Without a head start the tutorial is over here; otherwise gameGuide stays YES and the
        // text turns to the hoverbike.
        if (m.totalHeadStart <= 0) {
            SetGuideText(AllLanguages::playBeginMove);
            m.gameGuide = "NO";
            m.SaveGameGuide();
            Invoke("RemoveGuide", 1.0f);
        } else {
            m.SetAllowHoverbike(true);
            SetGuideText(AllLanguages::playUseHoverbike);
            if (GameObject* guide = m.panelGameGuide.get())
                if (GameObject* icon = GetChildObject(guide, "IconItemBuy"))
                    if (auto* image = icon->GetComponent<Image>()) image->SetEnabled(true);
        }
    }

    m.PlayAudioClipFree(m.audioUpSkis);
    if (PowerUpController* powerUps = gameObject().GetComponent<PowerUpController>())
        powerUps->ShowIndicator(TypeItems::hoverboard, 0);
    m.useSkis = true;
    PowerUpController::TracePowerUp(TypeItems::hoverboard, true);
    m.totalSkis -= 1;
    m.SaveSkis();
    GameObject* hero = m.mainCharacter ? m.mainCharacter.get() : &gameObject();
    skisNow = SetModelUseItem(hero, codeBody, mySkis.get(), "Skis");

    const bool magnet = typeAniRun == TypeAniRun::runMagnet || typeAniRun == TypeAniRun::runSkisMagnet;
    Animation* player = aniHero.get();
    // With a mounting clip, typeAniRun already holds the run that follows it; without one the run
    // clip starts at once.
    if (player && !aniCallSkis.empty() && player->state(aniCallSkis)) {
        if (typeAniRun == TypeAniRun::runMagnet)
            typeAniRun = TypeAniRun::runSkisMagnet;
        else if (typeAniRun == TypeAniRun::runNormal)
            typeAniRun = TypeAniRun::runSkis;
        CallAniNew(aniCallSkis, TypeAniRun::callSkis, false);
    } else {
        EndSlowDown();
        typeAniRun = magnet ? TypeAniRun::runSkisMagnet : TypeAniRun::runSkis;
        PlayRunClip(typeAniRun);
    }
    ResetDown(false, false);
}

void HeroController::RemoveGuide() {
    if (GameObject* guide = Modules.panelGameGuide.get()) guide->SetActive(false);
    // The panels come back just for data that exists, with values refreshed before they show.
    if (!Modules.dataMissionsUse.empty())
        if (GameObject* missions = Modules.panelMissions.get()) {
            Modules.UpdateValueMissions();
            missions->SetActive(true);
        }
    if (!Modules.dataChallengeUse.empty())
        if (GameObject* challenge = Modules.panelChallenge.get()) {
            Modules.UpdateValueChallenge();
            challenge->SetActive(true);
        }
}

// Must be called repeatedly: it waits for the height, then for the flash, then for startBonusRoad.
// hideMeshBonus marks that the second stage is done and keeps the scene swap from running twice.
void HeroController::RunBonusLeap() {
    if (onlyShowMenu > 0 || Modules.statusGame != StatusGame::bonusEffect || overBonusRoad ||
        !Modules.useBonus)
        return;
    const glm::vec3 p = transform().position();
    if (!hideMeshBonus && p.y < jumpBonusHeight) return; // still rising
    PlaceAt({p.x, jumpBonusHeight, 0.0f});

    if (!hideMeshBonus) {
        // Without an animator there is nothing to wait for and the swap goes ahead at once.
        Animator* flash = FlashAnimator();
        // Behind the full-screen flash the hero leaves the city for the bonus road.
        if (flash && !flash->IsInState("BGEffectBonusRoadShow")) return;
        hideMeshBonus = true;
        if (auto* shadow = FindInScene<ShadowFixed>(scene())) shadow->SetActiveShadow(false);
        for (GameObject* child : gameObject().children()) child->SetActive(false);
        numberLaneOld = numberLaneNew = 0;
        PlaceAt({0.0f, jumpBonusHeight, 0.0f});
        oldPointBefore = transform().position();
        if (enemyController) enemyController->HideMesh();
        if (TerrainController* terrain = Terrain()) terrain->SetBonusScene();
        if (auto* camera = FindInScene<CameraController>(scene()))
            camera->SetPointAngle({0.0f, 19.5f, -5.5f}, {25.0f, 0.0f, 0.0f}, Modules.timeShowChest, 1.0f);
        Modules.PlayAudioClipLoop(Modules.audioRoadBonus, MusicObject(scene(), gameObject()));
        if (flash) flash->SetTrigger("TriClose");
        return;
    }

    // JumpHero cleared this flag at take-off, so a true value belongs to this trip.
    if (!Modules.startBonusRoad) return;
    // The bonus scene has come in under the hero: he drops onto it.
    Modules.SetStatusGame(StatusGame::play);
    Modules.startBonusRoad = false;
    hideMeshBonus = false;
    mesStartMove = mesStartBack = false;
    if (auto* shadow = FindInScene<ShadowFixed>(scene())) shadow->SetActiveShadow(true);
    for (GameObject* child : gameObject().children()) child->SetActive(true);
    PlayFallClip();
    if (links.resetTimeFollow) links.resetTimeFollow();
    // Otherwise RunJumpHero would go on lifting him back to the top.
    mesStartJump = false;
    checkFalling = true;
    statusHero = StatusHero::fall;
    SetRigibodyNormal();
    oldPointBefore = LanePoint();
    AddForceHero(7.0f);
}

void HeroController::SetDownBonusRoad(int typeAni) {
    // Keeps a second call from starting the return while a flash is running.
    if (Modules.statusGame == StatusGame::bonusEffect) return;
    overBonusRoad = true;
    Modules.SetStatusGame(StatusGame::bonusEffect);
    // 0 plays the fall, 1 the crash, and other values leave him in the idle clip.
    if (typeAni == 0)
        PlayFallClip();
    else if (typeAni == 1)
        CallAniNew(aniDieBack, TypeAniRun::dieBack, false);
    else
        CallAniNew(aniIdleMenu, TypeAniRun::idleMenu, true, 1.0f, 0.0f, 1.0f);
    ShowAndOpen(Modules.panelBGEffectBonus.get());
    Invoke("CheckEffectBonusDone", 0.1f);
}

// Asks again after 0.1 s until the flash reaches its Show state; with no animator it goes straight
// on.
void HeroController::CheckEffectBonusDone() {
    if (Animator* flash = FlashAnimator(); flash && !flash->IsInState("BGEffectBonusRoadShow")) {
        Invoke("CheckEffectBonusDone", 0.1f);
        return;
    }
    // Behind the flash the hero is put back above the middle of the normal city.
    EndSlowDown();
    Modules.useBonus = false;
    PowerUpController::TracePowerUp(TypeItems::roadBonus, false);
    Modules.SetAllowHoverbike(true);
    numberLaneOld = numberLaneNew = 0;
    PlaceAt({0.0f, jumpCableHeight, 0.0f});
    oldPointBefore = transform().position();
    mesStartMove = mesStartJump = mesStartBack = false;
    // The drop counts as an unfinished jump, so MoveUp refuses until he lands or rolls.
    doneJumpHero = false;
    checkFalling = true;
    PlayFallClip();
    SetRigibodyNormal();
    AddForceHero(7.0f);
    // The leap hid the enemy; at a distance of 0 or 1 it is shown again and UpdateFarEnemy follows
    // after the delay.
    if (Modules.distanceEnemy < 2) {
        if (enemyController) enemyController->ShowMesh();
        Invoke("UpdateFarEnemy", static_cast<float>(Modules.timeFarEnemy));
    }
    if (links.resetTimeFollow) links.resetTimeFollow();
    if (TerrainController* terrain = Terrain()) terrain->SetNewScene(-1);
    Modules.runAffterDownBonus = true;
    Modules.PlayAudioClipLoop(Modules.audioBackgrond, MusicObject(scene(), gameObject()));
    if (Animator* flash = FlashAnimator()) flash->SetTrigger("TriClose");
    Modules.SetStatusGame(StatusGame::play);
    // Reset after the status, because bonusEffect with this flag false would read as the leap up.
    overBonusRoad = false;
}

} // namespace zarnivo
