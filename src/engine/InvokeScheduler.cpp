#include "engine/InvokeScheduler.h"

#include "engine/Component.h"

#include <algorithm>
#include <cstdio>

namespace zarnivo {

namespace {
// Frame times are floats: a call due after three 0.1 s frames must not slip a frame.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

bool InvokeScheduler::Schedule(Component& target, const std::string& routine, double now, float delay,
                               float repeatRate, bool repeating) {
    const RoutineInfo* info = target.type().FindRoutine(routine);
    if (!info) {
        std::fprintf(stderr, "invoke: %s has no routine \"%s\"\n", target.type().name.c_str(),
                     routine.c_str());
        return false;
    }
    entries_.push_back(Entry{Ref<Component>(&target), info, now + std::max(0.0f, delay), repeatRate,
                             repeating, false, nextOrder_++});
    return true;
}

bool InvokeScheduler::Matches(const Entry& e, const Component& target, const std::string* routine) const {
    return !e.cancelled && e.target.get() == &target && (!routine || e.routine->name == *routine);
}

void InvokeScheduler::Cancel(const Component& target) {
    for (Entry& e : entries_)
        if (Matches(e, target, nullptr)) e.cancelled = true;
    if (!running_) Sweep();
}

void InvokeScheduler::Cancel(const Component& target, const std::string& routine) {
    for (Entry& e : entries_)
        if (Matches(e, target, &routine)) e.cancelled = true;
    if (!running_) Sweep();
}

bool InvokeScheduler::IsPending(const Component& target) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return Matches(e, target, nullptr); });
}

bool InvokeScheduler::IsPending(const Component& target, const std::string& routine) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return Matches(e, target, &routine); });
}

void InvokeScheduler::RunDue(double now) {
    running_ = true;
    // Only calls that exist when the pass begins run in it; calls scheduled from inside
    // run from the next pass on.
    const std::uint64_t passOrder = nextOrder_;
    for (;;) {
        // Earliest due entry; entries_ may grow during a call, so search by index.
        std::size_t best = SIZE_MAX;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const Entry& e = entries_[i];
            if (e.cancelled || e.order >= passOrder || e.due > now + kTimeEpsilon) continue;
            if (best == SIZE_MAX || e.due < entries_[best].due ||
                (e.due == entries_[best].due && e.order < entries_[best].order))
                best = i;
        }
        if (best == SIZE_MAX) break;

        Entry& e = entries_[best];
        Component* target = e.target.get();
        const RoutineInfo* routine = e.routine;
        if (!target) {
            e.cancelled = true;
            continue;
        }
        if (e.repeating && e.repeatRate > kTimeEpsilon) {
            e.due += e.repeatRate;
        } else if (e.repeating) {
            // A rate of zero, below, or too small to tell from it means every frame: due
            // again only once time has moved past this pass.
            e.due = now + 2 * kTimeEpsilon;
        } else {
            e.cancelled = true;
        }
        routine->call(*target); // may reallocate entries_: `e` is not used after this
    }
    running_ = false;
    Sweep();
}

void InvokeScheduler::Sweep() {
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled || !e.target; });
}

std::size_t InvokeScheduler::PendingCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const Entry& e) { return !e.cancelled && e.target; }));
}

} // namespace zarnivo
