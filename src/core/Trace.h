#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <variant>

namespace zarnivo {

struct Time;

// The game's event log: one JSON object per line with the simulated time "t" (seconds,
// three decimals) and the event name "ev", plus the event's fields. Writing it never
// changes what the game does, so a run traces the same with or without it.
class Trace {
public:
    using Value = std::variant<bool, int, double, std::string>;
    using Field = std::pair<const char*, Value>;

    // Starts (or, with null, stops) writing to `out`; `clock` gives the time of each line.
    static void Open(std::ostream* out, const Time* clock);
    static bool enabled() { return out_ != nullptr; }
    static void Emit(const char* event, std::initializer_list<Field> fields = {});

private:
    static inline std::ostream* out_ = nullptr;
    static inline const Time* clock_ = nullptr;
};

} // namespace zarnivo
