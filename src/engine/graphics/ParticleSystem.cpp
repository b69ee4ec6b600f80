#include "engine/graphics/ParticleSystem.h"

#include "engine/FrameClock.h"
#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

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

glm::vec3 ParticleSystem::Direction() {
    if (shapeAngle >= 180.0f || glm::dot(shapeDirection, shapeDirection) <= 0.0f) {
        // A direction uniform over the sphere: height uniform in [-1, 1], angle uniform.
        const float z = random_.Range(-1.0f, 1.0f);
        const float angle = random_.Range(0.0f, 6.2831853f);
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return {r * std::cos(angle), r * std::sin(angle), z};
    }
    // Uniform over the cap of the sphere around the axis: its cosine uniform from the
    // cone's edge to 1, then turned from +z onto the axis.
    const float edge = std::cos(glm::radians(std::clamp(shapeAngle, 0.0f, 180.0f)));
    const float c = random_.Range(edge, 1.0f);
    const float angle = random_.Range(0.0f, 6.2831853f);
    const float r = std::sqrt(std::max(0.0f, 1.0f - c * c));
    const glm::vec3 axis = glm::normalize(shapeDirection);
    const glm::vec3 helper = std::fabs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(helper, axis));
    const glm::vec3 v = glm::cross(axis, u);
    return axis * c + (u * std::cos(angle) + v * std::sin(angle)) * r;
}

void ParticleSystem::Emit(int count) {
    // Room for the most it ever holds, taken once, instead of growing during a burst.
    if (particles_.capacity() < static_cast<std::size_t>(std::max(maxParticles, 0)))
        particles_.reserve(static_cast<std::size_t>(std::max(maxParticles, 0)));
    const glm::vec3 origin = gameObject().transform().position();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        p.position = origin;
        p.velocity = Direction() * startSpeed;
        p.color = startColor;
        p.size = p.startSize = startSize;
        p.lifetime = startLifetime;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
        const float t = p.lifetime > 0.0f ? std::min(p.age / p.lifetime, 1.0f) : 1.0f;
        if (colorOverLifetime) p.color = startColor + (endColor - startColor) * t;
        if (endSize >= 0.0f) p.size = p.startSize + (endSize - p.startSize) * t;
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
