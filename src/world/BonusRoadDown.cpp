/*
 * Moves a bonus road in three timed phases once the hero touches it: down, back up and, after a
 * random wait, down again as a trap. Touched starts the first phase, Update advances the phase
 * whose flag is set, and StartTrap opens the last one when its delayed call arrives. `statusRun`
 * stays set afterwards, so the road runs once until OnEnable rearms it.
 */
#include "world/BonusRoadDown.h"

#include "engine/FrameClock.h"
#include "engine/Layers.h"
#include "engine/Random.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace zarnivo {

void BonusRoadDown::OnEnable() {
    // Placed again with its tile: armed afresh.
    statusRun = false;
    runStart = runEnd = runTrap = 0.0f;
    startRunStart = startRunEnd = startRunTrap = false;
    // A trap still waiting from the previous pass would otherwise start on the newly armed road.
    CancelInvoke("StartTrap");
}

void BonusRoadDown::Touched(const GameObject& other) {
    if (statusRun) return;
    const int r = Random::Shared().Range(0, 100);
    // With percentPlay at 30, rolls below 30 pass. A failed roll leaves the road armed, so a later
    // contact rolls again.
    if (r >= percentPlay || other.layer != Layers::NameToLayer("MCG-Hero")) return;
    statusRun = true;
    runStart = 0.0f;
    startRunStart = true;
}

void BonusRoadDown::OnCollisionEnter(const Collision& collision) {
    // The body that came down is the one that counts (the hero's box sits on a child of it).
    const Rigidbody* body = collision.rigidbody.get();
    const GameObject* other = body ? &body->gameObject() : collision.gameObject.get();
    if (other) Touched(*other);
}

void BonusRoadDown::StartTrap() {
    runTrap = 0.0f;
    startRunTrap = true;
}

void BonusRoadDown::Update() {
    const float dt = time().deltaTime;
    if (startRunStart) {
        // Time is tested before it is added, so a phase can overrun its limit: with a limit of 0.5
        // and frames of 0.2 it moves for three frames, 0.6 in all.
        if (runStart < timeDownStart) {
            Lower(speedDownStart * dt);
            runStart += dt;
        } else {
            startRunStart = false;
            startRunEnd = true;
            runEnd = 0.0f;
        }
    } else if (startRunEnd) {
        if (runEnd < timeDownEnd) {
            Lower(-speedDownEnd * dt);
            runEnd += dt;
        } else {
            startRunEnd = false;
            Invoke("StartTrap", Random::Shared().Range(timeFall));
        }
    } else if (startRunTrap) {
        if (runTrap < timeDownTrap) {
            Lower(speedDownTrap * dt);
            runTrap += dt;
        } else {
            startRunTrap = false;
        }
    }
}

void BonusRoadDown::Lower(float amount) {
    if (GameObject* road = parentTran.get()) road->transform().Translate({0.0f, -amount, 0.0f});
}

} // namespace zarnivo
