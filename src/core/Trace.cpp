/*
 * Builds one JSON line per event and writes it to the stream given to Open, or nothing while no
 * stream is set.
 */
#include "core/Trace.h"

#include "core/JsonWriter.h"
#include "engine/FrameClock.h"

#include <cstdio>

namespace zarnivo {

void Trace::Open(std::ostream* out, const Time* clock) {
    out_ = out;
    clock_ = clock;
}

void Trace::Emit(const char* event, std::initializer_list<Field> fields) {
    if (!out_) return;
    char t[32];
    // Without a clock the time is 0.000; 1.23456 becomes 1.235.
    std::snprintf(t, sizeof t, "%.3f", clock_ ? clock_->time : 0.0);
    JsonWriter line;
    line.Raw("t", t).Field("ev", std::string(event));
    for (const Field& field : fields) std::visit([&](const auto& v) { line.Field(field.first, v); }, field.second);
    *out_ << line.Close() + "\n";
}

} // namespace zarnivo
