#pragma once

#include "engine/Component.h"

#include <glm/vec2.hpp>

namespace zarnivo {

// The small 2D body of the interface: indicators and buttons that drop into place. It
// moves its object's local position in canvas pixels, once per physics step, under
// gravity (kGravity × gravityScale) and the forces added since the last step. With
// `hasFloor` it comes to rest on the local height `floorY` instead of falling through.
class Body2D final : public Component {
    ZARNIVO_COMPONENT(Body2D)
public:
    // Canvas pixels per second squared.
    static constexpr float kGravity = -9.81f;

    glm::vec2 velocity{0.0f};
    float gravityScale = 1.0f;
    float mass = 1.0f;
    bool simulated = true;
    bool hasFloor = false;
    float floorY = 0.0f;

    static void describe(Fields<Body2D>& f) {
        f.field("velocity", &Body2D::velocity);
        f.field("gravityScale", &Body2D::gravityScale);
        f.field("mass", &Body2D::mass);
        f.field("simulated", &Body2D::simulated);
        f.field("hasFloor", &Body2D::hasFloor);
        f.field("floorY", &Body2D::floorY);
    }

    // A force in canvas-pixel units, applied over the next physics step.
    void AddForce(const glm::vec2& force) { force_ += force; }

protected:
    void FixedUpdate() override;

private:
    glm::vec2 force_{0.0f};
};

} // namespace zarnivo
