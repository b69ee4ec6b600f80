// Jumps in all their modes, the hang at the top, and the roll.

#include "core/Modules.h"
#include "core/Trace.h"
#include "engine/FrameClock.h"
#include "engine/physics/Rigidbody.h"
#include "hero/HeroController.h"

#include <algorithm>

namespace zarnivo {

// Carries a jump from the swipe to the fall. MoveUp starts it or queues it in addMoreMove,
// JumpHero picks speed and top height from the mode flags, and RunJumpHero lifts the hero a step
// per call while mesStartJump is set. At the top it calls SetFallJumpHero again and again until
// the hang times have run out and the body is released to fall. MoveDown can cut a jump short: it
// ends the climb, pushes the hero down and halves his collider until ResetDown restores it.
void HeroController::MoveUp(bool checkMoreMove) {
    if (Modules.statusGame != StatusGame::play) return;
    if (mesStartBack || !doneJumpHero || !CheckAniAllowJump()) {
        if (checkMoreMove) addMoreMove = 3;
        return;
    }
    GuideStep(2);
    Modules.PlayAudioClipFree(Modules.audioSwipeUp);
    JumpHero();
    PlayJumpClip();
    statusHero = StatusHero::jump;
}

// Takes the mode from flags that must be set before the call. The first match wins: with useJumper
// and useCable both on, the hero gets the trampoline jump.
void HeroController::JumpHero() {
    StopBody(true);
    ResetDown(false, false);
    checkFalling = false;
    const float y = transform().position().y;
    // A move already under way has stored its start here, and a bounce must still lead back to
    // that point.
    if (!mesStartMove && !mesStartJump && !mesStartBack) oldPointBefore = LanePoint();
    if (Rigidbody* rb = body()) rb->isKinematic = false;
    countTimeFallNormal = 0.0f;

    const char* mode = "normal";
    bool flight = false;
    if (Modules.statusGame == StatusGame::bonusEffect && !overBonusRoad) {
        mode = "bonus";
        speedJump = numSpeedAct * speedJumpBonus;
        maxHeightJump = jumpBonusHeight;
        timeLerpJump = 0.02f;
        SetRigibodyScripted(true);
        Modules.startBonusRoad = false;
        ShowAndOpen(Modules.panelBGEffectBonus.get());
    } else if (Modules.useJumper) {
        mode = "trampoline";
        flight = true;
        speedJump = numSpeedAct * speedJumpJumper;
        maxHeightJump = jumpJumperHeight;
        timeLerpJump = 0.03f;
        SetRigibodyScripted(true);
        countTimeFallJumper = 0.0f;
        Modules.PlayAudioClipFree(Modules.audioTrapoline);
    } else if (Modules.useRocket) {
        mode = "jetpack";
        flight = true;
        speedJump = numSpeedAct * speedJumpRocket;
        maxHeightJump = jumpRocketHeight;
        timeLerpJump = 0.02f;
        SetRigibodyScripted(true);
        Modules.PlayAudioClipFree(Modules.audioRocket);
    } else if (Modules.useCable) {
        mode = "hoverbike";
        flight = true;
        speedJump = numSpeedAct * speedJumpCable;
        maxHeightJump = jumpCableHeight;
        timeLerpJump = 0.02f;
        SetRigibodyScripted(true);
        Modules.PlayAudioClipFree(Modules.audioCable);
    } else {
        bool high = false;
        if (Modules.usePower) {
            countTimeFallPower = 0.0f;
            // The high jump needs headroom above its top.
            float roof = 0.0f;
            int layer = 0;
            // With y at 0, jumpPowerHeight at 20 and a roof at 23 the jump stays normal, since 23
            // is below 23.6.
            high = !CastUp(roof, layer) || roof > y + jumpPowerHeight + 3.6f;
        }
        mode = high ? "power" : "normal";
        speedJump = numSpeedAct * (high ? speedJumpPower : speedJumpNormal);
        // Measured from the take-off height, while the modes above use fixed heights: from y 2
        // with a jumpNormalHeight of 10 the top is 12.
        maxHeightJump = y + (high ? jumpPowerHeight : jumpNormalHeight);
        timeLerpJump = 1.0f;
    }

    doneJumpHero = false;
    if (Rigidbody* rb = body()) {
        // RunJumpHero sets the position itself, so gravity must not pull against it.
        rb->useGravity = false;
        rb->interpolation = false;
    }
    // Divides the climbing speed in RunJumpHero: it grows by 0.01 a call up to 1.5, so after 50
    // calls the hero rises at two thirds of speedJump.
    timeBeginJump = 1.0f;
    addMoreMove = 0;
    mesStartJump = true;
    if (links.setTimeFollow) links.setTimeFollow(flight ? timeLerpJump * y : timeLerpJump);
    Trace::Emit("jump", {{"mode", std::string(mode)}});
}

void HeroController::RunJumpHero() {
    if (!mesStartJump) return;
    if (Modules.statusGame == StatusGame::flyScene) {
        mesStartJump = false;
        return;
    }
    const float dt = time().deltaTime;
    // Per frame on purpose: the rise slows the same way at any speed of play.
    timeBeginJump = std::min(timeBeginJump + 0.01f, 1.5f);
    const glm::vec3 p = transform().position();
    const glm::vec3 next = MoveTowards(p, {p.x, maxHeightJump, 0.0f}, speedJump / timeBeginJump * dt);
    PlaceAt(next);
    // mesStartJump stays set here, which is what brings SetFallJumpHero back on the next call.
    if (maxHeightJump - next.y <= 0.0f) {
        SetFallJumpHero();
        return;
    }
    const bool lifting = (Modules.useJumper && next.y < jumpJumperHeight) ||
                         (Modules.useRocket && next.y < jumpRocketHeight) ||
                         (Modules.useCable && next.y < jumpCableHeight);
    if (lifting) {
        if (links.setTimeFollow) links.setTimeFollow(timeLerpJump * next.y);
        if (links.lowerPitch) links.lowerPitch(70.0f * dt);
    }
}

void HeroController::SetFallJumpHero() {
    if (handleJumpSkisWall != 0) {
        // Off the top of a wall ride: back to the lane the hero came from.
        handleJumpSkisWall = 0;
        GetCollWhenBack();
        BounceAndFreeze(0.5f);
        return;
    }
    EndSlowDown();
    const bool hovering = links.hasIndicator && (links.hasIndicator(TypeItems::jetpack) ||
                                                 links.hasIndicator(TypeItems::hoverbike));
    if (hovering) return;
    // RunBonusLeap takes over from the top of this leap.
    if (Modules.statusGame == StatusGame::bonusEffect && !overBonusRoad) return;
    const float dt = time().deltaTime;
    // The trampoline or power hang runs first and timeFallNormal is added to it: 2 s and 0.1 s
    // hold the hero for about 2.1 s.
    if (Modules.useJumper) {
        if (countTimeFallJumper < timeFallJumper) {
            countTimeFallJumper += dt;
            return;
        }
    } else if (Modules.usePower) {
        if (countTimeFallPower < timeFallPower) {
            countTimeFallPower += dt;
            return;
        }
    }
    if (countTimeFallNormal < timeFallNormal) {
        countTimeFallNormal += dt;
        return;
    }
    // doneJumpHero stays false, so MoveUp refuses a second jump until a landing or a roll sets it.
    mesStartJump = false;
    checkFalling = true;
    SetRigibodyNormal();
    oldPointBefore = LanePoint();
    AddForceHero(7.0f);
    if (InFlight()) {
        if (Modules.useJumper && links.removeJumperItem) links.removeJumperItem();
        if (Modules.useRocket && links.removeRocketItem) links.removeRocketItem();
        if (Modules.useCable && links.removeCableItem) links.removeCableItem();
        if (links.resetTimeFollow) links.resetTimeFollow();
    }
}

void HeroController::MoveDown(bool checkMoreMove) {
    if (Modules.statusGame != StatusGame::play) return;
    if (mesStartBack || isDown || !CheckAniAllowDown()) {
        if (checkMoreMove) addMoreMove = 4;
        return;
    }
    GuideStep(3);
    Modules.PlayAudioClipFree(Modules.audioSwipeDown);
    SetRigibodyNormal();
    // Hard down, so a roll from mid-air dives instead of floating.
    AddForceHero(20.0f);
    PlayDownClip();
    // Scale and height are halved together, so the collider shrinks towards the ground: 2 and 1
    // become 1 and 0.5. ResetDown puts the stored originals back.
    if (myCollider) {
        Transform& t = myCollider->transform();
        t.SetLocalScale({t.localScale().x, originScaleY * 0.5f, t.localScale().z});
        t.SetLocalPosition({t.localPosition().x, originPointY * 0.5f, t.localPosition().z});
    }
    isDown = true;
    mesStartJump = false;
    doneJumpHero = true;
    addMoreMove = 0;
    Trace::Emit("roll");
    // A roll off a wall ride also bounces back; SetDoneBackHero then clears handleJumpSkisWall.
    if (handleJumpSkisWall != 0) {
        GetCollWhenBack();
        BounceAndFreeze(1.0f);
    }
}

} // namespace zarnivo
