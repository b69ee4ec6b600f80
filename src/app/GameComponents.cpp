/*
 * Passes one registry through nine registration functions in turn, from the core types to the race
 * types, so the caller ends up with a single table covering them all; a component module left out
 * of this chain adds nothing to it.
 */
#include "app/GameComponents.h"

#include "core/CoreComponents.h"
#include "economy/EconomyComponents.h"
#include "engine/data/ComponentRegistry.h"
#include "hero/HeroComponents.h"
#include "online/OnlineComponents.h"
#include "social/SocialComponents.h"
#include "social/FacebookComponents.h"
#include "race/RaceComponents.h"
#include "ui/UiComponents.h"
#include "world/WorldComponents.h"

namespace zarnivo {

void RegisterGameComponents(ComponentRegistry& registry) {
    RegisterCoreComponents(registry);
    RegisterWorldComponents(registry);
    RegisterHeroComponents(registry);
    RegisterUiComponents(registry);
    RegisterEconomyComponents(registry);
    RegisterOnlineComponents(registry);
    RegisterSocialComponents(registry);
    RegisterFacebookComponents(registry);
    RegisterRaceComponents(registry);
}

} // namespace zarnivo
