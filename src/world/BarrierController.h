#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

#include <string>

namespace zarnivo {

// Decides at each pass of its tile whether an obstacle shows (or its alternative does);
// once the hero is close it drives the obstacle toward him and, when he is in line,
// sounds the horn and switches the lights on.
class BarrierController final : public Component {
    ZARNIVO_COMPONENT(BarrierController)
public:
    float lengthBarrier = 0.0f;
    int percentShow = 100;
    float speedMove = 0.0f;
    Ref<GameObject> objectOther;
    float farMoreHide = 0.0f;
    Ref<GameObject> listLights;
    std::string audioHorn;
    int percentPlay = 100;
    float distancePlay = 70.0f;
    bool statusPlay = false;
    bool startNow = false;

    static void describe(Fields<BarrierController>& f) {
        f.field("lengthBarrier", &BarrierController::lengthBarrier);
        f.field("percentShow", &BarrierController::percentShow);
        f.field("speedMove", &BarrierController::speedMove);
        f.field("objectOther", &BarrierController::objectOther);
        f.field("farMoreHide", &BarrierController::farMoreHide);
        f.field("listLights", &BarrierController::listLights);
        f.field("audioHorn", &BarrierController::audioHorn);
        f.field("percentPlay", &BarrierController::percentPlay);
        f.field("distancePlay", &BarrierController::distancePlay);
        f.field("statusPlay", &BarrierController::statusPlay);
        f.field("startNow", &BarrierController::startNow);
        f.routine("CallStart", &BarrierController::CallStart);
        f.routine("ResetBarrier", &BarrierController::ResetBarrier);
    }

    // Sets the obstacle up for a new pass of its tile.
    void CallStart();
    // Stops the obstacle moving and deciding; used when the track is cleared around the hero.
    void ResetBarrier();

protected:
    void FixedUpdate() override;

private:
    bool HeroInLine() const;
};

} // namespace zarnivo
