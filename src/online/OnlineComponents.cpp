#include "online/OnlineComponents.h"

#include "engine/data/ComponentRegistry.h"

namespace zarnivo {

void RegisterOnlineComponents(ComponentRegistry& registry) {
    (void)registry;
}

} // namespace zarnivo
