#include "core/ListResourcesGame.h"
#include "core/LoadController.h"
#include "engine/data/ComponentRegistry.h"
#include "ui/RunEffectPanel.h"
#include "ui/TextLoading.h"

namespace zarnivo {

// The loading screen, the resource list and the small interface helpers.
void RegisterBootComponents(ComponentRegistry& registry) {
    registry.Register<LoadController>();
    registry.Register<ListResourcesGame>();
    registry.Register<RunEffectPanel>();
    registry.Register<TextLoading>();
}

} // namespace zarnivo
