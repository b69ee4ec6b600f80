#include "engine/data/ComponentRegistry.h"

namespace zarnivo {

// The main screen, its menu pieces and the pages still to come.
void RegisterMainScreenComponents(ComponentRegistry& registry) {
    (void)registry;
}

} // namespace zarnivo
