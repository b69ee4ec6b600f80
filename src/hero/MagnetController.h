#pragma once

#include "engine/Component.h"
#include "hero/TypeMagnet.h"

namespace zarnivo {

class GameObject;

// A coin magnet on a power-up model. Ten times a second it looks for shown coins within
// its radius and sends them flying: the coin magnet to itself, the sneakers' and the
// board's only coins in the hero's lane, below and behind him, to the hero.
class MagnetController final : public Component {
    ZARNIVO_COMPONENT(MagnetController)
public:
    float radiusMagnet = 10.0f;
    float speedMove = 0.1f;
    float radiusEnd = 0.1f;
    TypeMagnet typeMagnet = TypeMagnet::magnet;
    float oldTime = 0.0f;

    static void describe(Fields<MagnetController>& f) {
        f.field("radiusMagnet", &MagnetController::radiusMagnet);
        f.field("speedMove", &MagnetController::speedMove);
        f.field("radiusEnd", &MagnetController::radiusEnd);
        f.field("typeMagnet", &MagnetController::typeMagnet);
        f.field("oldTime", &MagnetController::oldTime);
    }

    // Looks for coins now.
    void Scan();
    // Whether this kind of magnet pulls while the power-ups now in use run.
    bool Working() const;

protected:
    void FixedUpdate() override;

private:
    void SetupCoins(GameObject& coin, GameObject& target);
};

} // namespace zarnivo
