/*
 * Emits a trace sample from the scene clock and the shared game state, at most once per whole
 * second and only while tracing is enabled.
 */
#include "app/RunSampler.h"

#include "core/Modules.h"
#include "core/Trace.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "hero/HeroController.h"

#include <cmath>

namespace zarnivo {

void RunSampler::Frame(Scene& scene) {
    if (!Trace::enabled()) return;
    const auto second = static_cast<std::int64_t>(std::floor(scene.time().time));
    // With lastSecond_ starting at 0, the first sample comes at 1.0 s; 1.98 is then skipped, and a
    // jump to 4.1 gives one sample, not three.
    if (second <= lastSecond_) return;
    lastSecond_ = second;
    int lane = 0;
    double x = 0.0, y = 0.0;
    // Without a hero the sample is still written, with lane and position 0.
    if (GameObject* hero = Modules.mainCharacter.get()) {
        const glm::vec3 p = hero->transform().position();
        x = p.x;
        y = p.y;
        if (const auto* controller = hero->GetComponent<HeroController>()) lane = controller->GetLaneNew();
    }
    Trace::Emit("sample", {{"status", std::string(ToString(Modules.statusGame))},
                           {"score", static_cast<double>(Modules.scorePlayer)},
                           {"coins", Modules.coinPlayer},
                           {"speed", static_cast<double>(Modules.speedGame)},
                           {"lane", lane},
                           {"x", x},
                           {"y", y},
                           {"distanceEnemy", Modules.distanceEnemy}});
}

} // namespace zarnivo
