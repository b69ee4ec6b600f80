/*
 * Integrates a 2D body once per fixed step, updating the velocity first and then moving by the new
 * velocity.
 */
#include "engine/ui/Body2D.h"

#include "engine/FrameClock.h"
#include "engine/GameObject.h"

namespace zarnivo {

void Body2D::FixedUpdate() {
    if (!simulated) {
        // Forces added while simulation is off are dropped instead of building up.
        force_ = glm::vec2(0.0f);
        return;
    }
    const float dt = time().fixedDeltaTime;
    // A body without mass takes no push, only gravity.
    const glm::vec2 push = mass > 0 ? force_ / mass : glm::vec2(0.0f);
    force_ = glm::vec2(0.0f);
    velocity += (glm::vec2(0.0f, kGravity * gravityScale) + push) * dt;
    glm::vec3 p = transform().localPosition();
    p.x += velocity.x * dt;
    p.y += velocity.y * dt;
    if (hasFloor && p.y <= floorY) {
        p.y = floorY;
        // Only downward speed is cut, so a body pushed upward can still leave the floor.
        if (velocity.y < 0) velocity.y = 0;
    }
    transform().SetLocalPosition(p);
}

} // namespace zarnivo
