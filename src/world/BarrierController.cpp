#include "world/BarrierController.h"

#include "core/Modules.h"
#include "engine/Random.h"
#include "world/ItemInformation.h"

#include <cmath>

namespace zarnivo {

namespace {

// Short obstacles make way for a flight; anything longer stays in the air's path.
constexpr float kShortBarrier = 3.0f;
// How close the hero must be, up and sideways, to get the horn and the lights.
constexpr float kInLineVertical = 7.0f;
constexpr float kInLineSideways = 5.0f;

} // namespace

void BarrierController::CallStart() {
    const StatusGame s = Modules.statusGame;
    const bool off = Modules.gameGuide == "YES" || s == StatusGame::pause || s == StatusGame::over ||
                     s == StatusGame::stop ||
                     ItemInformation::KeepClearAtStart(transform().position().z - 0.5f * lengthBarrier) ||
                     ((Modules.useRocket || Modules.useCable) && lengthBarrier <= kShortBarrier);
    if (off) {
        gameObject().SetActive(false);
        return;
    }
    if (Random::Shared().Chance(static_cast<float>(percentShow))) {
        if (GameObject* lights = listLights.get()) lights->SetActive(false);
        statusPlay = false;
        startNow = true;
        return;
    }
    if (GameObject* other = objectOther.get()) ItemInformation::StartObjectOther(*other);
    gameObject().SetActive(false);
}

void BarrierController::ResetBarrier() {
    startNow = false;
}

void BarrierController::FixedUpdate() {
    if (!startNow || Modules.statusGame != StatusGame::play) return;
    const float nearEnd = transform().position().z - 0.5f * lengthBarrier;
    // Far vehicles wait; movement counts physics steps, not seconds.
    if (nearEnd <= Modules.rangeRunObj) transform().Translate({0.0f, 0.0f, speedMove * Modules.speedGame});
    if (nearEnd <= -lengthBarrier - Modules.rangeHireBack - farMoreHide) {
        gameObject().SetActive(false);
        return;
    }
    if (statusPlay || transform().position().z > distancePlay) return;
    statusPlay = true;
    // Decided once per pass: a hero in another lane at this moment never hears it.
    if (HeroInLine() && Random::Shared().Chance(static_cast<float>(percentPlay))) {
        Modules.PlayAudioClipFree(audioHorn);
        if (GameObject* lights = listLights.get()) lights->SetActive(true);
    }
}

bool BarrierController::HeroInLine() const {
    const GameObject* hero = Modules.mainCharacter.get();
    if (!hero) return false;
    const glm::vec3 h = hero->transform().position();
    const glm::vec3 me = transform().position();
    return std::fabs(h.y - me.y) < kInLineVertical && std::fabs(h.x - me.x) < kInLineSideways;
}

} // namespace zarnivo
