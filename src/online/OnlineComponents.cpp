#include "online/OnlineComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "online/GoalController.h"

namespace zarnivo {

void RegisterOnlineComponents(ComponentRegistry& registry) {
    registry.Register<MissionsController>();
    registry.Register<ChallengeController>();
}

} // namespace zarnivo
