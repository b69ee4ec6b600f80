/*
 * Adds the power-up component types to the registry passed in with one call: the controller that
 * applies pickups, its indicator panels, and the magnet, skis and particle components. Nothing is
 * created or kept here.
 */
#include "engine/data/ComponentRegistry.h"
#include "hero/CheckUseSkis.h"
#include "hero/MagnetController.h"
#include "hero/MoveToMagnet.h"
#include "hero/PanelShowUseItem.h"
#include "hero/PowerUpController.h"
#include "world/PlaySparksSkis.h"
#include "world/RotateParticleSpeed.h"

namespace zarnivo {

// The power-ups in play: indicators, magnet, boards.
void RegisterPowerUpComponents(ComponentRegistry& registry) {
    registry.Register<PowerUpController>();
    registry.Register<PanelShowUseItem>();
    registry.Register<MagnetController>();
    registry.Register<MoveToMagnet>();
    registry.Register<CheckUseSkis>();
    registry.Register<PlaySparksSkis>();
    registry.Register<RotateParticleSpeed>();
}

} // namespace zarnivo
