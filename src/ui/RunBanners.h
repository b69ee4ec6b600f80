#pragma once

#include <string>

namespace zarnivo {

// In-run banners: the bonus road's start, and a race won (0) or lost (1) with an optional
// prize line that also pays the prize.
void ShowMessageBonusRoad(int typeMessage);
void ShowMessageWinLose(int typeMessage, const std::string& textTitle = "", int valueBonus = 0);

} // namespace zarnivo
