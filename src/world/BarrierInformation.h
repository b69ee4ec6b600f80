#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "world/TypeBarrier.h"
#include "world/TypeFalling.h"

namespace zarnivo {

// What the hero hit: read by his collision handling to classify the touch and choose the
// crash. Several colliders of one obstacle point at the same `parentBarrier`.
class BarrierInformation final : public Component {
    ZARNIVO_COMPONENT(BarrierInformation)
public:
    bool supportSkis = false;
    TypeBarrier typeBarrier = TypeBarrier::normal;
    TypeFalling typeFalling = TypeFalling::back;
    bool isWallLeft = false;
    bool isWallRight = false;
    bool neverDestroy = false;
    Ref<GameObject> parentBarrier;

    static void describe(Fields<BarrierInformation>& f) {
        f.field("supportSkis", &BarrierInformation::supportSkis);
        f.field("typeBarrier", &BarrierInformation::typeBarrier);
        f.field("typeFalling", &BarrierInformation::typeFalling);
        f.field("isWallLeft", &BarrierInformation::isWallLeft);
        f.field("isWallRight", &BarrierInformation::isWallRight);
        f.field("neverDestroy", &BarrierInformation::neverDestroy);
        f.field("parentBarrier", &BarrierInformation::parentBarrier);
    }

protected:
    void Awake() override;
};

} // namespace zarnivo
