/*
 * Turns open and close requests into animator triggers; when `startOpen` is set, Start also
 * schedules DestroyMe by name, whether or not an animator was found.
 */
#include "ui/RunEffectPanel.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"

namespace zarnivo {

void RunEffectPanel::Start() {
    if (!startOpen) return;
    if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetTrigger("TriOpen");
    Invoke("DestroyMe", timeRun);
}

void RunEffectPanel::CallClose() {
    if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetTrigger("TriClose");
}

void RunEffectPanel::DestroyMe() {
    if (Scene* s = scene()) s->Destroy(this);
}

} // namespace zarnivo
