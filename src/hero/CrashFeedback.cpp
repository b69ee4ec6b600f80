/*
 * Turns changes in the shared run state into short picture effects. LateUpdate compares the fall,
 * the chaser's distance and the board's burst with what it stored last frame, so each change
 * starts an effect once. Shake and StartCrash only reset ages and strengths; the Step methods and
 * the camera offsets are then worked out from those ages until they fade to zero. Start must have
 * run first, since FollowHero needs the offsets it records.
 */
#include "hero/CrashFeedback.h"

#include "core/Modules.h"
#include "engine/FrameClock.h"
#include "engine/graphics/Camera.h"
#include "hero/HeroController.h"

#include <algorithm>
#include <cmath>

namespace zarnivo {

namespace {

// StatusHero::fall is left out, so that status alone never sets off a crash.
bool Fallen(StatusHero s) {
    return s == StatusHero::fallA || s == StatusHero::fallB || s == StatusHero::fallC;
}

// The pivot of the hero's head, or his feet when the rig has none.
glm::vec3 HeadPoint(const GameObject& hero) {
    const GameObject* part = hero.Find("Pelvis");
    if (part) part = part->Find("Torso");
    if (part) part = part->Find("Head");
    return (part ? part : &hero)->transform().position();
}

// How much of a shake is left after `t` of `length` seconds: eases out to nothing.
float Fade(float t, float length) {
    // The squared remainder drops fast at first: 0.25 s into 0.5 s leaves 0.5 * 0.5 = 0.25. The
    // length check also keeps a zero duration from dividing.
    if (length <= 0.0f || t >= length || t < 0.0f) return 0.0f;
    const float left = 1.0f - t / length;
    return left * left;
}

} // namespace

void CrashFeedback::Start() {
    offsets_.clear();
    // One entry per follower, empty ones included, so that both lists share an index.
    for (const Ref<GameObject>& follower : followHero)
        offsets_.push_back(follower ? follower->transform().localPosition() : glm::vec3(0.0f));
    if (Image* image = flash.get()) image->gameObject().SetActive(false);
    ShowStars(false);
    // An age equal to the full length counts as over, so no shake plays at the start.
    shakeAge_ = shakeTime;
}

void CrashFeedback::OnDisable() {
    if (Camera* camera = gameObject().GetComponent<Camera>()) {
        camera->viewShake = glm::vec3(0.0f);
        camera->viewRoll = 0.0f;
    }
}

// A new shake replaces the running one, even a stronger one; strengths do not add up.
void CrashFeedback::Shake(float strength) {
    strength_ = std::max(strength, 0.0f);
    shakeAge_ = 0.0f;
}

glm::vec3 CrashFeedback::ShakeOffset(float age) const {
    const float a = strength_ * Fade(age, shakeTime);
    if (a <= 0.0f) return glm::vec3(0.0f);
    // Two unrelated quick wobbles read as a knock rather than a sway.
    return {a * std::sin(age * 53.0f), a * 0.8f * std::sin(age * 71.0f + 1.3f), 0.0f};
}

float CrashFeedback::ShakeRoll(float age) const {
    // Guards the division below. Roll scales with strength: a stumble of 0.12 against 0.35 tilts
    // at most about 0.86 of the 2.5 degrees.
    if (shakeCrash <= 0.0f) return 0.0f;
    return rollCrash * (strength_ / shakeCrash) * Fade(age, shakeTime) * std::sin(age * 41.0f + 0.7f);
}

void CrashFeedback::StartCrash() {
    Shake(shakeCrash);
    flashAge_ = 0.0f;
    if (Image* image = flash.get()) {
        image->gameObject().SetActive(true);
        image->color.a = flashAlpha;
    }
    starsAngle_ = 0.0f;
}

void CrashFeedback::StepFlash(float dt) {
    Image* image = flash.get();
    if (!image || !image->gameObject().activeSelf()) return;
    flashAge_ += dt;
    const float left = Fade(flashAge_, flashTime);
    image->color.a = flashAlpha * left;
    // Once hidden, the check at the top skips the flash until StartCrash shows it again.
    if (left <= 0.0f) image->gameObject().SetActive(false);
}

void CrashFeedback::ShowStars(bool value) {
    if (GameObject* s = stars.get(); s && s->activeSelf() != value) s->SetActive(value);
}

void CrashFeedback::StepStars(float dt) {
    GameObject* s = stars.get();
    const GameObject* hero = Modules.mainCharacter.get();
    ShowStars(down_ && hero);
    if (!s || !down_ || !hero) return;
    // One turn takes 1.5 s; wrapping at 360 keeps the angle small however long he lies there.
    starsAngle_ = std::fmod(starsAngle_ + 240.0f * dt, 360.0f);
    s->transform().SetPosition(HeadPoint(*hero) + glm::vec3(0.0f, starsHeight, 0.0f));
    s->transform().SetEulerAngles({0.0f, starsAngle_, 0.0f});
    // The ring turns, each star keeps facing the camera behind the hero and twinkles.
    for (GameObject* star : s->children()) star->transform().SetEulerAngles({0.0f, 0.0f, starsAngle_ * 2.0f});
}

void CrashFeedback::FollowHero() {
    const GameObject* hero = Modules.mainCharacter.get();
    if (!hero) return;
    const glm::vec3 feet = hero->transform().position();
    // A follower added after Start has no recorded offset and is left where it is.
    for (std::size_t i = 0; i < followHero.size() && i < offsets_.size(); ++i)
        if (GameObject* follower = followHero[i].get()) follower->transform().SetPosition(feet + offsets_[i]);
}

void CrashFeedback::LateUpdate() {
    const float dt = time().deltaTime;
    const GameObject* hero = Modules.mainCharacter.get();
    const auto* controller = hero ? hero->GetComponent<HeroController>() : nullptr;
    const bool down = controller && Modules.statusGame == StatusGame::over && Fallen(controller->statusHero);
    // The crash is tested first, so a distance drop in the same frame adds no stumble. A drop from
    // 2 to 1 during play shakes, a rise does not, and the initial -1 keeps the first frame from
    // counting as a drop.
    if (down && !down_)
        StartCrash();
    else if (!down && Modules.statusGame == StatusGame::play && lastDistance_ >= 0 &&
             Modules.distanceEnemy < lastDistance_)
        Shake(shakeStumble);
    const bool bursting = boardBreak && boardBreak->isEmitting();
    if (bursting && !boardBursting_) Shake(shakeStumble * 1.5f);
    boardBursting_ = bursting;
    // Stored after the comparisons above, which need last frame's values, and before StepStars,
    // which reads down_.
    down_ = down;
    lastDistance_ = Modules.distanceEnemy;
    FollowHero();

    shakeAge_ = std::min(shakeAge_ + dt, shakeTime);
    if (Camera* camera = gameObject().GetComponent<Camera>()) {
        camera->viewShake = ShakeOffset(shakeAge_);
        camera->viewRoll = ShakeRoll(shakeAge_);
    }
    StepFlash(dt);
    StepStars(dt);
}

} // namespace zarnivo
