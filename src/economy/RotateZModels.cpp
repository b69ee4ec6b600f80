/*
 * Turns the object a little on each physics step while the flag is set, and puts back the stored
 * angles on stop.
 */
#include "economy/RotateZModels.h"

#include "engine/FrameClock.h"
#include "engine/Transform.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

namespace zarnivo {

void RotateZModels::StopRotate() {
    startStatus = false;
    transform().SetLocalEulerAngles(originAngle);
}

void RotateZModels::FixedUpdate() {
    if (!startStatus) return;
    // At 100 degrees per second and a 0.02 s step this is 2 degrees.
    const glm::quat spin = glm::angleAxis(glm::radians(speedRotate * time().deltaTime), glm::vec3(0, 0, 1));
    transform().SetLocalRotation(transform().localRotation() * spin);
}

} // namespace zarnivo
