#pragma once

#include "engine/Component.h"

namespace zarnivo {

// Spins a decoration about its own z axis at a steady pace.
class RotateQuads final : public Component {
    ZARNIVO_COMPONENT(RotateQuads)
public:
    float speedRotate = 100.0f; // degrees per second

    static void describe(Fields<RotateQuads>& f) { f.field("speedRotate", &RotateQuads::speedRotate); }

protected:
    void FixedUpdate() override;
};

} // namespace zarnivo
