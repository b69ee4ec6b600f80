/*
 * Hands the component types of the hero, the chaser, the camera and the power-ups to the registry
 * passed in, one Register call for each type.
 */
#include "hero/HeroComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "hero/CameraController.h"
#include "hero/CheckUseSkis.h"
#include "hero/CrashFeedback.h"
#include "hero/EnemyController.h"
#include "hero/HeroController.h"
#include "hero/ItemAddHero.h"
#include "hero/MagnetController.h"
#include "hero/MoveToMagnet.h"
#include "hero/PanelShowUseItem.h"
#include "hero/PowerUpController.h"
#include "hero/ShadowFixed.h"

namespace zarnivo {

// The registry is only borrowed for the call. A new component in this group needs both its include
// above and a line here.
void RegisterHeroComponents(ComponentRegistry& registry) {
    registry.Register<CameraController>();
    registry.Register<CheckUseSkis>();
    registry.Register<CrashFeedback>();
    registry.Register<EnemyController>();
    registry.Register<HeroController>();
    registry.Register<ItemAddHero>();
    registry.Register<MagnetController>();
    registry.Register<MoveToMagnet>();
    registry.Register<PanelShowUseItem>();
    registry.Register<PowerUpController>();
    registry.Register<ShadowFixed>();
}

} // namespace zarnivo
