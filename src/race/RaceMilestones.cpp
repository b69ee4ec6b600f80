/*
 * Works out the coins a race win earns from a table of win ranges and the bonus level already
 * granted.
 */
#include "race/RaceMilestones.h"

namespace zarnivo {

WinBonus WinMilestone(int totalWin, int bonusWin) {
    // Coins by the bonus already granted, for each milestone.
    struct Step {
        int from, to, level;
        int coins[3];
    };
    static constexpr Step steps[] = {
        {3, 9, 1, {1000, 0, 0}},
        {10, 29, 2, {6000, 5000, 0}},
        {30, 100, 3, {16000, 15000, 10000}},
    };
    static constexpr int milestones[] = {3, 10, 30};
    // Example: win 10 with bonusWin 0 falls in 10 to 29 and pays coins[0], 6000, moving to level
    // 2; at win 11 bonusWin 2 is no longer below the level, so nothing is paid.
    for (const Step& step : steps) {
        if (totalWin < step.from || totalWin > step.to) continue;
        if (bonusWin < 0 || bonusWin >= step.level) break;
        return {step.coins[bonusWin], milestones[step.level - 1], step.level};
    }
    return {0, 0, bonusWin};
}

} // namespace zarnivo
