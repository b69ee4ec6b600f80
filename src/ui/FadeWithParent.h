#pragma once

#include "engine/Component.h"

namespace zarnivo {

// A picture or label that fades in and out with its parent picture: its alpha is
// `alpha` times the parent's every frame, so art laid over an animated panel (the
// bonus-road flash) comes and goes with it instead of popping.
class FadeWithParent final : public Component {
    ZARNIVO_COMPONENT(FadeWithParent)
public:
    float alpha = 1.0f;

    static void describe(Fields<FadeWithParent>& f) { f.field("alpha", &FadeWithParent::alpha); }

    // Takes the parent's alpha now, as a frame does.
    void Follow();

protected:
    void OnEnable() override { Follow(); }
    void LateUpdate() override { Follow(); }
};

} // namespace zarnivo
