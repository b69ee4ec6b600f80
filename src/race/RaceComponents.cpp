/*
 * Registers the race's component types with the registry it is given, so that the registry knows
 * them before anything asks it for one.
 */
#include "race/RaceComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "race/ButtonRoom.h"
#include "race/MessageFindOpponent.h"
#include "race/MessageNetwork.h"
#include "race/MessageResultOnline.h"
#include "race/MessageRoom.h"
#include "race/NetworkMagnager.h"
#include "race/RunEffectViewEnemy.h"
#include "race/SendViewEnemy.h"
#include "race/SendViewEnemyNew.h"

namespace zarnivo {

// A new race component needs its own line here as well as its include above.
void RegisterRaceComponents(ComponentRegistry& registry) {
    registry.Register<ButtonRoom>();
    registry.Register<MessageFindOpponent>();
    registry.Register<MessageNetwork>();
    registry.Register<MessageResultOnline>();
    registry.Register<MessageRoom>();
    registry.Register<NetworkMagnager>();
    registry.Register<RunEffectViewEnemy>();
    registry.Register<SendViewEnemy>();
    registry.Register<SendViewEnemyNew>();
}

} // namespace zarnivo
