#pragma once

#include "engine/Component.h"

namespace zarnivo {

// Turns a particle effect about the vertical axis to suit the screen's shape: tall
// screens and wide ones see the speed lines at different angles.
class RotateParticleSpeed final : public Component {
    ZARNIVO_COMPONENT(RotateParticleSpeed)
public:
    static void describe(Fields<RotateParticleSpeed>& f) { (void)f; }

    // The angle for a screen of that size, degrees.
    float AngleFor(int width, int height) const;

protected:
    void Update() override;

private:
    float numChange = 15.0f;
};

} // namespace zarnivo
