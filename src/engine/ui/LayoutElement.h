#pragma once

#include "engine/Component.h"

namespace zarnivo {

// The size a layout group gives this object; a negative value leaves that size to the
// object's own rectangle. `ignoreLayout` keeps the object out of its group.
class LayoutElement final : public Component {
    ZARNIVO_COMPONENT(LayoutElement)
public:
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    bool ignoreLayout = false;

    static void describe(Fields<LayoutElement>& f) {
        f.field("preferredWidth", &LayoutElement::preferredWidth);
        f.field("preferredHeight", &LayoutElement::preferredHeight);
        f.field("ignoreLayout", &LayoutElement::ignoreLayout);
    }
};

} // namespace zarnivo
