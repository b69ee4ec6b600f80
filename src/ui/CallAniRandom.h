#pragma once

#include "engine/Component.h"
#include "engine/animation/Animator.h"

#include <glm/vec2.hpp>
#include <string>

namespace zarnivo {

// Fires an idle animation now and then, at random intervals, while the main page shows.
class CallAniRandom final : public Component {
    ZARNIVO_COMPONENT(CallAniRandom)
public:
    Ref<Animator> myAnimator;
    std::string nameTrigger = "TriPlay";
    glm::vec2 timeRandom{1.0f, 5.0f};

    static void describe(Fields<CallAniRandom>& f) {
        f.field("myAnimator", &CallAniRandom::myAnimator);
        f.field("nameTrigger", &CallAniRandom::nameTrigger);
        f.field("timeRandom", &CallAniRandom::timeRandom);
        f.routine("PlayAnimation", &CallAniRandom::PlayAnimation);
    }

    // Fires the trigger when it can be seen, and waits for the next time either way.
    void PlayAnimation();

protected:
    void Start() override;
};

} // namespace zarnivo
