/*
 * Each fixed step adds a small turn to the object's local rotation.
 */
#include "world/RotateQuads.h"

#include "engine/FrameClock.h"
#include "engine/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace zarnivo {

void RotateQuads::FixedUpdate() {
    const float degrees = speedRotate * time().deltaTime;
    Transform& t = transform();
    // Multiplied on the right, the turn uses the object's own axes.
    t.SetLocalRotation(t.localRotation() *
                       glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
}

} // namespace zarnivo
