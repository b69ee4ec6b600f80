/*
 * Runs a colour cycle that reschedules itself: Start arms the first change, then each
 * UpdateNewLight picks the next look from two flags, copies it through Show and invokes itself
 * again.
 */
#include "world/ChangeLightFence.h"

#include "engine/GameObject.h"
#include "engine/Random.h"

namespace zarnivo {

void ChangeLightFence::Start() {
    lightRedNow = true;
    myMesh = gameObject().GetComponent<MeshRenderer>();
    Invoke("UpdateNewLight", Random::Shared().Range(timeChange));
}

void ChangeLightFence::UpdateNewLight() {
    if (lightRedNow) {
        Show(lightGreen);
        lightRedNow = false;
        // Cleared with green so the next change can pick yellow; once yellow sets it, the change
        // after falls through to red.
        lightYellowNow = false;
    } else if (lightYellow && !lightYellowNow) {
        Show(lightYellow);
        lightYellowNow = true;
    } else {
        Show(lightRed);
        lightRedNow = true;
    }
    Invoke("UpdateNewLight", Random::Shared().Range(timeChange));
}

void ChangeLightFence::Show(const Ref<MeshRenderer>& light) {
    MeshRenderer* mesh = myMesh.get();
    const MeshRenderer* look = light.get();
    if (!mesh || !look) return;
    mesh->color = look->color;
    mesh->emission = look->emission;
    mesh->texture = look->texture;
}

} // namespace zarnivo
