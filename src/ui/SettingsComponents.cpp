#include "engine/data/ComponentRegistry.h"

namespace zarnivo {

// The settings dialog and the language list.
void RegisterSettingsComponents(ComponentRegistry& registry) {
    (void)registry;
}

} // namespace zarnivo
