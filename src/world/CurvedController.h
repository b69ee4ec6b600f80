#pragma once

#include "engine/Component.h"

#include <glm/vec2.hpp>

namespace zarnivo {

struct RenderSettings;

// Lets the bend of the world toward the horizon wander slowly while the run is in play:
// each of the four curvature values drifts at a random pace, scaled by the game speed,
// until it meets one of its bounds, then picks a new direction.
class CurvedController final : public Component {
    ZARNIVO_COMPONENT(CurvedController)
public:
    // The curvature the renderer reads; taken when the component starts.
    RenderSettings* myCurved = nullptr;

    float maxXBend = 0.0f;
    float minXBend = 0.0f;
    float maxXBias = 0.0f;
    float minXBias = 0.0f;
    float maxYBend = 0.0f;
    float minYBend = 0.0f;
    float maxYBias = 0.0f;
    float minYBias = 0.0f;
    glm::vec2 speedXBend{-0.01f, 0.01f};
    glm::vec2 speedYBend{-0.01f, 0.01f};
    glm::vec2 speedXBias{-0.01f, 0.01f};
    glm::vec2 speedYBias{-0.01f, 0.01f};
    bool mesRunXBend = false;
    bool mesRunYBend = false;
    bool mesRunXBias = false;
    bool mesRunYBias = false;
    float valueXBend = 0.0f;
    float valueYBend = 0.0f;
    float valueXBias = 0.0f;
    float valueYBias = 0.0f;

    static void describe(Fields<CurvedController>& f) {
        f.field("maxXBend", &CurvedController::maxXBend);
        f.field("minXBend", &CurvedController::minXBend);
        f.field("maxXBias", &CurvedController::maxXBias);
        f.field("minXBias", &CurvedController::minXBias);
        f.field("maxYBend", &CurvedController::maxYBend);
        f.field("minYBend", &CurvedController::minYBend);
        f.field("maxYBias", &CurvedController::maxYBias);
        f.field("minYBias", &CurvedController::minYBias);
        f.field("speedXBend", &CurvedController::speedXBend);
        f.field("speedYBend", &CurvedController::speedYBend);
        f.field("speedXBias", &CurvedController::speedXBias);
        f.field("speedYBias", &CurvedController::speedYBias);
        f.field("mesRunXBend", &CurvedController::mesRunXBend);
        f.field("mesRunYBend", &CurvedController::mesRunYBend);
        f.field("mesRunXBias", &CurvedController::mesRunXBias);
        f.field("mesRunYBias", &CurvedController::mesRunYBias);
        f.field("valueXBend", &CurvedController::valueXBend);
        f.field("valueYBend", &CurvedController::valueYBend);
        f.field("valueXBias", &CurvedController::valueXBias);
        f.field("valueYBias", &CurvedController::valueYBias);
    }

protected:
    void Start() override;
    void FixedUpdate() override;
};

} // namespace zarnivo
