/*
 * Moves values toward a goal by a clamped fraction, a capped step, or a damped spring whose speed
 * the caller keeps between calls. The vector MoveTowards caps the straight-line distance, while
 * the vector SmoothDamp runs the scalar one per axis.
 */
#include "engine/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace zarnivo {

namespace {
constexpr float kMinSmoothTime = 0.0001f;
} // namespace

float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    const glm::vec3 delta = target - current;
    const float distance = glm::length(delta);
    // The zero test matters for a negative maxDelta, where equal points would otherwise divide by
    // zero.
    if (distance <= maxDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    if (dt <= 0.0f) return current;
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    // Rational approximation of exp(-omega × dt) for the critically damped spring.
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    // From 0 to 10 at rest, with smoothTime 1 and dt 0.5: x = 1, decay ≈ 0.368, change = temp =
    // -10, so velocity ≈ 7.37 and output ≈ 2.63.
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // The approximation may step past the goal on a long frame; stop there instead.
    if ((target - current > 0.0f) == (output > target)) {
        // Reached when a rise ends above the target, or otherwise when output is at or below it;
        // the speed is cleared so the next call starts from rest.
        output = target;
        velocity = 0.0f;
    }
    return output;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dt) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, dt),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, dt),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, dt)};
}

} // namespace zarnivo
