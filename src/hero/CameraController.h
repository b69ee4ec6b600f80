#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

#include <glm/vec3.hpp>

namespace zarnivo {

class HeroController;

// The main camera. In the menu it plays its own animation; once that reaches
// "CameraMenuRun" it follows the hero at a fixed offset, smoothed by a critically damped
// spring whose smoothing time the hero shortens or stretches during jumps, flights and
// crashes. In tunnels and under roofs the offset drops with the hero so the roof stays out
// of the picture. The bonus road parks it on a fixed view for a while.
//
// Position is followed in world space; the angles are kept as the plain local Euler
// vector the camera was given (no wrapping at 360), so the camera belongs at the root of
// the scene or under a parent that does not turn.
class CameraController final : public Component {
    ZARNIVO_COMPONENT(CameraController)
public:
    float timeFollow = 0.25f;
    float originTimeFollow = 0.25f;
    glm::vec3 originPoint{0.0f};
    glm::vec3 originAngle{0.0f};
    glm::vec3 originDeltaPoint{0.0f};
    glm::vec3 deltaPoint{0.0f};
    glm::vec3 deltaAngle{0.0f};
    bool mesStartFollow = false;
    glm::vec3 velocityPoint{0.0f};
    glm::vec3 velocityRotate{0.0f};
    Ref<GameObject> objectFollow;
    float heightBasic = -1.0f;
    float heightUnder = -20.7f;
    float numConver = 2.5f;
    float heightMaxAllow = 15.0f;
    bool allowFollow = true;

    static void describe(Fields<CameraController>& f) {
        f.field("timeFollow", &CameraController::timeFollow);
        f.field("originTimeFollow", &CameraController::originTimeFollow);
        f.field("originPoint", &CameraController::originPoint);
        f.field("originAngle", &CameraController::originAngle);
        f.field("originDeltaPoint", &CameraController::originDeltaPoint);
        f.field("deltaPoint", &CameraController::deltaPoint);
        f.field("deltaAngle", &CameraController::deltaAngle);
        f.field("mesStartFollow", &CameraController::mesStartFollow);
        f.field("velocityPoint", &CameraController::velocityPoint);
        f.field("velocityRotate", &CameraController::velocityRotate);
        f.field("objectFollow", &CameraController::objectFollow);
        f.field("heightBasic", &CameraController::heightBasic);
        f.field("heightUnder", &CameraController::heightUnder);
        f.field("numConver", &CameraController::numConver);
        f.field("heightMaxAllow", &CameraController::heightMaxAllow);
        f.field("allowFollow", &CameraController::allowFollow);
        f.routine("CallStart", &CameraController::CallStart);
        f.routine("CheckDoneAnimation", &CameraController::CheckDoneAnimation);
        f.routine("StartAllowFollow", &CameraController::StartAllowFollow);
        f.routine("ResetTimeFollow", &CameraController::ResetTimeFollow);
        f.routine("ResetDeltaPoint", &CameraController::ResetDeltaPoint);
        f.routine("ResetPointAngle", &CameraController::ResetPointAngle);
    }

    // Back to the menu: the menu animation plays again and following waits for it.
    void CallStart();
    // Starts following the hero (and takes over his camera calls) once the menu animation
    // has reached "CameraMenuRun"; otherwise looks again in 0.1 s.
    void CheckDoneAnimation();
    void StartAllowFollow() { allowFollow = true; }
    void ResetTimeFollow() { timeFollow = originTimeFollow; }
    void ResetDeltaPoint() { deltaPoint = originDeltaPoint; }
    void UpdateDeltaPoint(const glm::vec3& addMore) { deltaPoint += addMore; }
    // Follows another object; none means the hero.
    void SetObjectFollow(GameObject* newObject);
    // Jumps to a fixed view and holds it for timeStay seconds, then follows again with
    // the new smoothing time.
    void SetPointAngle(const glm::vec3& newPoint, const glm::vec3& newAngle, float timeStay,
                       float newTimeFollow);
    // The menu view.
    void ResetPointAngle();
    // Turns the camera's pitch down by that many degrees, not below level.
    void LowerPitch(float degrees);
    // Fills the hero's camera calls with this camera's routines.
    void Connect(HeroController& hero);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // The vertical offset after the tunnel adaptation, for a followed object at height h.
    float AdaptedHeight(float h) const;
    bool HeightAdaptationApplies() const;

    bool enabledOnce_ = false;
};

} // namespace zarnivo
