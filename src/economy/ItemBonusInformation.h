#pragma once

#include "engine/Component.h"

#include <glm/vec2.hpp>

namespace zarnivo {

// A mystery-box reward template: which reward name and description it shows and the
// range its amount is drawn from (a uniform value between x and y).
class ItemBonusInformation final : public Component {
    ZARNIVO_COMPONENT(ItemBonusInformation)
public:
    int codeItem = 0;
    int indexInfo = 0;
    glm::vec2 valueItem{0.0f};

    static void describe(Fields<ItemBonusInformation>& f) {
        f.field("codeItem", &ItemBonusInformation::codeItem);
        f.field("indexInfo", &ItemBonusInformation::indexInfo);
        f.field("valueItem", &ItemBonusInformation::valueItem);
    }
};

} // namespace zarnivo
