/*
 * Ties an upgrade code to its level in the shared Modules state, and derives the row's price and
 * bar from that level. Level hands out a pointer into that state, so a change made through it
 * reaches the save only once SaveLevel is called with the same code. LoadDataNow only reads, so it
 * has to run again after a level changes for the row to show it.
 */
#include "economy/UpgradesController.h"

#include "core/Modules.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace zarnivo {

int* UpgradesController::Level(int codeItem) {
    ModulesState& m = Modules;
    switch (codeItem) {
    case 0:
        return &m.levelUpgradeRocket;
    case 1:
        return &m.levelUpgradePower;
    case 2:
        return &m.levelUpgradeMagnet;
    case 3:
        return &m.levelUpgradeXPoint;
    case 4:
        return &m.levelUpgradeCable;
    case 5:
        return &m.levelUpgradeSkis;
    default:
        return nullptr;
    }
}

void UpgradesController::SaveLevel(int codeItem) {
    ModulesState& m = Modules;
    switch (codeItem) {
    case 0:
        m.SaveLevelRocket();
        break;
    case 1:
        m.SaveLevelPower();
        break;
    case 2:
        m.SaveLevelMagnet();
        break;
    case 3:
        m.SaveLevelXPoint();
        break;
    case 4:
        m.SaveLevelCable();
        break;
    case 5:
        m.SaveLevelSkis();
        break;
    default:
        break;
    }
}

// With a cap of 256000, level 0 gives 500, level 8 gives 128000, and level 9 and above give
// 256000.
int UpgradesController::Price(int level, float maxCost) {
    // In doubles so a corrupt level far past the cap cannot overflow before the cap applies.
    const double price = std::min(250.0 * std::pow(2.0, level + 1), static_cast<double>(maxCost));
    return static_cast<int>(price);
}

void UpgradesController::Start() {
    if (Text* note = textNote.get()) note->gameObject().SetActive(false);
    LoadDataNow();
}

void UpgradesController::LoadDataNow() {
    const int* level = Level(codeItem);
    // An unknown code leaves the row's texts and bar as they were.
    if (!level) return;
    if (Text* cost = textCost.get()) cost->text = std::to_string(Price(*level, maxCost));
    // Both sides are cast to float because integer division would leave the bar empty until the
    // last level; a maximum of 0 or less shows it full.
    if (Image* bar = progressBox.get())
        bar->fillAmount = Modules.maxLevelItem > 0
                              ? static_cast<float>(*level) / static_cast<float>(Modules.maxLevelItem)
                              : 1.0f;
}

} // namespace zarnivo
