#include "engine/ui/ScrollRect.h"

#include "engine/GameObject.h"

#include <algorithm>

namespace zarnivo {

UiRect ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v->rect();
    if (const RectTransform* own = gameObject().GetComponent<RectTransform>()) return own->rect();
    return {};
}

glm::vec2 ScrollRect::normalizedPosition() const {
    RectTransform* c = content.get();
    if (!c) return {0.0f, 1.0f};
    const UiRect view = viewRect();
    const UiRect r = c->rect();
    glm::vec2 out(0.0f, 1.0f);
    for (int a = 0; a < 2; ++a) {
        const float room = r.size()[a] - view.size()[a];
        if (room > 0) out[a] = std::clamp((view.min[a] - r.min[a]) / room, 0.0f, 1.0f);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(const glm::vec2& p) {
    RectTransform* c = content.get();
    if (!c) return;
    const UiRect view = viewRect();
    const UiRect r = c->rect();
    glm::vec2 move(0.0f);
    for (int a = 0; a < 2; ++a) {
        const float room = r.size()[a] - view.size()[a];
        if (room <= 0) continue;
        const float wantMin = view.min[a] - std::clamp(p[a], 0.0f, 1.0f) * room;
        move[a] = wantMin - r.min[a];
    }
    c->anchoredPosition += move;
}

void ScrollRect::ScrollBy(const glm::vec2& delta) {
    RectTransform* c = content.get();
    if (!c) return;
    c->anchoredPosition += glm::vec2(horizontal ? delta.x : 0.0f, vertical ? delta.y : 0.0f);
    Clamp();
}

void ScrollRect::Clamp() {
    RectTransform* c = content.get();
    const UiRect view = viewRect();
    const UiRect r = c->rect();
    glm::vec2 move(0.0f);
    for (int a = 0; a < 2; ++a) {
        if (!(a == 0 ? horizontal : vertical)) continue;
        if (r.size()[a] <= view.size()[a]) {
            // Smaller than the view: left edge to the left, top edge to the top.
            move[a] = a == 0 ? view.min[a] - r.min[a] : view.max[a] - r.max[a];
        } else if (r.min[a] > view.min[a]) {
            move[a] = view.min[a] - r.min[a];
        } else if (r.max[a] < view.max[a]) {
            move[a] = view.max[a] - r.max[a];
        }
    }
    c->anchoredPosition += move;
}

} // namespace zarnivo
