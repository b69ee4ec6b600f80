#pragma once

#include <cstdint>

namespace zarnivo {

class Scene;

// Writes the trace's `sample` line once per simulated second: the game status, score,
// coins, speed, the hero's lane and position and the chaser's distance. It only reads the
// game, so a traced run plays exactly like an untraced one.
class RunSampler {
public:
    // Once per frame, after the scene's tick.
    void Frame(Scene& scene);

private:
    std::int64_t lastSecond_ = 0;
};

} // namespace zarnivo
