#include "engine/data/ComponentRegistry.h"

namespace zarnivo {

// The screens that interrupt or close a run.
void RegisterRunScreenComponents(ComponentRegistry& registry) {
    (void)registry;
}

} // namespace zarnivo
