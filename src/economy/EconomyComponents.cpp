/*
 * Registers the components of the catalogue, hero page, mystery box and shop with the registry in
 * a single call. Each type is passed only as a template argument, so its header has to be included
 * here; a new economy component needs both an include and a Register line.
 * RegisterCatalogueComponents and RegisterHeroPageComponents list some of the same types, so a
 * type that is renamed or removed may have to be changed there too.
 */
#include "economy/EconomyComponents.h"

#include "economy/AddChangeMesh.h"
#include "economy/ButtonBuyItem.h"
#include "economy/ButtonDownItem.h"
#include "economy/ButtonItemBuy.h"
#include "economy/ButtonUpgradesItem.h"
#include "economy/BuyItemController.h"
#include "economy/ChangeImageClick.h"
#include "economy/ChangeMeshHoverboard.h"
#include "economy/ItemBonusInformation.h"
#include "economy/ListCharacterUse.h"
#include "economy/PageConstructHero.h"
#include "economy/PageOpenMysteryBox.h"
#include "economy/PageShopItems.h"
#include "economy/RotateZModels.h"
#include "economy/SkisController.h"
#include "economy/UpgradesController.h"
#include "engine/data/ComponentRegistry.h"

namespace zarnivo {

void RegisterEconomyComponents(ComponentRegistry& registry) {
    registry.Register<AddChangeMesh>();
    registry.Register<ButtonBuyItem>();
    registry.Register<ButtonDownItem>();
    registry.Register<ButtonItemBuy>();
    registry.Register<ButtonUpgradesItem>();
    registry.Register<BuyItemController>();
    registry.Register<ChangeImageClick>();
    registry.Register<ChangeMeshHoverboard>();
    registry.Register<ItemBonusInformation>();
    registry.Register<ListCharacterUse>();
    registry.Register<PageConstructHero>();
    registry.Register<PageOpenMysteryBox>();
    registry.Register<PageShopItems>();
    registry.Register<RotateZModels>();
    registry.Register<SkisController>();
    registry.Register<UpgradesController>();
}

} // namespace zarnivo
