#include "ui/LoadingSkyline.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace zarnivo {
namespace {

// However wide the window, a few rows either side are plenty (3:1 needs two).
constexpr int kMostCopies = 8;

} // namespace

void LoadingSkyline::Start() {
    for (GameObject* tower : gameObject().children()) towers_.emplace_back(tower);
    Lay(CopiesNeeded());
}

void LoadingSkyline::Update() {
    if (const int needed = CopiesNeeded(); needed != sideCopies_) Lay(needed);
}

int LoadingSkyline::CopiesNeeded() const {
    const auto* row = gameObject().GetComponent<RectTransform>();
    const Canvas* canvas = row ? row->canvas() : nullptr;
    if (!canvas) return 0;
    const UiRect own = row->rect(), view = canvas->viewRect();
    const float width = own.size().x;
    if (width <= 1.0f) return 0;
    // Half a pixel of slack: a view that just meets the row needs nothing beside it.
    const float beyond = std::max(own.min.x - view.min.x, view.max.x - own.max.x) - 0.5f;
    if (beyond <= 0.0f) return 0;
    return std::min(kMostCopies, static_cast<int>(std::ceil(beyond / width)));
}

void LoadingSkyline::Lay(int copies) {
    for (Ref<GameObject>& copy : copies_)
        if (GameObject* object = copy.get()) scene()->Destroy(object);
    copies_.clear();
    sideCopies_ = copies;
    for (int k = -copies; k <= copies; ++k) {
        if (k == 0) continue;
        // An odd step is the row turned over at its seam, so x becomes k + 1 - x; an even
        // one is the row itself moved k widths along.
        const bool mirrored = k % 2 != 0;
        for (const Ref<GameObject>& tower : towers_) {
            GameObject* original = tower.get();
            const auto* from = original ? original->GetComponent<RectTransform>() : nullptr;
            if (!from) continue;
            GameObject* copy = scene()->Instantiate(*original, &gameObject());
            copy->name = original->name + "(Clone)";
            auto* to = copy->GetComponent<RectTransform>();
            const float step = static_cast<float>(k);
            if (mirrored) {
                to->anchorMin.x = step + 1.0f - from->anchorMax.x;
                to->anchorMax.x = step + 1.0f - from->anchorMin.x;
                to->pivot.x = 1.0f - from->pivot.x;
                to->anchoredPosition.x = -from->anchoredPosition.x;
            } else {
                to->anchorMin.x = step + from->anchorMin.x;
                to->anchorMax.x = step + from->anchorMax.x;
            }
            copies_.emplace_back(copy);
        }
    }
}

} // namespace zarnivo
