#pragma once

#include "engine/Component.h"

#include <glm/vec4.hpp>

namespace zarnivo {

// Stacks the active children (those with a RectTransform) from the top down, each as
// wide as the group less the padding and as tall as its LayoutElement's preferred height
// (or its own height), `spacing` apart. With `fitContentHeight` the group's own height
// follows the stack, as a scroll list's content does. Runs every LateUpdate; Rebuild
// lays out at once after the game fills a list.
class VerticalLayoutGroup final : public Component {
    ZARNIVO_COMPONENT(VerticalLayoutGroup)
public:
    glm::vec4 padding{0.0f}; // left, right, top, bottom
    float spacing = 0.0f;
    bool fitContentHeight = false;

    static void describe(Fields<VerticalLayoutGroup>& f) {
        f.field("padding", &VerticalLayoutGroup::padding);
        f.field("spacing", &VerticalLayoutGroup::spacing);
        f.field("fitContentHeight", &VerticalLayoutGroup::fitContentHeight);
    }

    void Rebuild();

protected:
    void LateUpdate() override { Rebuild(); }
};

} // namespace zarnivo
