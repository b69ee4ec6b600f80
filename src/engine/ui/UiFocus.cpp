/*
 * Keeps one focused button for the whole program and moves or presses it. Candidates works out
 * afresh which buttons can be pressed, and both Move and Focused check the stored button against
 * that list, so no list is kept between calls. Press goes through Focused and therefore cannot
 * click a button that has since been covered or disabled.
 */
#include "engine/ui/UiFocus.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace zarnivo {

namespace {

EventSystem* FindEvents(Scene& scene) {
    std::vector<EventSystem*> found;
    scene.FindActiveComponents(found);
    for (EventSystem* e : found)
        if (e->enabled()) return e;
    return nullptr;
}

// The nearest widget at or above a hit object: what a touch there would press.
const Component* WidgetAt(GameObject* o) {
    for (; o; o = o->parent())
        for (const auto& c : o->components())
            if (dynamic_cast<const PointerTarget*>(c.get()) && c->isActiveAndEnabled()) return c.get();
    return nullptr;
}

} // namespace

// Held as a Ref in a function-local static, so it is made on first use and shared by all scenes.
Ref<Button>& UiFocus::Current() {
    static Ref<Button> focused;
    return focused;
}

std::vector<Button*> UiFocus::Candidates(Scene& scene) {
    EventSystem* events = FindEvents(scene);
    if (!events) return {};
    struct Placed {
        Button* button;
        glm::vec2 at;
    };
    std::vector<Placed> placed;
    for (GameObject* root : scene.roots()) {
        std::vector<Button*> buttons;
        root->GetComponentsInChildren<Button>(buttons);
        for (Button* b : buttons) {
            const auto* rt = b->gameObject().GetComponent<RectTransform>();
            const Canvas* canvas = rt ? rt->canvas() : nullptr;
            // A button without a RectTransform gets a null canvas here, so this test also guards
            // the use of rt below.
            if (!b->isActiveAndEnabled() || !b->interactable || !canvas || !canvas->enabled()) continue;
            const glm::vec2 at = canvas->CanvasToScreen(rt->rect().center());
            // A raycast at the button's middle must come back to this very button. A hit on a
            // child, such as its label, counts too, because WidgetAt climbs to the nearest enabled
            // pointer target.
            if (WidgetAt(events->Raycast(at)) == b) placed.push_back({b, at});
        }
    }
    // Reading order; rows closer than a few pixels count as one.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        if (std::abs(a.at.y - b.at.y) > 4.0f) return a.at.y > b.at.y;
        return a.at.x < b.at.x;
    });
    std::vector<Button*> out;
    for (const Placed& p : placed) out.push_back(p.button);
    return out;
}

Button* UiFocus::Focused(Scene& scene) {
    Button* b = Current().get();
    if (!b) return nullptr;
    const std::vector<Button*> candidates = Candidates(scene);
    if (std::find(candidates.begin(), candidates.end(), b) != candidates.end()) return b;
    Current() = nullptr;
    return nullptr;
}

void UiFocus::Move(Scene& scene, int step) {
    const std::vector<Button*> candidates = Candidates(scene);
    // Leaving here also keeps the modulo below from dividing by zero.
    if (candidates.empty()) {
        Current() = nullptr;
        return;
    }
    const auto n = static_cast<long>(candidates.size());
    const auto it = std::find(candidates.begin(), candidates.end(), Current().get());
    // With nothing focused, forward starts from -1 so that +1 lands on the first button, and back
    // starts from 0 so that -1 wraps to the last.
    long at = it == candidates.end() ? (step > 0 ? -1 : 0) : it - candidates.begin();
    // The remainder of a negative number is negative in C++, hence the added n: with three
    // buttons, back from 0 gives -1, then 2.
    at = ((at + step) % n + n) % n;
    Current() = candidates[static_cast<std::size_t>(at)];
}

bool UiFocus::Press(Scene& scene) {
    Button* b = Focused(scene);
    if (!b) return false;
    b->Click();
    return true;
}

void UiFocus::Clear() {
    Current() = nullptr;
}

const Button* UiFocus::ring() {
    return Current().get();
}

} // namespace zarnivo
