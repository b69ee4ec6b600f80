#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/ui/Image.h"

#include <glm/vec3.hpp>
#include <vector>

namespace zarnivo {

class Camera;

// What the player feels when the hero hits something, on the main camera: a crash flashes
// the screen, shakes the picture and sets stars circling over the hero's head while he is
// down; a stumble gives a smaller shake, and so does the hoverboard breaking under him
// (its burst starting). The burst effects it is given stay with the hero, so they go off
// where he is, whatever his lane. It only watches the run (the hero's fall and the
// chaser's distance) and only touches the picture: the shake goes into the camera's view
// offset, never into a position the game reads, so a run plays the same with or without it.
class CrashFeedback final : public Component {
    ZARNIVO_COMPONENT(CrashFeedback)
public:
    Ref<Image> flash;          // a full-screen picture, hidden until a crash
    Ref<GameObject> stars;     // circles over the head of a fallen hero
    Ref<ParticleSystem> boardBreak;
    std::vector<Ref<GameObject>> followHero;
    float flashTime = 0.4f;
    float flashAlpha = 0.85f;
    float shakeTime = 0.5f;
    float shakeCrash = 0.35f;  // world units at the start of a crash's shake
    float shakeStumble = 0.12f;
    float rollCrash = 2.5f;    // degrees
    float starsHeight = 0.55f; // above the head's pivot

    static void describe(Fields<CrashFeedback>& f) {
        f.field("flash", &CrashFeedback::flash);
        f.field("stars", &CrashFeedback::stars);
        f.field("boardBreak", &CrashFeedback::boardBreak);
        f.field("followHero", &CrashFeedback::followHero);
        f.field("flashTime", &CrashFeedback::flashTime);
        f.field("flashAlpha", &CrashFeedback::flashAlpha);
        f.field("shakeTime", &CrashFeedback::shakeTime);
        f.field("shakeCrash", &CrashFeedback::shakeCrash);
        f.field("shakeStumble", &CrashFeedback::shakeStumble);
        f.field("rollCrash", &CrashFeedback::rollCrash);
        f.field("starsHeight", &CrashFeedback::starsHeight);
    }

    // Starts a shake of that strength (world units) now, as a crash or stumble does.
    void Shake(float strength);
    // The view offset and roll of a shake `age` seconds old; zero once it is over.
    glm::vec3 ShakeOffset(float age) const;
    float ShakeRoll(float age) const;
    bool heroDown() const { return down_; }

protected:
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void StartCrash();
    void StepFlash(float dt);
    void StepStars(float dt);
    void ShowStars(bool value);
    void FollowHero();

    bool down_ = false;
    int lastDistance_ = -1;
    bool boardBursting_ = false;
    std::vector<glm::vec3> offsets_; // of the followers above the hero's feet
    float strength_ = 0.0f;
    float shakeAge_ = 0.0f;
    float flashAge_ = 0.0f;
    float starsAngle_ = 0.0f;
};

} // namespace zarnivo
