/*
 * Fills a component registry for the whole game from one call. RegisterGameComponents first
 * registers the save loader and the world and hero types itself, then passes the same registry to
 * one function per subsystem. A new type belongs either in the direct list or in its subsystem's
 * function; a new subsystem needs both a declaration and a call here.
 */
#include "core/GameComponents.h"

#include "core/LoadDataGame.h"
#include "engine/data/ComponentRegistry.h"
#include "hero/CameraController.h"
#include "hero/EnemyController.h"
#include "hero/HeroController.h"
#include "hero/ShadowFixed.h"
#include "world/BarrierController.h"
#include "world/BarrierInformation.h"
#include "world/BonusRoadDown.h"
#include "world/CallAniRandom.h"
#include "world/ChangeHeightFog.h"
#include "world/ChangeLightFence.h"
#include "world/ColorBGWinLose.h"
#include "world/CreatePoolTerrains.h"
#include "world/CurvedController.h"
#include "world/Gradient.h"
#include "world/HighItemsController.h"
#include "world/ItemInformation.h"
#include "world/RotateQuads.h"
#include "world/RotateSkyBox.h"
#include "world/TerrainController.h"
#include "world/TerrainInformation.h"

namespace zarnivo {

// Each subsystem registers its own components.
void RegisterMainScreenComponents(ComponentRegistry& registry);
// Defined in BootComponents.cpp. These functions are declared here by hand instead of through a
// header, so a changed name or parameter shows up only when linking.
void RegisterBootComponents(ComponentRegistry& registry);
void RegisterCatalogueComponents(ComponentRegistry& registry);
void RegisterPowerUpComponents(ComponentRegistry& registry);
void RegisterRunScreenComponents(ComponentRegistry& registry);
void RegisterShopComponents(ComponentRegistry& registry);
void RegisterHeroPageComponents(ComponentRegistry& registry);
void RegisterSettingsComponents(ComponentRegistry& registry);

void RegisterGameComponents(ComponentRegistry& registry) {
    // RegisterCoreComponents registers this type as well.
    registry.Register<LoadDataGame>();
    registry.Register<TerrainInformation>();
    registry.Register<CreatePoolTerrains>();
    registry.Register<TerrainController>();
    registry.Register<ItemInformation>();
    registry.Register<HighItemsController>();
    registry.Register<BarrierInformation>();
    registry.Register<BarrierController>();
    registry.Register<BonusRoadDown>();
    registry.Register<HeroController>();
    registry.Register<EnemyController>();
    registry.Register<CameraController>();
    registry.Register<ShadowFixed>();
    registry.Register<CurvedController>();
    registry.Register<ChangeHeightFog>();
    registry.Register<RotateSkyBox>();
    registry.Register<ChangeLightFence>();
    registry.Register<RotateQuads>();
    registry.Register<CallAniRandom>();
    registry.Register<Gradient>();
    registry.Register<ColorBGWinLose>();
    // From here on the subsystems add their own types, which keeps their headers out of this file.
    // ListResourcesGame, for one, arrives through RegisterBootComponents.
    RegisterMainScreenComponents(registry);
    RegisterBootComponents(registry);
    RegisterCatalogueComponents(registry);
    RegisterPowerUpComponents(registry);
    RegisterRunScreenComponents(registry);
    RegisterShopComponents(registry);
    RegisterHeroPageComponents(registry);
    RegisterSettingsComponents(registry);
}

} // namespace zarnivo
