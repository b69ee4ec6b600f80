#include "app/RunTimings.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <climits>
#include <vector>

namespace zarnivo {

std::uint64_t (*RunTimings::allocations)() = nullptr;

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

struct Record {
    std::int64_t start = 0, menu = 0, framesEnd = 0, end = 0;
    long planned = -1, frames = 0, menuFrames = 0;
    std::int64_t lastFrameEnd = 0;
    long firstMenuFrame = -1;
    // Each frame's cost (ns), room made before the frames, so the frames allocate nothing.
    std::vector<std::int32_t> costs;
    std::uint64_t menuAllocations = 0, lastAllocations = 0; // at the first menu frame's end, the last's
};

Record& Current() {
    static Record record;
    return record;
}

double Ms(std::int64_t ns) {
    return static_cast<double>(ns) / 1e6;
}

} // namespace

void RunTimings::Start() {
    Current().start = Now();
}

void RunTimings::BeginFrames(long planned) {
    Record& r = Current();
    r.planned = planned;
    if (planned > 0) r.costs.reserve(static_cast<std::size_t>(planned) + 1);
    r.lastFrameEnd = Now();
}

void RunTimings::FrameDone(bool inMenu) {
    Record& r = Current();
    const std::int64_t now = Now();
    const std::int64_t cost = now - r.lastFrameEnd;
    r.lastFrameEnd = now;
    const long index = r.frames++;
    if (allocations) r.lastAllocations = allocations();
    if (r.costs.size() < r.costs.capacity())
        r.costs.push_back(static_cast<std::int32_t>(std::min<std::int64_t>(cost, INT32_MAX)));
    if (!inMenu) return;
    // The steady frames are those after the first menu frame (the boot builds the city).
    if (r.menu == 0) {
        r.menu = now;
        r.menuAllocations = r.lastAllocations;
        r.firstMenuFrame = index;
        return;
    }
    ++r.menuFrames;
}

void RunTimings::End() {
    Record& r = Current();
    r.framesEnd = r.lastFrameEnd;
    r.end = Now();
}

void RunTimings::Print(std::FILE* out) {
    const Record& r = Current();
    // Mean and median cost of the first and the last tenth of the steady frames; the median
    // is what a frame typically costs even when the machine took the core away for a while.
    struct Tenth {
        double mean = 0, median = 0;
    } first, last;
    const long from = r.firstMenuFrame + 1, steady = static_cast<long>(r.costs.size()) - from;
    if (r.firstMenuFrame >= 0 && steady >= 10) {
        const long count = steady / 10;
        const auto measure = [&](long begin) {
            std::vector<std::int32_t> costs(r.costs.begin() + begin, r.costs.begin() + begin + count);
            Tenth t;
            for (const std::int32_t c : costs) t.mean += c;
            t.mean /= 1e6 * static_cast<double>(count);
            std::nth_element(costs.begin(), costs.begin() + count / 2, costs.end());
            t.median = costs[static_cast<std::size_t>(count / 2)] / 1e6;
            return t;
        };
        first = measure(from);
        last = measure(static_cast<long>(r.costs.size()) - count);
    }
    std::fprintf(out,
                 "timings: start_ns=%" PRId64 " menu_ns=%" PRId64 " frames_end_ns=%" PRId64 " end_ns=%" PRId64
                 " boot_ms=%.3f exit_ms=%.3f frames=%ld first_tenth_ms_per_frame=%.5f "
                 "last_tenth_ms_per_frame=%.5f first_tenth_median_ms=%.5f last_tenth_median_ms=%.5f",
                 r.start, r.menu, r.framesEnd, r.end, Ms(r.menu - r.start), Ms(r.end - r.framesEnd), r.frames,
                 first.mean, last.mean, first.median, last.median);
    if (allocations)
        std::fprintf(out, " menu_frames=%ld allocations_per_frame=%.3f", r.menuFrames,
                     r.menuFrames ? static_cast<double>(r.lastAllocations - r.menuAllocations) / r.menuFrames
                                  : 0.0);
    std::fprintf(out, "\n");
}

} // namespace zarnivo
