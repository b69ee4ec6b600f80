#pragma once

namespace zarnivo {

// Frame pacing the game asks of the window loop. A target of 0 or less leaves the rate
// to the display; vSyncCount 0 turns vertical sync off, 1 waits for every refresh.
struct Application {
    static inline int targetFrameRate = -1;
    static inline int vSyncCount = 1;

    // Seconds a frame should take to meet the target; 0 when there is no target.
    static double TargetFrameTime();
    // The defaults of a new launch.
    static void Reset();
};

} // namespace zarnivo
