#include "engine/data/ComponentRegistry.h"

namespace zarnivo {

// The hero and hoverboard page and the mystery box.
void RegisterHeroPageComponents(ComponentRegistry& registry) {
    (void)registry;
}

} // namespace zarnivo
