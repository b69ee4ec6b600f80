#pragma once

#include "engine/Component.h"

namespace zarnivo {

struct RenderSettings;

// Turns the sky slowly with the game clock; on low effects the sky stands still.
class RotateSkyBox final : public Component {
    ZARNIVO_COMPONENT(RotateSkyBox)
public:
    // The sky the renderer draws; its rotation is `skyRotation`. Taken when the component starts.
    RenderSettings* myMatSky = nullptr;
    float speed = 1.0f;

    static void describe(Fields<RotateSkyBox>& f) { f.field("speed", &RotateSkyBox::speed); }

protected:
    void Start() override;
    void Update() override;
};

} // namespace zarnivo
