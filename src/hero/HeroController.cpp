/*
 * Drives the hero's frame and provides the groundwork his moves rest on: body modes, lane
 * placement, restart, ray checks, guide steps and the test for leaving the track. Update runs the
 * clip, lane, jump, bounce and balloon steps in a fixed order, while ReStart resets their shared
 * flags and schedules the delayed checks by name. Game-wide state is read and changed through
 * Modules, and calls to other parts go through links, each tested before use.
 */
#include "hero/HeroController.h"

#include "core/Modules.h"
#include "core/SceneCalls.h"
#include "engine/Layers.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "text/AllLanguages.h"
#include "world/BarrierInformation.h"
#include "world/TerrainController.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace zarnivo {

// Steps toward the target without overshooting: from x 0 to x 5 with maxDelta 2 the calls give 2,
// 4 and 5. The zero-length test prevents a division by zero when maxDelta is negative.
glm::vec3 HeroController::MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    const glm::vec3 d = target - current;
    const float length = glm::length(d);
    if (length <= maxDelta || length == 0.0f) return target;
    return current + d / length * maxDelta;
}

void HeroController::ShowAndOpen(GameObject* object) {
    if (!object) return;
    object->SetActive(true);
    if (auto* animator = object->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
}

void HeroController::OnEnable() {
    // Measured once only. Enabling the hero again in the middle of a roll or flight would
    // otherwise record the altered box as the normal one. Without a collider the flag stays false,
    // so the next enable tries again.
    if (originTaken_ || !myCollider) return;
    // The box's normal shape, which a roll halves and a flight widens.
    const Transform& t = myCollider->transform();
    originScaleY = t.localScale().y;
    originScaleX = t.localScale().x;
    originPointY = t.localPosition().y;
    originTaken_ = true;
}

void HeroController::Update() {
    if (onlyShowMenu > 0 || Modules.statusGame == StatusGame::stop) return;
    ReturnRunBasic();
    RunMoveHero();
    RunJumpHero();
    RunBackHero();
    RunFlyBalloon();
    if (Rigidbody* rb = body(); rb && rb->IsSleeping()) rb->WakeUp();
    // Comes after the movement steps, so it judges this frame's position.
    if (Modules.statusGame == StatusGame::play) CheckOutOfWorld();
}

Rigidbody* HeroController::body() const {
    return gameObject().GetComponent<Rigidbody>();
}

// Looked up on first use and again whenever the reference is empty. The result can be null.
TerrainController* HeroController::Terrain() {
    if (!terrain_ && scene()) terrain_ = scene()->FindComponent<TerrainController>();
    return terrain_.get();
}

void HeroController::SetRigibodyNormal() {
    if (Rigidbody* rb = body()) {
        rb->isKinematic = false;
        rb->useGravity = true;
        rb->interpolation = true;
    }
}

// For movement set by code: gravity and interpolation are off, and the caller decides whether the
// body is kinematic. SetRigibodyNormal undoes all three settings.
void HeroController::SetRigibodyScripted(bool kinematic) {
    if (Rigidbody* rb = body()) {
        rb->isKinematic = kinematic;
        rb->useGravity = false;
        rb->interpolation = false;
    }
}

void HeroController::StopBody(bool sleep) {
    if (Rigidbody* rb = body()) {
        rb->SetVelocity(glm::vec3(0.0f));
        rb->SetAngularVelocity(glm::vec3(0.0f));
        if (sleep) rb->Sleep();
    }
}

// A positive value pushes down: 7 at speedGame 1 and numSpeedAct 2 gives a downward speed of 14.
// The body is stopped first so the push replaces its old velocity instead of adding to it.
void HeroController::AddForceHero(float value) {
    Rigidbody* rb = body();
    if (!rb) return;
    StopBody(false);
    rb->AddForce(glm::vec3(0.0f, -value * Modules.speedGame * numSpeedAct, 0.0f), ForceMode::VelocityChange);
    rb->WakeUp();
}

void HeroController::PlaceAt(const glm::vec3& p) {
    transform().SetPosition(p);
}

// Lane 0 is the middle; with the default spacing of 5, lane -1 lies at x -5. Height is kept and
// depth is 0.
glm::vec3 HeroController::LanePoint() const {
    return {static_cast<float>(numberLaneOld) * moveLeftRight, transform().position().y, 0.0f};
}

bool HeroController::InFlight() const {
    return Modules.useJumper || Modules.useRocket || Modules.useCable;
}

// Only factors below 1 are slow-downs; a flight's boost above 1 is left alone.
void HeroController::EndSlowDown() {
    if (Modules.speedAddMoreUse < 1.0f) Modules.speedAddMoreUse = 1.0f;
}

void HeroController::ReStart() {
    if (onlyShowMenu > 0) return;
    if (links.resetTimeFollow) links.resetTimeFollow();
    mesStartMove = mesStartJump = mesStartBack = false;
    doneMoveLeftRight = doneJumpHero = doneBackHero = true;
    ResetDown(false, false);
    numberLaneOld = numberLaneNew = 0;
    handleJumpSkisWall = 0;
    addMoreMove = 0;
    PlaceAt({0.0f, transform().position().y, 0.0f});
    // Read after PlaceAt, so the old-lane test in ClassifyContact starts from the middle lane.
    oldPointBefore = transform().position();
    overBonusRoad = false;
    checkFalling = false;
    AddForceHero(7.0f);
    typeAniRun = TypeAniRun::runNormal;
    statusHero = StatusHero::run;
    CallAniNew(aniRunNormal, TypeAniRun::runNormal, true, 1.0f, Modules.moreSpeedAni, Modules.maxSpeedAni);
    // Must come before the two calls below, or it would cancel them along with those left from the
    // previous run.
    CancelInvoke();
    Invoke("UpdateFarEnemy", static_cast<float>(Modules.timeFarEnemy));
    InvokeRepeating("CheckCeintBlock", 0.5f, 0.5f);
}

// A value of 1 or more makes this a menu copy and removes its body. Going back to 0 does not
// restore the body.
void HeroController::SetupShowMenu(int indexValue) {
    onlyShowMenu = indexValue;
    if (onlyShowMenu >= 1)
        if (Rigidbody* rb = body(); rb && scene()) scene()->Destroy(rb);
}

// Moves the chaser back one step per call and stops at 2.
void HeroController::UpdateFarEnemy() {
    if (Modules.distanceEnemy < 2) ++Modules.distanceEnemy;
}

// On false both outputs are left untouched, so callers must test the result first.
bool HeroController::CastUp(float& hitY, int& hitLayer) {
    PhysicsWorld* world = scene() ? PhysicsWorld::Of(*scene()) : nullptr;
    if (!world || !pointCheckRay) return false;
    RaycastHit hit;
    if (!world->Raycast(pointCheckRay->transform().position(), {0, 1, 0}, PhysicsWorld::kInfinity,
                        PhysicsWorld::kAllLayers, hit))
        return false;
    hitY = hit.point.y;
    hitLayer = hit.collider ? hit.collider->gameObject().layer : 0;
    return true;
}

// Open sky allows the hoverbike and a hit outside the Default layer forbids it. A hit on the
// Default layer changes nothing, so the last answer stands.
void HeroController::CheckCeintBlock() {
    if (Modules.statusGame != StatusGame::play || Modules.gameGuide == "YES" || Modules.useBonus) return;
    float y = 0.0f;
    int layer = 0;
    if (!CastUp(y, layer)) {
        if (links.setAllowHoverbike) links.setAllowHoverbike(true);
    } else if (layer != Layers::NameToLayer("Default")) {
        // Tunnels and roofs: no room to ride a hoverbike above the track.
        if (links.setAllowHoverbike) links.setAllowHoverbike(false);
    }
}

// Casts down up to six times, passing through obstacles until it meets plain terrain or a
// neverDestroy barrier. If a ray hits a roof at height 3, the next one starts at 2.9. A result of
// 0 can mean ground at height 0 or none found.
float HeroController::GetGroundNear() {
    PhysicsWorld* world = scene() ? PhysicsWorld::Of(*scene()) : nullptr;
    if (!world || !pointCheckRay) return 0.0f;
    const int terrain = Layers::NameToLayer("MCG-Terrain");
    // Always the middle lane: the track lays its tiles by the road's height there.
    glm::vec3 origin(0.0f, pointCheckRay->transform().position().y, 0.0f);
    for (int i = 0; i < 6; ++i) {
        RaycastHit hit;
        if (!world->Raycast(origin, {0, -1, 0}, PhysicsWorld::kInfinity, PhysicsWorld::kAllLayers, hit))
            return 0.0f;
        const GameObject& o = hit.collider->gameObject();
        const auto* barrier = o.GetComponent<BarrierInformation>();
        if ((o.layer == terrain && !barrier) || (barrier && barrier->neverDestroy)) return hit.point.y;
        // Starting inside the box just hit, the next ray passes through it.
        origin = {0.0f, hit.point.y - 0.1f, 0.0f};
    }
    return 0.0f;
}

// Acts only when the move made is the one the guide is waiting for. fromStep indexes steps, so it
// must be 0 to 3: step 1 sets stepGuide to 2 and shows the swipe-up text with the arrow at 270
// degrees.
void HeroController::GuideStep(int fromStep) {
    if (Modules.gameGuide != "YES" || Modules.stepGuide != fromStep) return;
    struct Step {
        const TextList* text;
        float arrow; // degrees about the view axis; below 0 hides the arrow
    };
    static const Step steps[] = {{&AllLanguages::playSwipeRight, 180.0f},
                                 {&AllLanguages::playSwipeUp, 270.0f},
                                 {&AllLanguages::playSwipeDown, 90.0f},
                                 {&AllLanguages::playUseHoverboard, -1.0f}};
    // Advanced before the panel is looked up, so the guide goes on even without a panel.
    Modules.stepGuide = fromStep + 1;
    GameObject* panel = Modules.panelGameGuide.get();
    if (!panel) return;
    const Step& s = steps[fromStep];
    if (GameObject* label = GetChildObject(panel, "TextGuide"))
        if (auto* text = label->GetComponent<Text>()) {
            const int lang = Modules.indexLanguage;
            // A language index out of range falls back to the first text.
            text->text = (*s.text)[static_cast<std::size_t>(lang >= 0 && lang < kLanguageCount ? lang : 0)];
        }
    if (GameObject* arrow = GetChildObject(panel, "ArrowGuide")) {
        if (s.arrow < 0.0f)
            arrow->SetActive(false);
        else
            arrow->transform().SetLocalEulerAngles({0.0f, 0.0f, s.arrow});
    }
}

void HeroController::CheckOutOfWorld() {
    const glm::vec3 p = transform().position();
    // On the bonus road only a drop below -5 matters; the limits further down do not apply there.
    if (Modules.useBonus) {
        if (p.y < -5.0f && links.setDownBonusRoad) links.setDownBonusRoad(0);
        return;
    }
    if (p.y < -50.0f || p.x > 10.0f || p.x < -10.0f) {
        // Off the track: the run ends now, with no offer to continue.
        Modules.startViewOnline = false;
        CallOn(Modules.networkManager.get(), "ResetRoom");
        // Set before the handler runs, so it sees the run as over. Update calls this check only in
        // play, so the end is not triggered again on the next frame.
        Modules.SetStatusGame(StatusGame::over);
        if (links.handleGameOver) links.handleGameOver();
    }
}

} // namespace zarnivo
