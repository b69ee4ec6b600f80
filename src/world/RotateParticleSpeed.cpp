#include "world/RotateParticleSpeed.h"

#include "engine/Transform.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace zarnivo {

float RotateParticleSpeed::AngleFor(int width, int height) const {
    // Whole screens across per screen up: the fraction is dropped on purpose.
    const int q = height == 0 ? 0 : width / height;
    const float angle = (-120.0f - numChange) + numChange * static_cast<float>(q) * 1.6666666f;
    return std::clamp(angle, -135.0f, -110.0f);
}

void RotateParticleSpeed::Update() {
    const auto size = Input::ScreenSize();
    transform().SetEulerAngles({0.0f, AngleFor(static_cast<int>(size.x), static_cast<int>(size.y)), 0.0f});
}

} // namespace zarnivo
