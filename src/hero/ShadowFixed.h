#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/physics/RaycastHit.h"

namespace zarnivo {

// The hero's round fake shadow. A ray straight down from `pointRaycast` finds the surface
// under him and a copy of `fakeShadow` sits just above it, on the run screen and on the
// high-score page. Nothing to land on within reach, or the bonus-road flash: no shadow.
class ShadowFixed final : public Component {
    ZARNIVO_COMPONENT(ShadowFixed)
public:
    Ref<GameObject> fakeShadow;
    Ref<GameObject> pointRaycast;
    // Layers of the surfaces that receive the shadow, one bit per layer.
    int colliderAllow = -1;
    Ref<GameObject> shadowShow;
    RaycastHit hitShadow;

    static void describe(Fields<ShadowFixed>& f) {
        f.field("fakeShadow", &ShadowFixed::fakeShadow);
        f.field("pointRaycast", &ShadowFixed::pointRaycast);
        f.field("colliderAllow", &ShadowFixed::colliderAllow);
        f.field("shadowShow", &ShadowFixed::shadowShow);
        f.routine("RemoveShadow", &ShadowFixed::RemoveShadow);
    }

    // Destroys the shadow object; the next surface found makes a new one.
    void RemoveShadow();
    void SetActiveShadow(bool value);

protected:
    void Update() override;

private:
    void Hide();
};

} // namespace zarnivo
