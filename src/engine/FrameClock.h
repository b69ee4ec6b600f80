#pragma once

#include <cstdint>

namespace zarnivo {

// The clock values a frame sees (the engine's "Time").
struct Time {
    double time = 0;         // scaled seconds since start
    double unscaledTime = 0; // real seconds since start
    float deltaTime = 0;     // scaled seconds of this frame; the fixed step inside FixedUpdate
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    std::int64_t frameCount = 0;
    std::int64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

// Turns a real (or fixed) frame time into scaled time and a number of physics steps.
// Time scale 0 freezes scaled time and therefore the physics steps; unscaled time runs on.
// A long stall is capped so the game never spirals into catching up.
class FrameClock {
public:
    struct Frame {
        int fixedSteps = 0;
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        float interpolation = 0; // how far scaled time is past the last physics step, 0..1
    };

    float maximumDeltaTime = 1.0f / 3.0f;

    Frame Advance(float realDelta);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }

private:
    Time time_;
};

} // namespace zarnivo
