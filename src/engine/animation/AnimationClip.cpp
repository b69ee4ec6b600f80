#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace zarnivo {

float AnimationClip::LocalTime(float stateTime, WrapMode mode) const {
    if (!(length > 0)) return 0.0f; // a clip of no length has a single pose
    if (mode == WrapMode::Once) return std::clamp(stateTime, 0.0f, length);
    float t = std::fmod(stateTime, length);
    if (t < 0) t += length; // played backwards
    return t < length ? t : 0.0f;
}

glm::vec3 AnimationClip::Evaluate(const std::vector<Keyframe>& curve, float t) {
    const auto after = std::upper_bound(curve.begin(), curve.end(), t,
                                        [](float v, const Keyframe& k) { return v < k.time; });
    if (after == curve.begin()) return curve.front().value;
    if (after == curve.end()) return curve.back().value;
    const Keyframe& a = *(after - 1);
    const Keyframe& b = *after;
    // upper_bound gives a.time <= t < b.time, so the gap is never zero.
    const float f = (t - a.time) / (b.time - a.time);
    return glm::mix(a.value, b.value, f);
}

} // namespace zarnivo
