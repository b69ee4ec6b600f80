#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

#include <glm/vec3.hpp>

namespace zarnivo {

// The resume countdown after a pause: "Resume in" over a number that counts down once a
// second in real time; the number itself unfreezes the run when it runs out.
class MessageTimeCount final : public Component {
    ZARNIVO_COMPONENT(MessageTimeCount)
public:
    Ref<GameObject> effectTimeShow;
    glm::vec3 pointShow{0.0f, -35.0f, 0.0f};
    int numberBegin = 3;
    Ref<Text> textStartIn;

    static void describe(Fields<MessageTimeCount>& f) {
        f.field("effectTimeShow", &MessageTimeCount::effectTimeShow);
        f.field("pointShow", &MessageTimeCount::pointShow);
        f.field("numberBegin", &MessageTimeCount::numberBegin);
        f.field("textStartIn", &MessageTimeCount::textStartIn);
        f.routine("StartCount", &MessageTimeCount::StartCount);
    }

    void StartCount();
};

} // namespace zarnivo
