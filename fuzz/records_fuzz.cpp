// Mission and challenge records from the score service: any bytes give a record or a
// failed fetch, and an accepted record holds only values the game can use.
#include "online/ScoreReplies.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace zarnivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    if (const auto mission = ParseMission(reply)) {
        if (mission->text != reply || mission->totalItem < 1 || mission->indexBonus < 0 ||
            mission->indexBonus >= kRewardKinds || mission->indexItem < 0 || mission->totalBonus < 0)
            __builtin_trap();
    }
    if (const auto challenge = ParseChallenge(reply)) {
        if (challenge->text != reply || challenge->letters.size() != challenge->word.size() ||
            challenge->letters.empty() || challenge->indexBonus < 0 ||
            challenge->indexBonus >= kRewardKinds || challenge->minBonus < 0 ||
            challenge->minBonus > challenge->maxBonus)
            __builtin_trap();
    }
    return 0;
}
