#pragma once

#include "engine/Component.h"

#include <glm/vec3.hpp>

namespace zarnivo {

// Spins a list thumbnail about its own z axis while its entry is the chosen one; stopping
// turns it back to the tilt it was shown at.
class RotateZModels final : public Component {
    ZARNIVO_COMPONENT(RotateZModels)
public:
    float speedRotate = 100.0f; // degrees per second
    bool startStatus = false;
    glm::vec3 originAngle{0.0f};

    static void describe(Fields<RotateZModels>& f) {
        f.field("speedRotate", &RotateZModels::speedRotate);
        f.field("startStatus", &RotateZModels::startStatus);
        f.field("originAngle", &RotateZModels::originAngle);
        f.routine("StartRotate", &RotateZModels::StartRotate);
        f.routine("StopRotate", &RotateZModels::StopRotate);
    }

    void StartRotate() { startStatus = true; }
    void StopRotate();

protected:
    void FixedUpdate() override;
};

} // namespace zarnivo
