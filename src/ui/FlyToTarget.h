#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace zarnivo {

// A picture that flies to another one of the interface and is gone: after `delay` seconds
// it moves from where it was laid out to the target's centre in `timeFly` seconds,
// shrinking and fading, then the target gives a little pulse and the picture destroys
// itself. A won prize flies to its counter this way. Both must sit under unscaled parents.
class FlyToTarget final : public Component {
    ZARNIVO_COMPONENT(FlyToTarget)
public:
    Ref<GameObject> target;
    float delay = 0.4f;
    float timeFly = 0.6f;
    float timePulse = 0.2f;
    float endScale = 0.3f;

    static void describe(Fields<FlyToTarget>& f) {
        f.field("target", &FlyToTarget::target);
        f.field("delay", &FlyToTarget::delay);
        f.field("timeFly", &FlyToTarget::timeFly);
        f.field("timePulse", &FlyToTarget::timePulse);
        f.field("endScale", &FlyToTarget::endScale);
    }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    float age_ = 0.0f;
    glm::vec2 path_{0.0f};
    glm::vec3 targetScale_{1.0f};
    bool started_ = false;
};

} // namespace zarnivo
