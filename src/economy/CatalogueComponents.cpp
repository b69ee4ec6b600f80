#include "economy/AddChangeMesh.h"
#include "economy/ChangeMeshHoverboard.h"
#include "economy/ItemAddHero.h"
#include "economy/ListCharacterUse.h"
#include "economy/SkisController.h"
#include "engine/data/ComponentRegistry.h"

namespace zarnivo {

// The hero and hoverboard catalogue and the fastening of carried items.
void RegisterCatalogueComponents(ComponentRegistry& registry) {
    registry.Register<ListCharacterUse>();
    registry.Register<SkisController>();
    registry.Register<ItemAddHero>();
    registry.Register<ChangeMeshHoverboard>();
    registry.Register<AddChangeMesh>();
}

} // namespace zarnivo
