/*
 * Moves the camera from its menu animation to following an object. OnEnable and CallStart both
 * schedule CheckDoneAnimation, which polls until the animation reaches the running state, then
 * wires the hero's calls, switches the animator off and sets mesStartFollow. From then on
 * LateUpdate eases position and angles towards the followed object plus the offsets. SetPointAngle
 * pauses that through allowFollow until a delayed call sets it again.
 */
#include "hero/CameraController.h"

#include "core/Modules.h"
#include "engine/FrameClock.h"
#include "engine/MathUtil.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "hero/HeroController.h"

#include <algorithm>
#include <string>

namespace zarnivo {

namespace {
constexpr float kCheckInterval = 0.1f;
// Asked for ten times a second while the camera swings round: the name is made once.
const std::string kCheckDoneAnimation = "CheckDoneAnimation";
} // namespace

void CameraController::OnEnable() {
    // Only the first enable records the configured smoothing time. On a later one timeFollow may
    // hold a temporary value set by the hero, which must not become the origin.
    if (!enabledOnce_) {
        enabledOnce_ = true;
        originTimeFollow = timeFollow;
    }
    // Drops a check that is still pending, so that two polling chains do not run side by side.
    CancelInvoke();
    Invoke(kCheckDoneAnimation, kCheckInterval);
}

void CameraController::OnDisable() {
    CancelInvoke();
}

void CameraController::CallStart() {
    CancelInvoke();
    // The menu animation runs again from its start, and the camera waits for it before
    // following; with the old offset gone it would otherwise sit inside the hero.
    mesStartFollow = false;
    if (Animator* animator = gameObject().GetComponent<Animator>()) animator->SetEnabled(true);
    deltaPoint = glm::vec3(0.0f);
    deltaAngle = glm::vec3(0.0f);
    // The CancelInvoke above can drop a pending StartAllowFollow, so a fixed view cut short by the
    // return to the menu is released here.
    allowFollow = true;
    ResetPointAngle();
    timeFollow = originTimeFollow;
    Invoke(kCheckDoneAnimation, kCheckInterval);
}

void CameraController::CheckDoneAnimation() {
    Animator* animator = gameObject().GetComponent<Animator>();
    // Without an Animator this keeps polling too, and following does not begin.
    if (!animator || !animator->IsInState("CameraMenuRun")) {
        Invoke(kCheckDoneAnimation, kCheckInterval);
        return;
    }
    objectFollow = Modules.mainCharacter;
    // The hero is made anew at every return to the menu, so his camera calls are wired here.
    if (objectFollow)
        if (HeroController* hero = objectFollow->GetComponent<HeroController>()) Connect(*hero);
    // Switched off so that the animation no longer competes with LateUpdate for the camera's
    // transform.
    animator->SetEnabled(false);
    // originPoint serves both as the menu position and as the offset from the followed object. The
    // copy in originDeltaPoint is what ResetDeltaPoint goes back to after deltaPoint has been
    // changed.
    deltaPoint = originDeltaPoint = originPoint;
    deltaAngle = originAngle;
    mesStartFollow = true;
}

void CameraController::SetObjectFollow(GameObject* newObject) {
    objectFollow = newObject ? Ref<GameObject>(newObject) : Modules.mainCharacter;
}

// The new smoothing time is stored at once but has no effect until following resumes, because
// LateUpdate returns early while allowFollow is false.
void CameraController::SetPointAngle(const glm::vec3& newPoint, const glm::vec3& newAngle, float timeStay,
                                     float newTimeFollow) {
    timeFollow = newTimeFollow;
    allowFollow = false;
    transform().SetPosition(newPoint);
    transform().SetLocalEulerAngles(newAngle);
    Invoke("StartAllowFollow", timeStay);
}

void CameraController::ResetPointAngle() {
    transform().SetPosition(originPoint);
    transform().SetLocalEulerAngles(originAngle);
}

void CameraController::LowerPitch(float degrees) {
    glm::vec3 angles = transform().localEulerAngles();
    // A pitch already at or below zero is left alone; the max below would otherwise raise -5 to 0.
    if (angles.x <= 0.0f) return;
    angles.x = std::max(0.0f, angles.x - degrees);
    transform().SetLocalEulerAngles(angles);
}

void CameraController::Connect(HeroController& hero) {
    // The calls hold a Ref and test it each time, so they do nothing once the camera is gone, even
    // if the hero still has them.
    const Ref<CameraController> self(this);
    HeroLinks& links = hero.links;
    links.resetTimeFollow = [self] {
        if (self) self->ResetTimeFollow();
    };
    links.setTimeFollow = [self](float value) {
        if (self) self->timeFollow = value;
    };
    links.timeFollowToOrigin = [self] {
        if (self) self->timeFollow = self->originTimeFollow;
    };
    links.resetDeltaPoint = [self] {
        if (self) self->ResetDeltaPoint();
    };
    links.setObjectFollow = [self](GameObject* object) {
        if (self) self->SetObjectFollow(object);
    };
    links.lowerPitch = [self](float degrees) {
        if (self) self->LowerPitch(degrees);
    };
}

// Needs a non-null objectFollow, which LateUpdate has checked before calling.
bool CameraController::HeightAdaptationApplies() const {
    if (Modules.useJumper || Modules.useRocket || Modules.useCable) return false;
    if (Modules.statusGame == StatusGame::flyScene || Modules.allowUseHoverbike) return false;
    if (const HeroController* hero = objectFollow->GetComponent<HeroController>())
        if (hero->hideMeshBonus) return false;
    // A divisor of zero from the scene data would send the camera to infinity.
    return numConver > 0.0f;
}

// Lowers the offset as the object climbs above its base level, by one unit for every numConver of
// height. With the default fields, h = 4 is 5 above the base of -1 and takes 2 off; h = -10.7 is
// measured from -20.7 and takes 4 off. At heightMaxAllow above the base or higher, here from 14
// up, the full offset applies.
float CameraController::AdaptedHeight(float h) const {
    const float base = h < heightBasic ? heightUnder : heightBasic;
    if (h < base + heightMaxAllow) return deltaPoint.y - (h - base) / numConver;
    return deltaPoint.y;
}

void CameraController::LateUpdate() {
    if (!mesStartFollow || !objectFollow || !allowFollow) return;
    const float dt = time().deltaTime;
    const Transform& followed = objectFollow->transform();
    const glm::vec3 target = followed.position();
    glm::vec3 d = deltaPoint;
    if (HeightAdaptationApplies()) d.y = AdaptedHeight(target.y);
    Transform& self = transform();
    // velocityPoint and velocityRotate carry the spring's speed from one frame to the next, so
    // they must persist between calls.
    self.SetPosition(SmoothDamp(self.position(), target + d, velocityPoint, timeFollow, dt));
    self.SetLocalEulerAngles(SmoothDamp(self.localEulerAngles(), followed.eulerAngles() + deltaAngle,
                                        velocityRotate, timeFollow, dt));
}

} // namespace zarnivo
