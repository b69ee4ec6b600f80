// Lane changes, the command queue, the bounce back after a side hit, falls, landing and
// the balloon flight.

#include "core/Modules.h"
#include "core/Trace.h"
#include "engine/FrameClock.h"
#include "engine/Layers.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "hero/HeroController.h"
#include "world/BonusRoadDown.h"
#include "world/TerrainController.h"

#include <cmath>

namespace zarnivo {

// Steps the hero towards a target point frame by frame, with a start method, a Run method and a
// done method for lane changes, bounces and the balloon. The start method sets the flag that the
// Run method tests, and the done method clears it and settles the hero. numberLaneOld is the lane
// he belongs to and numberLaneNew the one he heads for, so a bounce drops the new one and returns
// to oldPointBefore. Commands that arrive during a move wait in addMoreMove, which holds one: a
// later swipe replaces the earlier.
void HeroController::MoveLeft(bool checkMoreMove) {
    MoveSide(true, checkMoreMove);
}

void HeroController::MoveRight(bool checkMoreMove) {
    MoveSide(false, checkMoreMove);
}

void HeroController::MoveSide(bool left, bool checkMoreMove) {
    if (Modules.statusGame != StatusGame::play) return;
    if (mesStartBack || mesStartMove) {
        // 1 and 2 are the codes RunMoreMove reads for left and right.
        if (checkMoreMove) addMoreMove = left ? 1 : 2;
        return;
    }
    const int outer = left ? -1 : 1;
    // A right swipe in lane 1 is dropped here, not queued, in the tutorial, on the bonus road and
    // in flight.
    if (numberLaneOld == outer && (Modules.gameGuide == "YES" || Modules.useBonus || InFlight())) return;
    // Otherwise even the outer lane lets the hero try: the track's side objects stop him.
    GuideStep(left ? 0 : 1);
    Modules.PlayAudioClipFree(Modules.audioSwipeMove);
    MoveHero(left);
    if ((doneJumpHero || InFlight()) && !checkFalling) PlayMoveClip(left);
}

void HeroController::MoveHero(bool moveLeft) {
    if (handleJumpSkisWall != 0) {
        numberLaneNew = numberLaneOld;
        // Riding a wall: no pushing further into it.
        if ((moveLeft && handleJumpSkisWall == 1) || (!moveLeft && handleJumpSkisWall == 2)) return;
    }
    ResetDown(false, false);
    speedMove = numSpeedAct * speedMoveLeftRight;
    if (links.resetTimeFollow) links.resetTimeFollow();
    oldPointBefore = LanePoint();
    // Not clamped: a right move from lane 1 heads for 2, and BackHero resets it to numberLaneOld
    // when the hero is stopped.
    numberLaneNew = numberLaneOld + (moveLeft ? -1 : 1);
    sightCheckMove = numberLaneNew < numberLaneOld ? -1 : 1;
    doneMoveLeftRight = false;
    stopMoveLeftRight = false;
    mesStartMove = true;
    addMoreMove = 0;
    Trace::Emit("lane", {{"lane", numberLaneNew}});
}

void HeroController::RunMoveHero() {
    if (Modules.statusGame == StatusGame::flyScene || Modules.statusGame == StatusGame::bonusEffect)
        mesStartMove = false;
    if (stopMoveLeftRight || !mesStartMove) return;
    const glm::vec3 p = transform().position();
    // Keeps the current height, so a lane change can run during a jump.
    const glm::vec3 target(static_cast<float>(numberLaneNew) * moveLeftRight, p.y, 0.0f);
    const glm::vec3 next = MoveTowards(p, target, speedMove * time().deltaTime);
    PlaceAt(next);
    // The distance left, signed by direction: heading right for 4, x 3.5 gives 0.5 and goes on, x
    // 4 gives 0 and ends the move.
    if ((target.x - next.x) * static_cast<float>(sightCheckMove) <= 0.0f) SetDoneMoveLeftRight();
}

void HeroController::SetDoneMoveLeftRight() {
    handleJumpSkisWall = 0;
    EndSlowDown();
    // Cleared before RunMoreMove, or MoveSide would queue the next swipe again instead of starting
    // it.
    mesStartMove = false;
    doneMoveLeftRight = true;
    PlaceAt({static_cast<float>(numberLaneNew) * moveLeftRight, transform().position().y, 0.0f});
    numberLaneOld = numberLaneNew;
    oldPointBefore = transform().position();
    SetFallingAfterAction(true, true);
    RunMoreMove();
}

void HeroController::RunMoreMove() {
    if (Modules.statusGame != StatusGame::play) return;
    const int queued = addMoreMove;
    // Emptied before the call, because a move that is refused again stores itself here anew.
    addMoreMove = 0;
    switch (queued) {
    case 1:
        // A queued move never bumps the side of the track.
        if (numberLaneOld != -1) MoveLeft(true);
        break;
    case 2:
        if (numberLaneOld != 1) MoveRight(true);
        break;
    case 3:
        MoveUp(true);
        break;
    case 4:
        MoveDown(true);
        break;
    default:
        break;
    }
}

// Returns true if standing up started a fall. Does nothing without a roll, so callers need not
// check isDown first.
bool HeroController::ResetDown(bool addFore, bool checkDown) {
    if (!isDown) return false;
    handleJumpSkisWall = 0;
    EndSlowDown();
    isDown = false;
    if (myCollider) {
        Transform& t = myCollider->transform();
        t.SetLocalScale({t.localScale().x, originScaleY, t.localScale().z});
        t.SetLocalPosition({t.localPosition().x, originPointY, t.localPosition().z});
    }
    return SetFallingAfterAction(addFore, checkDown);
}

bool HeroController::SetFallingAfterAction(bool addFore, bool checkDown) {
    if (Modules.statusGame == StatusGame::flyScene || Modules.statusGame == StatusGame::bonusEffect)
        return false;
    if (InFlight() || !doneJumpHero) return false;
    SetRigibodyNormal();
    if (addFore) AddForceHero(7.0f);
    // After a lane change the new lane may have no ground close below.
    if (checkDown && !CheckNearGround(5.5f) && !isDown) {
        StartFall();
        return true;
    }
    return false;
}

// Answers true when there is no world, ray point or hit, so missing data does not start a fall.
// With the ray from y 6 and ground at 0, a limit of 5.5 gives false; a BonusRoadDown below decides
// by its trap status whatever the distance.
bool HeroController::CheckNearGround(float heightCheck) {
    PhysicsWorld* world = scene() ? PhysicsWorld::Of(*scene()) : nullptr;
    if (!world || !pointCheckRay) return true;
    const glm::vec3 origin = pointCheckRay->transform().position();
    RaycastHit hit;
    if (!world->Raycast(origin, {0, -1, 0}, PhysicsWorld::kInfinity, PhysicsWorld::kAllLayers, hit))
        return true;
    if (const auto* trap = hit.collider->gameObject().GetComponent<BonusRoadDown>())
        return !trap->GetStatusTrap();
    return std::fabs(hit.point.y - origin.y) <= heightCheck;
}

void HeroController::StartFall() {
    checkFalling = true;
    PlayFallClip();
    statusHero = StatusHero::fall;
}

// Leaves mesStartMove alone, so a lane change goes on through the landing.
void HeroController::HandleOnTerrain() {
    oldPointBefore = LanePoint();
    mesStartJump = false;
    doneJumpHero = true;
    checkFalling = false;
    if (links.resetTimeFollow) links.resetTimeFollow();
    statusHero = StatusHero::run;
    Trace::Emit("land");
}

void HeroController::OnCollisionExit(const Collision& collision) {
    // Just the object remembered in checkEnterExitCol counts; leaving another one is no edge.
    if (onlyShowMenu > 0 || InstanceId(collision.gameObject) != checkEnterExitCol) return;
    if (Modules.statusGame != StatusGame::play || mesStartMove || mesStartJump || mesStartBack) return;
    // Off the edge of what the hero stood on.
    SetRigibodyNormal();
    AddForceHero(7.0f);
    if (!isDown && !CheckNearGround(5.5f)) {
        StartFall();
        if (links.timeFollowToOrigin) links.timeFollowToOrigin();
    }
}

// timeMore scales speed, not time: 0.5 makes the way back half as fast.
void HeroController::BackHero(float timeMore) {
    StopBody(true);
    numberLaneNew = numberLaneOld;
    speedBack = numSpeedAct * speedMoveBack * timeMore;
    sightCheckBack = oldPointBefore.x < transform().position().x ? -1 : 1;
    doneBackHero = false;
    if (Rigidbody* rb = body()) {
        rb->isKinematic = false;
        rb->useGravity = false;
        rb->interpolation = true;
    }
    mesStartMove = false;
    mesStartBack = true;
}

void HeroController::BounceAndFreeze(float timeMore) {
    // A second hit during a bounce must not restart it.
    if (mesStartBack) return;
    BackHero(timeMore);
    doneMoveLeftRight = true;
    // Holds RunMoveHero back until MoveHero clears it.
    stopMoveLeftRight = true;
}

void HeroController::RunBackHero() {
    if (!mesStartBack) return;
    if (Modules.statusGame == StatusGame::flyScene) {
        mesStartBack = false;
        return;
    }
    const glm::vec3 p = transform().position();
    for (const auto& c : listCollCheck) {
        if (!c || !c->isActiveAndEnabled() || !c->bounds().Contains(p)) continue;
        // Bounced back into another obstacle.
        if (Modules.useSkis) {
            // Emptying the list invalidates the loop over it, hence the break that follows.
            listCollCheck.clear();
            RebornSkis();
        } else {
            ColliderWithBarrier(TypeFalling::backScene);
            // Cleared after the crash call: while it is set, BounceAndFreeze in there returns at
            // once, so the hero stays where he hit.
            mesStartBack = false;
            return;
        }
        break;
    }
    const glm::vec3 target(oldPointBefore.x, p.y, 0.0f);
    const glm::vec3 next = MoveTowards(p, target, speedBack * time().deltaTime);
    PlaceAt(next);
    if ((target.x - next.x) * static_cast<float>(sightCheckBack) <= 0.0f) SetDoneBackHero();
}

void HeroController::SetDoneBackHero() {
    EndSlowDown();
    handleJumpSkisWall = 0;
    mesStartBack = false;
    doneBackHero = true;
    const StatusGame s = Modules.statusGame;
    // Flights and scene changes keep control of the body, so it is not released to fall.
    if (s == StatusGame::flyScene || s == StatusGame::bonusEffect || InFlight()) return;
    PlaceAt({oldPointBefore.x, transform().position().y, 0.0f});
    SetRigibodyNormal();
    // With a board or magnet the run mode differs and the glance aside is skipped.
    if (s == StatusGame::play && typeAniRun == TypeAniRun::runNormal) {
        if (Random::Shared().Range(0, 2) == 0)
            CallAniNew(aniSideLeft, TypeAniRun::seeSideLeft, false);
        else
            CallAniNew(aniSideRight, TypeAniRun::seeSideRight, false);
    }
    AddForceHero(7.0f);
}

void HeroController::GetCollWhenBack() {
    // Emptied first, so without a world no colliders from an earlier bounce remain.
    listCollCheck.clear();
    PhysicsWorld* world = scene() ? PhysicsWorld::Of(*scene()) : nullptr;
    if (!world) return;
    world->OverlapSphere(transform().position(), 15.0f, listCollCheck,
                         Layers::Bit(Layers::NameToLayer("MCG-Barrier")));
}

void HeroController::FlyBalloon() {
    checkFalling = false;
    if (links.resetTimeFollow) links.resetTimeFollow();
    speedFlying = numSpeedAct * speedBalloonFly;
    SetRigibodyScripted(true);
    mesFlyBalloon = true;
    if (links.heightFog) links.heightFog(true);
    // Counts time at full height; the climb is left out.
    runTimeFlying = 0.0f;
}

void HeroController::RunFlyBalloon() {
    if (!mesFlyBalloon) return;
    const float dt = time().deltaTime;
    const glm::vec3 p = transform().position();
    const glm::vec3 next = MoveTowards(p, {p.x, balloonHeight, 0.0f}, speedFlying * dt);
    PlaceAt(next);
    if (next.y < balloonHeight) {
        if (links.lowerPitch) links.lowerPitch(70.0f * dt);
        return;
    }
    // Makes the scene change once per flight; SetFallBalloon clears the flag for the next.
    if (!isFlying) {
        // Above the clouds the city changes.
        if (TerrainController* terrain = Terrain()) terrain->SetNewScene(-1);
        isFlying = true;
    }
    runTimeFlying += dt;
    if (runTimeFlying >= timeFlying) SetFallBalloon();
}

void HeroController::SetFallBalloon() {
    EndSlowDown();
    isFlying = false;
    checkFalling = true;
    mesFlyBalloon = false;
    SetRigibodyNormal();
    if (links.resetDeltaPoint) links.resetDeltaPoint();
}

} // namespace zarnivo
