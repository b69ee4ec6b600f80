#pragma once

namespace zarnivo {

// The one-time coin bonuses at 3, 10 and 30 race wins. A player who skips a milestone
// gets what it would have paid with the next one, so the three always add up to 16000.
struct WinBonus {
    int coins = 0;     // 0: no bonus this time
    int milestone = 0; // 3, 10 or 30 when paid
    int bonusWin = 0;  // the highest bonus granted after this win
};

// `totalWin` already counts this win; `bonusWin` is the highest bonus granted before it.
WinBonus WinMilestone(int totalWin, int bonusWin);

} // namespace zarnivo
