#pragma once

#include <glm/vec3.hpp>

namespace zarnivo {

// Small helpers for values that move toward a goal over frames.

// a + (b - a) × t with t held to 0..1.
float Lerp(float a, float b, float t);
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);

// Steps from current toward target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);

// A critically damped spring: current moves toward target and arrives in about smoothTime
// seconds without swinging past it. velocity carries the spring's speed from one call to
// the next. A step of no time (dt <= 0) leaves both untouched; a smoothing time near zero
// is held at a tiny minimum so the spring stays finite.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dt);

} // namespace zarnivo
