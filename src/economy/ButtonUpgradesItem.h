#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

#include <glm/vec4.hpp>
#include <string>

namespace zarnivo {

// The buy button of an upgrade row: one more level of a power-up for the price on the
// row's cost label. A refusal replaces the row's progress bar with a note for a second.
// The row's display (UpgradesController) sits on the button's grandparent.
class ButtonUpgradesItem final : public Component {
    ZARNIVO_COMPONENT(ButtonUpgradesItem)
public:
    int codeItem = 0;
    Ref<GameObject> progressBox;
    Ref<Text> textCost;
    Ref<Text> textNote;
    Ref<Text> textCoin;
    glm::vec4 colorError{1.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 originColorNote{1.0f};

    static void describe(Fields<ButtonUpgradesItem>& f) {
        f.field("codeItem", &ButtonUpgradesItem::codeItem);
        f.field("progressBox", &ButtonUpgradesItem::progressBox);
        f.field("textCost", &ButtonUpgradesItem::textCost);
        f.field("textNote", &ButtonUpgradesItem::textNote);
        f.field("textCoin", &ButtonUpgradesItem::textCoin);
        f.field("colorError", &ButtonUpgradesItem::colorError);
        f.field("originColorNote", &ButtonUpgradesItem::originColorNote);
        f.routine("ButtonClick", &ButtonUpgradesItem::ButtonClick);
        f.routine("ReturnValueTotal", &ButtonUpgradesItem::ReturnValueTotal);
    }

    void ButtonClick();
    // The bar back in place of the note.
    void ReturnValueTotal();

protected:
    void Start() override;

private:
    void ShowError(const std::string& message);
};

} // namespace zarnivo
