/*
 * Scrolls a content rectangle under a view by changing its anchoredPosition. Drags move it at once
 * and add the distance to dragMoved_; LateUpdate turns that into velocity_ while dragging_ is set,
 * and afterwards pulls the content back inside and lets it glide. OutOfBounds is the shared
 * measure of the edges: ScrollBy applies it in full through Clamp, LateUpdate eases it in with a
 * spring.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/FrameClock.h"
#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>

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
        // With the view at 0..100 and content at -50..250, room is 200 and the result 0.25.
        // Content that fits keeps the default, left or top, and avoids a division by zero.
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
        // The inverse of normalizedPosition: 0.25 with a room of 200 puts the content's min 50
        // below the view's. The horizontal and vertical switches are not consulted.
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

// Returns the shift that brings the content back, zero when it is in place. For a view at 0..100,
// content at 20..320 gives -20 and content at -250..50 gives 50.
glm::vec2 ScrollRect::OutOfBounds() const {
    const RectTransform* c = content.get();
    if (!c) return glm::vec2(0.0f);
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
    return move;
}

void ScrollRect::Clamp() {
    if (RectTransform* c = content.get()) c->anchoredPosition += OutOfBounds();
}

void ScrollRect::OnPointerDown(const PointerEvent& /*e*/) {
    dragging_ = true;
    StopMovement();
}

void ScrollRect::OnPointerDrag(const PointerEvent& e) {
    if (!dragging_) StopMovement(); // handed over from a button mid-touch
    dragging_ = true;
    const glm::vec2 before = content ? content->anchoredPosition : glm::vec2(0.0f);
    ScrollBy(e.delta);
    // Counts what the content really moved after clamping, not the finger's delta, so pushing
    // against an edge builds up no speed.
    if (content) dragMoved_ += content->anchoredPosition - before;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    dragMoved_ = glm::vec2(0.0f);
    StopMovement();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    const float dt = time().unscaledDeltaTime;
    // Also guards the division by dt below.
    if (!c || !(dt > 0)) return;
    if (dragging_) {
        // The finger's speed, smoothed over a few frames.
        const glm::vec2 now = dragMoved_ / dt;
        // At dt 0.02 a fifth of the gap closes: 4 pixels moved is a speed of 200, taking velocity_
        // from 0 to 40. A finger held still feeds in zeros, so the speed fades before release.
        velocity_ += (now - velocity_) * std::min(1.0f, dt * 10.0f);
        dragMoved_ = glm::vec2(0.0f);
        return;
    }
    // ScrollBy already clamps, so a gap here has another cause, such as content or view changing
    // size.
    const glm::vec2 out = OutOfBounds();
    for (int a = 0; a < 2; ++a) {
        if (out[a] == 0) continue;
        velocity_[a] = 0;
        if (!(elasticity > 0)) {
            c->anchoredPosition[a] += out[a];
            springVelocity_[a] = 0;
            continue;
        }
        // A critically damped spring towards the edge.
        const float omega = 2.0f / elasticity;
        const float x = omega * dt;
        // Approximates exp(-x) without calling it; x = 0.2 gives about 0.819.
        const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const float change = -out[a];
        const float temp = (springVelocity_[a] + omega * change) * dt;
        springVelocity_[a] = (springVelocity_[a] - omega * temp) * decay;
        float left = (change + temp) * decay; // still past the edge after this frame
        if (std::fabs(left) < 0.01f || (left > 0) != (change > 0)) {
            left = 0;
            springVelocity_[a] = 0;
        }
        // The full correction would land on the edge, and `left` puts back what remains. From 20
        // past at rest, with elasticity 0.2 and dt 0.02, left is about 19.65, a first step of
        // about 0.35.
        c->anchoredPosition[a] += -change + left;
    }
    if (!inertia || (velocity_.x == 0 && velocity_.y == 0)) return;
    // decelerationRate is the share of speed kept per second, whatever the frame rate: 0.25 leaves
    // half after half a second.
    velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    for (int a = 0; a < 2; ++a)
        if (std::fabs(velocity_[a]) < 1.0f) velocity_[a] = 0;
    const glm::vec2 before = c->anchoredPosition;
    ScrollBy(velocity_ * dt);
    // Stopped by an edge: the glide ends there.
    const glm::vec2 moved = c->anchoredPosition - before;
    // A wanted step of 6 that an edge cuts to 2 is under half, so that axis stops.
    for (int a = 0; a < 2; ++a)
        if (std::fabs(moved[a]) < std::fabs(velocity_[a] * dt) * 0.5f) velocity_[a] = 0;
}

} // namespace zarnivo
