/*
 * StartCount captions the message, then copies the number template under this object, places and
 * activates the copy and tells it its owner and start value.
 */
#include "ui/MessageTimeCount.h"

#include "core/CurrentLanguage.h"
#include "core/Modules.h"
#include "engine/Scene.h"
#include "text/AllLanguages.h"
#include "ui/UpdateCountTime.h"

namespace zarnivo {

void MessageTimeCount::StartCount() {
    if (Text* text = textStartIn.get())
        text->text = InLanguage(AllLanguages::playStartIn);
    const GameObject* original = effectTimeShow.get();
    Scene* s = scene();
    if (!original || !s) return;
    // Only the copy is changed, so the template serves the next count too.
    GameObject* number = s->Instantiate(*original, &gameObject());
    number->transform().SetLocalPosition(pointShow);
    number->transform().SetLocalEulerAngles(glm::vec3(0.0f));
    number->SetActive(true);
    if (auto* count = number->GetComponent<UpdateCountTime>()) {
        count->parentMe = &gameObject();
        count->timeBegin = numberBegin;
    }
}

} // namespace zarnivo
