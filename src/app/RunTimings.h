#pragma once

#include <cstdint>
#include <cstdio>

namespace zarnivo {

// What a benchmark asks of a headless run (`--timings`): when the process reached main, the
// first menu frame, the end of the last frame and the end of main, on the machine's
// monotonic clock (so a parent process can set its own clock readings beside them), with
// the cost of the first and the last tenth of the frames and the allocations per frame once
// the menu is up. Nothing of it reaches the trace or the state line.
class RunTimings {
public:
    // Counts the allocations made so far on the calling thread; set by the program when it
    // counts them (the game's main does), else allocations are not reported.
    static std::uint64_t (*allocations)();

    static void Start();                   // first thing in main
    static void BeginFrames(long planned); // before the first frame; -1 when not known
    // After each frame; `inMenu`: it began in the main scene. The costs of the first and the
    // last tenth are those of the frames after the first menu frame.
    static void FrameDone(bool inMenu);
    static void End(); // last thing in main
    // One line: "timings: key=value ...".
    static void Print(std::FILE* out);
};

} // namespace zarnivo
