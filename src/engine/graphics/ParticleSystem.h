#pragma once

#include "engine/Component.h"
#include "engine/Random.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace zarnivo {

// A burst or stream of small sprites for effects (coin sparkles, the crash dust). While
// playing it emits `emissionRate` particles a second for `duration` seconds (over and over
// when `loop`) from its object's world position, each flying off in a random direction at
// `startSpeed` with `startColor` and `startSize` for `startLifetime` seconds. Particles
// live in world space: moving the emitter leaves the ones already out where they are.
//
// It runs on scaled time and has its own generator seeded by `randomSeed`, so effects
// play the same every run and never draw from the game's random source.
class ParticleSystem final : public Component {
    ZARNIVO_COMPONENT(ParticleSystem)
public:
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        glm::vec4 color{1.0f};
        float size = 1.0f;
        float age = 0.0f;
        float lifetime = 1.0f;
        float startSize = 1.0f;
    };

    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    float emissionRate = 10.0f;
    // Emitted at once each time a cycle starts.
    int burstCount = 0;
    glm::vec4 startColor{1.0f};
    float startSize = 0.2f;
    float startSpeed = 2.0f;
    float startLifetime = 1.0f;
    int maxParticles = 200;
    int randomSeed = 1;
    float shapeAngle = 180.0f;
    glm::vec3 shapeDirection{0.0f, 1.0f, 0.0f};
    bool colorOverLifetime = false;
    glm::vec4 endColor{1.0f};
    float endSize = -1.0f;

    static void describe(Fields<ParticleSystem>& f) {
        f.field("duration", &ParticleSystem::duration);
        f.field("loop", &ParticleSystem::loop);
        f.field("playOnAwake", &ParticleSystem::playOnAwake);
        f.field("emissionRate", &ParticleSystem::emissionRate);
        f.field("burstCount", &ParticleSystem::burstCount);
        f.field("startColor", &ParticleSystem::startColor);
        f.field("startSize", &ParticleSystem::startSize);
        f.field("startSpeed", &ParticleSystem::startSpeed);
        f.field("startLifetime", &ParticleSystem::startLifetime);
        f.field("maxParticles", &ParticleSystem::maxParticles);
        f.field("randomSeed", &ParticleSystem::randomSeed);
        f.field("shapeAngle", &ParticleSystem::shapeAngle);
        f.field("shapeDirection", &ParticleSystem::shapeDirection);
        f.field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
        f.field("endColor", &ParticleSystem::endColor);
        f.field("endSize", &ParticleSystem::endSize);
        f.routine("Play", &ParticleSystem::Play);
        f.routine("Stop", &ParticleSystem::Stop);
    }

    // Starts a new cycle (the particles already out fly on).
    void Play();
    // Stops emitting; the particles out fade on their own time.
    void Stop();
    // Stops and removes every particle at once.
    void Clear();
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    // Seconds into the current cycle.
    float cycleTime() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances the effect by `dt` seconds, as a frame does.
    void Simulate(float dt);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Emit(int count);
    glm::vec3 Direction();

    std::vector<Particle> particles_;
    Random random_;
    float time_ = 0.0f;
    float owed_ = 0.0f; // particles owed by the rate, carried between frames
    bool emitting_ = false;
};

} // namespace zarnivo
