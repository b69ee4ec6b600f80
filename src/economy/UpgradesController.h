#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace zarnivo {

// The price and progress of one upgrade row of the shop: the price of the next level and a
// bar filled to the level reached. Codes: 0 jetpack, 1 super sneakers, 2 coin magnet,
// 3 score multiplier, 4 hoverbike, 5 hoverboard.
class UpgradesController final : public Component {
    ZARNIVO_COMPONENT(UpgradesController)
public:
    int codeItem = 0;
    Ref<Image> progressBox;
    Ref<Text> textCost;
    Ref<Text> textNote;
    float maxCost = 256000.0f;

    static void describe(Fields<UpgradesController>& f) {
        f.field("codeItem", &UpgradesController::codeItem);
        f.field("progressBox", &UpgradesController::progressBox);
        f.field("textCost", &UpgradesController::textCost);
        f.field("textNote", &UpgradesController::textNote);
        f.field("maxCost", &UpgradesController::maxCost);
        f.routine("LoadDataNow", &UpgradesController::LoadDataNow);
    }

    void LoadDataNow();

    // The saved level of an upgrade, null for a code the shop does not sell.
    static int* Level(int codeItem);
    // Writes the level of an upgrade to the save.
    static void SaveLevel(int codeItem);
    // The price of the level after `level`: doubling from 500, held at `maxCost`.
    static int Price(int level, float maxCost);

protected:
    void Start() override;
};

} // namespace zarnivo
