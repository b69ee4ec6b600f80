/*
 * Moves both clocks on by one frame and reports the physics steps now due; the caller must raise
 * fixedStepCount as it runs them, or the next Advance counts them again.
 */
#include "engine/FrameClock.h"

#include <algorithm>

namespace zarnivo {

FrameClock::Frame FrameClock::Advance(float realDelta) {
    Frame f;
    realDelta = std::max(0.0f, realDelta);
    f.unscaledDeltaTime = realDelta;
    f.deltaTime = std::min(realDelta, maximumDeltaTime) * time_.timeScale;

    time_.unscaledTime += realDelta;
    time_.unscaledDeltaTime = realDelta;
    time_.time += f.deltaTime;
    time_.deltaTime = f.deltaTime;
    ++time_.frameCount;

    // Steps are counted, not accumulated, so fixed time never drifts from scaled time.
    const double step = time_.fixedDeltaTime;
    // At time 0.05 with a step of 0.02, 2 are owed; if 1 is already counted, fixedSteps is 1 and
    // interpolation 0.5.
    const auto owed = static_cast<std::int64_t>((time_.time + 1e-9) / step);
    f.fixedSteps = static_cast<int>(std::max<std::int64_t>(0, owed - time_.fixedStepCount));
    const double last = static_cast<double>(owed) * step;
    f.interpolation = static_cast<float>(std::clamp((time_.time - last) / step, 0.0, 1.0));
    return f;
}

} // namespace zarnivo
