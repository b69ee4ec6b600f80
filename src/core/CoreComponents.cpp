/*
 * Registers a small set of core types; two of them are also registered on the path through
 * RegisterGameComponents.
 */
#include "core/CoreComponents.h"

#include "core/ListResourcesGame.h"
#include "core/LoadDataGame.h"
#include "core/SaveNotice.h"
#include "engine/data/ComponentRegistry.h"

namespace zarnivo {

void RegisterCoreComponents(ComponentRegistry& registry) {
    registry.Register<ListResourcesGame>();
    registry.Register<LoadDataGame>();
    registry.Register<SaveNotice>();
}

} // namespace zarnivo
