
#include "core/Modules.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "ui/CallAniRandom.h"

namespace zarnivo {

void CallAniRandom::Start() {
    Invoke("PlayAnimation", Random::Shared().Range(timeRandom));
}

void CallAniRandom::PlayAnimation() {
    const GameObject* parent = gameObject().parent();
    const GameObject* page = Modules.containMainGame.get();
    // Without a parent or a main page there is nothing on show to animate.
    const bool shown =
        gameObject().activeSelf() && parent && parent->activeSelf() && page && page->activeSelf();
    if (shown)
        if (Animator* animator = myAnimator.get()) animator->SetTrigger(nameTrigger);
    Invoke("PlayAnimation", Random::Shared().Range(timeRandom));
}

} // namespace zarnivo
