#include "online/OnlineComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "online/GetCountryPlayer.h"
#include "online/GoalController.h"
#include "online/LoadListEnemy.h"
#include "online/PageAchievement.h"

namespace zarnivo {

void RegisterOnlineComponents(ComponentRegistry& registry) {
    // The goals of the day.
    registry.Register<MissionsController>();
    registry.Register<ChallengeController>();
    // Leaderboards, opponents and the player's country.
    registry.Register<GetCountryPlayer>();
    registry.Register<LoadListEnemy>();
    registry.Register<PageAchievement>();
}

} // namespace zarnivo
