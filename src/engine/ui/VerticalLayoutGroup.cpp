/*
 * Walks the children in order with a running y, the distance down from the group's top edge, and
 * writes each one's anchors, pivot, size and position. The final y then gives the fitted height.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace zarnivo {

void VerticalLayoutGroup::Rebuild() {
    float y = padding.z;
    bool first = true;
    for (GameObject* child : gameObject().children()) {
        if (!child->activeSelf()) continue;
        RectTransform* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        const LayoutElement* le = child->GetComponent<LayoutElement>();
        if (le && le->ignoreLayout) continue;
        float height = rt->layoutSize().y;
        // A negative preferred height means none is set; zero is a real height.
        if (le && le->preferredHeight >= 0) height = le->preferredHeight;
        if (!first) y += spacing;
        first = false;
        // Top-stretched: the width follows the group, the height is fixed.
        rt->anchorMin = {0.0f, 1.0f};
        rt->anchorMax = {1.0f, 1.0f};
        rt->pivot = {0.5f, 1.0f};
        // Padding of 10 left and 20 right makes the child 30 narrower and shifts its centre by -5.
        rt->sizeDelta = {-(padding.x + padding.y), height};
        rt->anchoredPosition = {(padding.x - padding.y) * 0.5f, -y};
        y += height;
    }
    if (!fitContentHeight) return;
    if (RectTransform* own = gameObject().GetComponent<RectTransform>())
        own->SetSizeWithCurrentAnchors(1, y + padding.w);
}

} // namespace zarnivo
