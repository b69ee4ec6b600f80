// Ranking replies from the score service: any bytes give rows or a failed fetch, never a
// crash, and the rows keep the service's order.
#include "online/ScoreReplies.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace zarnivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    const auto rows = ParseRanking(reply);
    if (!rows) return 0;
    int previous = -1;
    for (const RankingRow& row : *rows) {
        if (row.line <= previous) __builtin_trap();
        previous = row.line;
        if (row.name.find('\n') != std::string::npos || row.score.find(';') != std::string::npos)
            __builtin_trap(); // a field never spans a separator
        (void)row.scoreValue();
    }
    return 0;
}
