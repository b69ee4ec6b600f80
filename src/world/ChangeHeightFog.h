#pragma once

#include "engine/Component.h"
#include "engine/graphics/MeshRenderer.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace zarnivo {

// During the balloon flight the fog draws in and the city backdrop fades as the hero
// climbs, so the world below seems to fall away. Switched on only for the flight.
class ChangeHeightFog final : public Component {
    ZARNIVO_COMPONENT(ChangeHeightFog)
public:
    float maxHeight = 50.0f;
    glm::vec2 fogOrigin{70.0f, 130.0f};
    glm::vec2 fogMinValue{0.0f, 30.0f};
    // The backdrop's renderer; its colour is the backdrop material's main colour.
    Ref<MeshRenderer> matBGFakeCity;
    glm::vec4 colorOrigin{1.0f, 1.0f, 1.0f, 1.0f};

    static void describe(Fields<ChangeHeightFog>& f) {
        f.field("maxHeight", &ChangeHeightFog::maxHeight);
        f.field("fogOrigin", &ChangeHeightFog::fogOrigin);
        f.field("fogMinValue", &ChangeHeightFog::fogMinValue);
        f.field("matBGFakeCity", &ChangeHeightFog::matBGFakeCity);
        f.field("colorOrigin", &ChangeHeightFog::colorOrigin);
        f.routine("ResetValue", &ChangeHeightFog::ResetValue);
    }

    // Normal fog distances and an opaque backdrop again, after the flight.
    void ResetValue();

protected:
    void FixedUpdate() override;
};

} // namespace zarnivo
