/*
 * Routes one touch from press to release, and typed text, to interface widgets. A press casts down
 * through the canvases, finds the nearest live widget at or above the hit object and keeps it in
 * pressed_; moves and the release go to that widget, wherever the finger is by then. lastScreen_
 * carries the previous point between calls, so each handler updates it in step with the event it
 * sends. Typing goes through focused_, which a press on an input field sets.
 */
#include "engine/ui/EventSystem.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace zarnivo {

namespace {

bool TakesRaycasts(const GameObject& o) {
    if (const Image* image = o.GetComponent<Image>(); image && image->enabled() && image->raycastTarget)
        return true;
    const Text* text = o.GetComponent<Text>();
    return text && text->enabled() && text->raycastTarget;
}

// Depth first, drawn order reversed: later siblings first, children before their parent.
GameObject* TopHit(GameObject& o, const glm::vec2& p, const Canvas& canvas) {
    if (!o.activeInHierarchy()) return nullptr;
    const ScrollRect* scroll = o.GetComponent<ScrollRect>();
    // Outside the view the children are skipped, but the list object itself is still tested below,
    // so its own Image or Text can take the touch.
    const bool clipped = scroll && scroll->enabled() && scroll->clip && !scroll->viewRect().Contains(p);
    if (!clipped)
        for (auto it = o.children().rbegin(); it != o.children().rend(); ++it)
            if (GameObject* hit = TopHit(**it, p, canvas)) return hit;
    if (!TakesRaycasts(o)) return nullptr;
    const RectTransform* rt = o.GetComponent<RectTransform>();
    return rt && canvas.ReachSides(rt->rect()).Contains(p) ? &o : nullptr;
}

Component* TargetAbove(GameObject* o, bool draggingOnly) {
    for (; o; o = o->parent())
        for (const auto& c : o->components()) {
            // PointerTarget does not derive from Component, so the cast goes across to the widget
            // side, while the Component pointer is returned because that is what pressed_ holds.
            const auto* t = dynamic_cast<const PointerTarget*>(c.get());
            if (t && c->isActiveAndEnabled() && (!draggingOnly || t->Drags())) return c.get();
        }
    return nullptr;
}

bool IsInside(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

} // namespace

// The returned reference is to the shared member list, which the next call refills, so don't keep
// it across another raycast.
const std::vector<Canvas*>& EventSystem::SortedCanvases() const {
    // Filled again on every touch into a kept list: a drag asks for it each frame.
    std::vector<Canvas*>& canvases = sortedCanvases_;
    if (Scene* s = scene()) s->FindActiveComponents(canvases);
    else canvases.clear();
    std::erase_if(canvases, [](const Canvas* c) { return !c->enabled(); });
    // Highest sort order first; among equals the one found later draws on top. An insertion
    // sort keeps equals in order without the buffer a stable sort takes, and there are only
    // a few canvases.
    std::reverse(canvases.begin(), canvases.end());
    // The strict comparison leaves equals alone. Found as A(0), B(5), C(5), the list reverses to
    // C, B, A and stays so: C, found last, is tested first.
    for (std::size_t i = 1; i < canvases.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases[j - 1]->sortOrder < canvases[j]->sortOrder; --j)
            std::swap(canvases[j - 1], canvases[j]);
    return canvases;
}

EventSystem::Hit EventSystem::RaycastHit(const glm::vec2& screen) const {
    for (Canvas* canvas : SortedCanvases())
        if (GameObject* hit = TopHit(canvas->gameObject(), canvas->ScreenToCanvas(screen), *canvas))
            return {hit, canvas};
    return {};
}

GameObject* EventSystem::Raycast(const glm::vec2& screen) const {
    return RaycastHit(screen).object;
}

// A field can stop editing without telling this class, as when it is disabled, so focused_ is a
// candidate and the field's own flag decides.
InputField* EventSystem::focusedField() const {
    InputField* f = focused_.get();
    return f && f->isFocused() ? f : nullptr;
}

PointerTarget* EventSystem::Live(Component* c) const {
    if (!c || !c->isActiveAndEnabled()) return nullptr;
    return dynamic_cast<PointerTarget*>(c);
}

PointerEvent EventSystem::MakeEvent(const glm::vec2& screen, const Hit& hit, Component* target) const {
    PointerEvent e;
    e.screen = screen;
    e.hit = hit.object;
    const RectTransform* rt = target ? target->gameObject().GetComponent<RectTransform>() : nullptr;
    // The target's own canvas comes first, since during a drag the finger may be over another
    // canvas or over nothing.
    const Canvas* canvas = rt ? rt->canvas() : hit.canvas;
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    e.position = canvas ? canvas->ScreenToCanvas(screen) : screen;
    // Needs lastScreen_ to still hold the previous point. A move of 30 screen pixels at scale 1.5
    // gives a delta of 20.
    e.delta = (screen - lastScreen_) / scale;
    e.overTarget = target && IsInside(hit.object, &target->gameObject());
    return e;
}

void EventSystem::PointerDown(const glm::vec2& screen) {
    // A press that arrives while a widget is still held cancels that one first, so it isn't left
    // waiting for an up.
    if (Component* held = pressed_.get())
        if (PointerTarget* t = Live(held)) t->OnPointerCancel();
    const Hit hit = RaycastHit(screen);
    Component* target = TargetAbove(hit.object, false);
    // The old field's end-edit routine runs here, before the new widget hears of the press.
    // Pressing the field being edited leaves its edit going.
    if (InputField* f = focusedField(); f && target != f) f->DeactivateInputField();
    pressed_ = Ref<Component>(target);
    pressStart_ = screen;
    // Set before MakeEvent so that the down event has a zero delta.
    lastScreen_ = screen;
    handedOver_ = false;
    if (auto* field = dynamic_cast<InputField*>(target)) focused_ = Ref<InputField>(field);
    if (PointerTarget* t = Live(target)) t->OnPointerDown(MakeEvent(screen, hit, target));
}

void EventSystem::PointerMove(const glm::vec2& screen) {
    Component* target = pressed_.get();
    PointerTarget* t = Live(target);
    if (!t) return;
    // Measured from where the touch began, so a slow drag adds up over many small moves. The flag
    // is set even when no list is found above, which limits the search to once per touch.
    if (!t->KeepsDrag() && !handedOver_ && glm::distance(screen, pressStart_) > dragThreshold) {
        handedOver_ = true;
        if (Component* above = TargetAbove(target->gameObject().parent(), true)) {
            t->OnPointerCancel();
            pressed_ = Ref<Component>(above);
            target = above;
            t = Live(above);
        }
    }
    // After a handover the new widget gets this drag with no down before it, and its delta covers
    // just the last step: with moves to 6 and then 12 pixels, the list receives 6, not 12.
    t->OnPointerDrag(MakeEvent(screen, RaycastHit(screen), target));
    lastScreen_ = screen;
}

void EventSystem::PointerUp(const glm::vec2& screen) {
    Component* target = pressed_.get();
    // Cleared before the call, so pressedTarget() is already null while the widget handles its up.
    pressed_ = nullptr;
    if (PointerTarget* t = Live(target)) t->OnPointerUp(MakeEvent(screen, RaycastHit(screen), target));
    lastScreen_ = screen;
}

void EventSystem::TypeText(const std::string& typed) {
    if (InputField* f = focusedField()) f->InsertText(typed);
}

void EventSystem::Backspace() {
    if (InputField* f = focusedField()) f->DeleteBackward();
}

void EventSystem::Submit() {
    if (InputField* f = focusedField()) f->DeactivateInputField();
}

} // namespace zarnivo
