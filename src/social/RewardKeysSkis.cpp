#include "social/RewardKeysSkis.h"

#include "core/Modules.h"
#include "engine/Random.h"

#include <algorithm>
#include <cmath>
#include <glm/vec2.hpp>

namespace zarnivo {
namespace {

// round(x) inclusive to round(y) exclusive; an empty range pays its lower end.
int Draw(glm::vec2 range) {
    const int low = static_cast<int>(std::lround(range.x));
    const int high = static_cast<int>(std::lround(range.y));
    return Random::Shared().Range(low, high);
}

} // namespace

void RewardKeysSkis() {
    if (Modules.itemBonusViewAds == "Skis") {
        const int n = Draw(Modules.numberSkisBonus);
        // Added in 64 bits so a count near the cap cannot overflow before it is capped.
        const long long total = static_cast<long long>(Modules.totalSkis) + n;
        Modules.totalSkis = static_cast<int>(std::min<long long>(total, Modules.maxHoverboard));
        Modules.SaveSkis();
    } else if (Modules.itemBonusViewAds == "Key") {
        Modules.totalKey += Draw(Modules.numberKeyBonus);
        Modules.SaveKey();
    }
}

} // namespace zarnivo
