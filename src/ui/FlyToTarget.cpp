/*
 * Moves a picture along a path fixed at Start, with everything in Update derived from the age
 * since then. The flight comes first, then the target's pulse, then the object's removal.
 */
#include "ui/FlyToTarget.h"

#include "engine/FrameClock.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace zarnivo {

void FlyToTarget::Start() {
    const auto* own = gameObject().GetComponent<RectTransform>();
    const auto* goal = target ? target->GetComponent<RectTransform>() : nullptr;
    // Without both rects there is no path, so the object goes at once; `started_` stays false,
    // which keeps OnDestroy from touching the target's scale.
    if (!own || !goal) {
        if (Scene* s = scene()) s->Destroy(&gameObject());
        return;
    }
    path_ = goal->rect().center() - own->rect().center();
    targetScale_ = target->transform().localScale();
    started_ = true;
}

void FlyToTarget::Update() {
    if (!started_) return;
    age_ += time().deltaTime;
    // With the defaults, age 0.7 gives 0.5 here, so k is 0.25, the scale 0.825 and the alpha
    // 0.875.
    const float flown = std::clamp((age_ - delay) / std::max(timeFly, 1e-4f), 0.0f, 1.0f);
    // Slow off the prize, fast into the counter.
    const float k = flown * flown;
    Transform& t = gameObject().transform();
    t.SetLocalPosition({path_.x * k, path_.y * k, 0.0f});
    const float s = 1.0f + (endScale - 1.0f) * k;
    t.SetLocalScale({s, s, 1.0f});
    if (Image* image = gameObject().GetComponent<Image>()) image->color.a = 1.0f - 0.5f * k;

    const float pulse = age_ - delay - timeFly;
    if (pulse < 0.0f) return;
    if (Image* image = gameObject().GetComponent<Image>()) image->color.a = 0.0f;
    if (GameObject* goal = target.get()) {
        // The target jumps to 1.3 times its size on arrival and eases back: halfway through the
        // pulse it is at 1.15.
        const float left = std::max(0.0f, 1.0f - pulse / std::max(timePulse, 1e-4f));
        goal->transform().SetLocalScale(targetScale_ * (1.0f + 0.3f * left));
    }
    if (pulse >= timePulse)
        if (Scene* sc = scene()) sc->Destroy(&gameObject());
}

void FlyToTarget::OnDestroy() {
    // A page closed mid-flight leaves its counter at its own size.
    if (started_)
        if (GameObject* goal = target.get()) goal->transform().SetLocalScale(targetScale_);
}

} // namespace zarnivo
