#include "world/RotateSkyBox.h"

#include "core/Modules.h"
#include "engine/FrameClock.h"
#include "engine/graphics/RenderSettings.h"

namespace zarnivo {

void RotateSkyBox::Start() {
    myMatSky = &RenderSettings::Current();
}

void RotateSkyBox::Update() {
    // Taken from the clock, not added up, so the sky picks up where time says when the
    // effect level comes back.
    if (Modules.reducedEffect > 1 || !myMatSky) return;
    myMatSky->skyRotation = static_cast<float>(time().time) * speed;
}

} // namespace zarnivo
