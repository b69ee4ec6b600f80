#include "core/Trace.h"

#include "engine/FrameClock.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace zarnivo {

void Trace::Open(std::ostream* out, const Time* clock) {
    out_ = out;
    clock_ = clock;
}

std::string Trace::Quote(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string Trace::Number(double value) {
    if (!std::isfinite(value)) return "null";
    // Game values are floats: print the float's shortest form, not the double's digits.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(value));
    return std::string(buf, r.ptr);
}

void Trace::Emit(const char* event, std::initializer_list<Field> fields) {
    if (!out_) return;
    char t[32];
    std::snprintf(t, sizeof t, "%.3f", clock_ ? clock_->time : 0.0);
    std::string line = "{\"t\":";
    line += t;
    line += ",\"ev\":";
    line += Quote(event);
    for (const auto& [name, value] : fields) {
        line += ",";
        line += Quote(name);
        line += ":";
        std::visit(
            [&line](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, bool>)
                    line += v ? "true" : "false";
                else if constexpr (std::is_same_v<V, int>)
                    line += std::to_string(v);
                else if constexpr (std::is_same_v<V, double>)
                    line += Number(v);
                else
                    line += Quote(v);
            },
            value);
    }
    line += "}\n";
    *out_ << line;
}

} // namespace zarnivo
