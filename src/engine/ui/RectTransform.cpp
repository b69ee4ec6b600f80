#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace zarnivo {

namespace {

// Maps a point of an object's own layout space to canvas pixels.
struct Frame {
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
    glm::vec2 Map(const glm::vec2& p) const { return offset + p * scale; }
};

// The layout rectangle of an object (in its parent's layout space) and the frame of its
// own layout space. A canvas starts a fresh space at the origin.
struct Layout {
    UiRect rect;
    Frame frame;
};

Layout Resolve(const GameObject& object) {
    if (const Canvas* canvas = object.GetComponent<Canvas>())
        return {UiRect{{0, 0}, canvas->size()}, Frame{}};
    const GameObject* parent = object.parent();
    const RectTransform* rt = object.GetComponent<RectTransform>();
    if (!rt) {
        if (!parent) return {};
        return Resolve(*parent);
    }
    const Layout up = parent ? Resolve(*parent) : Layout{};
    const glm::vec2 parentSize = up.rect.size();
    const glm::vec2 cornerMin = up.rect.min + parentSize * rt->anchorMin;
    const glm::vec2 cornerMax = up.rect.min + parentSize * rt->anchorMax;
    const glm::vec2 size = cornerMax - cornerMin + rt->sizeDelta;
    const glm::vec3& local = object.transform().localPosition();
    const glm::vec2 pivotAt =
        cornerMin + (cornerMax - cornerMin) * rt->pivot + rt->anchoredPosition + glm::vec2(local.x, local.y);
    Layout out;
    out.rect.min = pivotAt - size * rt->pivot;
    out.rect.max = out.rect.min + size;
    // Own space: the same coordinates as the parent's, scaled about the pivot.
    const glm::vec3& s = object.transform().localScale();
    const glm::vec2 scale(s.x, s.y);
    out.frame.scale = up.frame.scale * scale;
    out.frame.offset = up.frame.Map(pivotAt - pivotAt * scale);
    return out;
}

} // namespace

UiRect RectTransform::rect() const {
    const Layout own = Resolve(gameObject());
    UiRect r{own.frame.Map(own.rect.min), own.frame.Map(own.rect.max)};
    // A negative scale mirrors the box; keep min at the lower left.
    for (int i = 0; i < 2; ++i)
        if (r.min[i] > r.max[i]) std::swap(r.min[i], r.max[i]);
    return r;
}

glm::vec2 RectTransform::layoutSize() const {
    return Resolve(gameObject()).rect.size();
}

Canvas* RectTransform::canvas() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const int a = axis == 0 ? 0 : 1;
    const glm::vec2 current = layoutSize();
    sizeDelta[a] += size - current[a];
}

} // namespace zarnivo
