#include "engine/Task.h"

namespace zarnivo {

namespace {
// Frame times are floats: a wait of 0.3 s after three 0.1 s frames must not slip a frame.
constexpr double kTimeEpsilon = 1e-6;
double gNow = 0;
std::int64_t gFrame = 0;

bool Due(const TaskWait& w, double now, std::int64_t frame) {
    switch (w.kind) {
    case TaskWait::Kind::None:
        return true;
    case TaskWait::Kind::Seconds:
        return now + kTimeEpsilon >= w.resumeAt;
    case TaskWait::Kind::NextFrame:
        return frame > w.afterFrame;
    case TaskWait::Kind::Until:
        return w.until();
    }
    return true;
}
} // namespace

double Task::Now() {
    return gNow;
}
std::int64_t Task::Frame() {
    return gFrame;
}

void Task::Step(double now, std::int64_t frame) {
    if (finished()) return;
    gNow = now;
    gFrame = frame;
    Handle leaf = handle_;
    while (leaf.promise().child) leaf = leaf.promise().child;
    if (!Due(leaf.promise().wait, now, frame)) return;
    leaf.promise().wait = TaskWait{};
    leaf.resume();
}

} // namespace zarnivo
