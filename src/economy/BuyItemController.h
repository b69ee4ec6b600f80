#pragma once

#include "engine/Component.h"
#include "engine/ui/Text.h"

#include <string>

namespace zarnivo {

// A stock count of the shop: 0 coins, 1 keys, 2 hoverboards, 3 the mystery box's note
// (it is opened at once, so there is no stock), 4 head starts, 5 score boosters.
class BuyItemController final : public Component {
    ZARNIVO_COMPONENT(BuyItemController)
public:
    int codeItem = 0;
    Ref<Text> textTotal;

    static void describe(Fields<BuyItemController>& f) {
        f.field("codeItem", &BuyItemController::codeItem);
        f.field("textTotal", &BuyItemController::textTotal);
        f.routine("LoadDataNow", &BuyItemController::LoadDataNow);
    }

    void LoadDataNow();

    // What a stock label of that code shows in the current language.
    static std::string StockText(int codeItem);

protected:
    void Start() override { LoadDataNow(); }
};

} // namespace zarnivo
