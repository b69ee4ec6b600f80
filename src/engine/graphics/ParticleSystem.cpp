#include "engine/graphics/ParticleSystem.h"

#include "engine/FrameClock.h"
#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>

namespace zarnivo {

void ParticleSystem::Awake() {
    random_.Seed(static_cast<std::uint64_t>(randomSeed));
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    emitting_ = true;
    time_ = 0.0f;
    owed_ = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Stop() {
    emitting_ = false;
}

void ParticleSystem::Clear() {
    emitting_ = false;
    particles_.clear();
}

void ParticleSystem::Update() {
    Simulate(time().deltaTime);
}

void ParticleSystem::Emit(int count) {
    const glm::vec3 origin = gameObject().transform().position();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // A direction uniform over the sphere: height uniform in [-1, 1], angle uniform.
        const float z = random_.Range(-1.0f, 1.0f);
        const float angle = random_.Range(0.0f, 6.2831853f);
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        Particle p;
        p.position = origin;
        p.velocity = glm::vec3(r * std::cos(angle), r * std::sin(angle), z) * startSpeed;
        p.color = startColor;
        p.size = startSize;
        p.lifetime = startLifetime;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) return;

    float left = dt;
    while (left > 0.0f && emitting_) {
        // Emit up to the end of the cycle, then start the next one or stop.
        const float step = duration > 0.0f ? std::min(left, duration - time_) : left;
        owed_ += emissionRate * step;
        const int count = static_cast<int>(owed_);
        owed_ -= static_cast<float>(count);
        Emit(count);
        time_ += step;
        left -= step;
        if (duration <= 0.0f || time_ < duration) break;
        if (loop) {
            time_ = 0.0f;
            Emit(burstCount);
        } else {
            emitting_ = false;
        }
    }
}

} // namespace zarnivo
