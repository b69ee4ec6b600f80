#include "economy/ButtonBuyItem.h"
#include "economy/ButtonDownItem.h"
#include "economy/ButtonItemBuy.h"
#include "economy/ButtonUpgradesItem.h"
#include "economy/BuyItemController.h"
#include "economy/PageShopItems.h"
#include "economy/UpgradesController.h"
#include "engine/data/ComponentRegistry.h"

namespace zarnivo {

// The shop, its purchases and upgrades, and the consumable buttons of a run.
void RegisterShopComponents(ComponentRegistry& registry) {
    registry.Register<PageShopItems>();
    registry.Register<ButtonBuyItem>();
    registry.Register<BuyItemController>();
    registry.Register<ButtonUpgradesItem>();
    registry.Register<UpgradesController>();
    registry.Register<ButtonDownItem>();
    registry.Register<ButtonItemBuy>();
}

} // namespace zarnivo
