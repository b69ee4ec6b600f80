#include "engine/data/ComponentRegistry.h"

namespace zarnivo {

// The power-ups in play: indicators, magnet, boards.
void RegisterPowerUpComponents(ComponentRegistry& registry) {
    (void)registry;
}

} // namespace zarnivo
