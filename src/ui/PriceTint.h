#pragma once

#include "engine/Component.h"
#include "engine/ui/Text.h"

#include <glm/vec4.hpp>

namespace zarnivo {

// Dims a buy button and its price while the player cannot pay it. The button still takes
// the press (its refusal says why); it only stops looking as if the purchase will go through.
class PriceTint final : public Component {
    ZARNIVO_COMPONENT(PriceTint)
public:
    // The label that shows the price; a price that is not a number (a full upgrade) is never dimmed.
    Ref<Text> textCost;
    // What the price is paid in: 0 coins, 1 keys.
    int currency = 0;
    // The button's picture is darkened to this share of its colour...
    float dim = 0.55f;
    // ... and the price turns this colour.
    glm::vec4 colorShort{1.0f, 0.5f, 0.45f, 1.0f};

    static void describe(Fields<PriceTint>& f) {
        f.field("textCost", &PriceTint::textCost);
        f.field("currency", &PriceTint::currency);
        f.field("dim", &PriceTint::dim);
        f.field("colorShort", &PriceTint::colorShort);
    }

    // Whether the player holds what the price asks.
    bool Affordable() const;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    glm::vec4 imageColor_{1.0f};
    glm::vec4 costColor_{1.0f};
};

} // namespace zarnivo
