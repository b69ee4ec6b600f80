/*
 * Enters the world's component types in the registry it is given, one call for each type, and
 * keeps no state of its own.
 */
#include "world/WorldComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "world/BarrierController.h"
#include "world/BarrierInformation.h"
#include "world/BonusRoadDown.h"
#include "world/ChangeHeightFog.h"
#include "world/ChangeLightFence.h"
#include "world/CreatePoolTerrains.h"
#include "world/CurvedController.h"
#include "world/HighItemsController.h"
#include "world/ItemInformation.h"
#include "world/PlaySparksSkis.h"
#include "world/RotateParticleSpeed.h"
#include "world/RotateQuads.h"
#include "world/RotateSkyBox.h"
#include "world/TerrainController.h"
#include "world/TerrainInformation.h"

namespace zarnivo {

// Register is a template that takes the class itself, so each type named here needs its header
// included above. A new world component needs both the include and a line here before the registry
// can know it through this function.
void RegisterWorldComponents(ComponentRegistry& registry) {
    registry.Register<BarrierController>();
    registry.Register<BarrierInformation>();
    registry.Register<BonusRoadDown>();
    registry.Register<ChangeHeightFog>();
    registry.Register<ChangeLightFence>();
    registry.Register<CreatePoolTerrains>();
    registry.Register<CurvedController>();
    registry.Register<HighItemsController>();
    registry.Register<ItemInformation>();
    registry.Register<PlaySparksSkis>();
    registry.Register<RotateParticleSpeed>();
    registry.Register<RotateQuads>();
    registry.Register<RotateSkyBox>();
    registry.Register<TerrainController>();
    registry.Register<TerrainInformation>();
}

} // namespace zarnivo
