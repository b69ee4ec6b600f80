#pragma once

#include "engine/Component.h"

#include <string>

namespace zarnivo {

// The catalogue entry carried by each hoverboard model: its code, price in coins, which
// board description it shows and an optional sale badge.
class SkisController final : public Component {
    ZARNIVO_COMPONENT(SkisController)
public:
    std::string idSkis = "001";
    float costSkis = 10000.0f;
    int noteSkis = 0;
    std::string iconSale; // sprite name; empty for no badge

    static void describe(Fields<SkisController>& f) {
        f.field("idSkis", &SkisController::idSkis);
        f.field("costSkis", &SkisController::costSkis);
        f.field("noteSkis", &SkisController::noteSkis);
        f.field("iconSale", &SkisController::iconSale);
    }
};

} // namespace zarnivo
