#include "world/CurvedController.h"

#include "core/Modules.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/graphics/RenderSettings.h"

namespace zarnivo {
namespace {

// One drift step of one curvature value: a fresh pace when none runs, otherwise a move
// that ends the drift only when it goes past a bound (landing on it keeps it running).
void Drift(float& value, float minValue, float maxValue, glm::vec2 speed, bool& running, float& change) {
    if (!running) {
        change = Random::Shared().Range(speed) * Modules.speedGame;
        running = true;
        return;
    }
    value += change;
    if (value > maxValue) {
        value = maxValue;
        running = false;
    } else if (value < minValue) {
        value = minValue;
        running = false;
    }
}

} // namespace

void CurvedController::Start() {
    myCurved = &RenderSettings::Current();
    // The saved choice decides how the world is drawn from the first frame; switched off,
    // the drift sleeps until the settings show it again.
    myCurved->curvedWorld = Modules.curvedWorld != 0;
    myCurved->effectsLevel = Modules.reducedEffect;
    if (Modules.curvedWorld == 0) gameObject().SetActive(false);
}

void CurvedController::FixedUpdate() {
    if (Modules.statusGame != StatusGame::play || !myCurved) return;
    Drift(myCurved->xBend, minXBend, maxXBend, speedXBend, mesRunXBend, valueXBend);
    Drift(myCurved->yBend, minYBend, maxYBend, speedYBend, mesRunYBend, valueYBend);
    Drift(myCurved->xBias, minXBias, maxXBias, speedXBias, mesRunXBias, valueXBias);
    Drift(myCurved->yBias, minYBias, maxYBias, speedYBias, mesRunYBias, valueYBias);
}

} // namespace zarnivo
