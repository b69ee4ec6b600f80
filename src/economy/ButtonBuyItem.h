#pragma once

#include "engine/Component.h"
#include "engine/ui/Text.h"

#include <glm/vec4.hpp>

namespace zarnivo {

// The buy button of a consumable in the shop: 2 hoverboard, 3 mystery box (opened at
// once on the box page), 4 head start, 5 score booster. The price is the number on its
// cost label. A refusal shows in the note for a second, then the note shows the stock again.
class ButtonBuyItem final : public Component {
    ZARNIVO_COMPONENT(ButtonBuyItem)
public:
    int codeItem = 2;
    Ref<Text> textCost;
    Ref<Text> textNote;
    Ref<Text> textCoin;
    glm::vec4 colorNotCoin{1.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 originColorNote{1.0f};

    static void describe(Fields<ButtonBuyItem>& f) {
        f.field("codeItem", &ButtonBuyItem::codeItem);
        f.field("textCost", &ButtonBuyItem::textCost);
        f.field("textNote", &ButtonBuyItem::textNote);
        f.field("textCoin", &ButtonBuyItem::textCoin);
        f.field("colorNotCoin", &ButtonBuyItem::colorNotCoin);
        f.field("originColorNote", &ButtonBuyItem::originColorNote);
        f.routine("ButtonClick", &ButtonBuyItem::ButtonClick);
        f.routine("ReturnValueTotal", &ButtonBuyItem::ReturnValueTotal);
    }

    void ButtonClick();
    // The note back to its colour and the stock count.
    void ReturnValueTotal();

protected:
    void Start() override;

private:
    void BuyMysteryBox(int price);
    void Refuse(const std::string& message);
    void Pay(int price);
};

} // namespace zarnivo
