// The operator's records file: any bytes must load or be refused with a reason, never crash,
// and records that load must give the game well-formed replies.
#include "DailyRecords.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

using namespace zarnivo::scored;

namespace {

std::size_t Count(const std::string& text, char c) {
    std::size_t n = 0;
    for (const char ch : text) n += ch == c;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const DailyRecords records = DailyRecords::FromToml(text, "fuzz.toml");
        const std::chrono::sys_days first = std::chrono::year{2026} / 12 / 24;
        for (int d = 0; d < 3; ++d) {
            const std::string mission = records.Mission(first + std::chrono::days{d});
            const std::string challenge = records.Challenge(first + std::chrono::days{d});
            if (mission != "null" && Count(mission, ';') != 5) __builtin_trap();
            if (challenge != "null" && (Count(challenge, ';') != 4 || Count(challenge, ',') != 1))
                __builtin_trap();
        }
    } catch (const std::runtime_error& e) {
        if (std::string(e.what()).empty()) __builtin_trap(); // a refusal always says why
    }
    return 0;
}
