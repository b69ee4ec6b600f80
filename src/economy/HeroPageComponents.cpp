#include "economy/ChangeImageClick.h"
#include "economy/ItemBonusInformation.h"
#include "economy/PageConstructHero.h"
#include "economy/PageOpenMysteryBox.h"
#include "economy/RotateZModels.h"
#include "engine/data/ComponentRegistry.h"

namespace zarnivo {

// The hero and hoverboard page and the mystery box.
void RegisterHeroPageComponents(ComponentRegistry& registry) {
    registry.Register<PageConstructHero>();
    registry.Register<ChangeImageClick>();
    registry.Register<RotateZModels>();
    registry.Register<PageOpenMysteryBox>();
    registry.Register<ItemBonusInformation>();
}

} // namespace zarnivo
