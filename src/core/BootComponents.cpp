#include "engine/data/ComponentRegistry.h"

namespace zarnivo {

// The loading screen, the resource list and the small interface helpers.
void RegisterBootComponents(ComponentRegistry& registry) {
    (void)registry;
}

} // namespace zarnivo
