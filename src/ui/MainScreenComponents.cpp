#include "engine/data/ComponentRegistry.h"
#include "ui/CheckActiveMain.h"
#include "ui/PageMainGame.h"
#include "ui/PagePlaceholder.h"

namespace zarnivo {

// The main screen, its menu pieces and the pages still to come.
void RegisterMainScreenComponents(ComponentRegistry& registry) {
    registry.Register<PageMainGame>();
    registry.Register<CheckActiveMain>();
    registry.Register<PagePlaceholder>();
}

} // namespace zarnivo
