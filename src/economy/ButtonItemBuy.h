#pragma once

#include "engine/Component.h"

#include <string>

namespace zarnivo {

// A consumable's use button on the run screen, "headStart" or "scoreBooster", with its stock
// count in the child "Number". A head start is a hoverbike ride, a score booster one more
// point of multiplier; the button closes when the last one is used.
class ButtonItemBuy final : public Component {
    ZARNIVO_COMPONENT(ButtonItemBuy)
public:
    std::string codeItem;

    static void describe(Fields<ButtonItemBuy>& f) {
        f.field("codeItem", &ButtonItemBuy::codeItem);
        f.routine("ClickButton", &ButtonItemBuy::ClickButton);
        f.routine("AddForeDown", &ButtonItemBuy::AddForeDown);
        f.routine("DeactiveBox", &ButtonItemBuy::DeactiveBox);
    }

    void ClickButton();
    // Drops the other use buttons off the screen.
    void AddForeDown();
    // The end of the closing animation switches the button off.
    void DeactiveBox();

private:
    void UseHeadStart();
    void UseScoreBooster();
    // After a use: the count on the button, and the button closes at the last one.
    void ShowStock(int& stock);
};

} // namespace zarnivo
