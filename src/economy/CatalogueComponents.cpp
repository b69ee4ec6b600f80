#include "engine/data/ComponentRegistry.h"

namespace zarnivo {

// The hero and hoverboard catalogue and the fastening of carried items.
void RegisterCatalogueComponents(ComponentRegistry& registry) {
    (void)registry;
}

} // namespace zarnivo
