/*
 * Counts `timeBegin` down in place and, at the end, restores normal time before removing the
 * number's own object.
 */
#include "ui/UpdateCountTime.h"

#include "engine/Scene.h"

#include <string>

namespace zarnivo {

void UpdateCountTime::Start() {
    ShowValue();
}

void UpdateCountTime::ShowValue() {
    if (Text* text = myText.get()) text->text = std::to_string(timeBegin);
}

void UpdateCountTime::UpdateValueCount() {
    --timeBegin;
    ShowValue();
    // From 3, the calls show 2, 1 and 0, and the third goes on to the ending.
    if (timeBegin >= 1) return;
    Scene* s = scene();
    if (s) s->SetTimeScale(1.0f);
    if (GameObject* parent = parentMe.get()) parent->SetActive(false);
    if (s) s->Destroy(&gameObject());
}

} // namespace zarnivo
