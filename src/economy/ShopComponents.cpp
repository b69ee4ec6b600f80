#include "engine/data/ComponentRegistry.h"

namespace zarnivo {

// The shop, its purchases and upgrades, and the consumable buttons of a run.
void RegisterShopComponents(ComponentRegistry& registry) {
    (void)registry;
}

} // namespace zarnivo
