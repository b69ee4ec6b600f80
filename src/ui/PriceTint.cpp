/*
 * Reads the price from its label, compares it with the coin or key total and recolours button and
 * label every frame from the colours saved in Start.
 */
#include "ui/PriceTint.h"

#include "core/Modules.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"

#include <charconv>

namespace zarnivo {

bool PriceTint::Affordable() const {
    const Text* cost = textCost.get();
    if (!cost) return true;
    long price = 0;
    const std::string& text = cost->text;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), price);
    // The whole label must parse: "250" gives 250, while "1,200" stops at the comma and an empty
    // label fails, so both count as affordable.
    if (fault != std::errc{} || end != text.data() + text.size()) return true;
    return (currency == 1 ? Modules.totalKey : Modules.totalCoin) >= price;
}

void PriceTint::Start() {
    // Saved once, because dimming the live colour would compound: at 0.55 a channel of 1.0 would
    // be down to 0.30 after two frames.
    if (const Image* image = gameObject().GetComponent<Image>()) imageColor_ = image->color;
    if (const Text* cost = textCost.get()) costColor_ = cost->color;
}

// After every update of the frame: a purchase or a refill of the price shows at once.
void PriceTint::LateUpdate() {
    const bool affordable = Affordable();
    if (Image* image = gameObject().GetComponent<Image>())
        image->color = affordable ? imageColor_ : glm::vec4(glm::vec3(imageColor_) * dim, imageColor_.a);
    if (Text* cost = textCost.get()) cost->color = affordable ? costColor_ : colorShort;
}

} // namespace zarnivo
