#pragma once

#include "engine/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zarnivo {

class Component;
struct RoutineInfo;

// Delayed calls of component routines by name, on scaled time. Calls made, cancelled or
// scheduled from inside a call are safe: entries are only marked while the pass runs and
// swept afterwards.
class InvokeScheduler {
public:
    // False (and nothing scheduled) when the component's type has no routine of that name.
    bool Schedule(Component& target, const std::string& routine, double now, float delay, float repeatRate,
                  bool repeating);
    void Cancel(const Component& target);
    void Cancel(const Component& target, const std::string& routine);
    bool IsPending(const Component& target) const;
    bool IsPending(const Component& target, const std::string& routine) const;

    // Runs every call due at `now`, earliest first (ties in scheduling order). A repeating
    // call that is owed several times runs that many times; one with a rate of zero or
    // below runs once per pass.
    void RunDue(double now);

    std::size_t PendingCount() const;

private:
    struct Entry {
        Ref<Component> target;
        const RoutineInfo* routine;
        double due;
        float repeatRate;
        bool repeating;
        bool cancelled;
        std::uint64_t order;
    };
    friend class Scene; // moves the calls of objects that change scenes
    bool Matches(const Entry& e, const Component& target, const std::string* routine) const;
    void Sweep();

    std::vector<Entry> entries_;
    std::uint64_t nextOrder_ = 0;
    bool running_ = false;
};

} // namespace zarnivo
