/*
 * Puts six component types into the registry in one call, each passed as a template argument; a
 * new rewards or social component needs its header included and a line added here.
 */
#include "social/SocialComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "platform/AdsPromotionPanel.h"
#include "social/ADSController.h"
#include "social/CallNotifications.h"
#include "social/CooldownKey.h"
#include "social/CooldownSkis.h"
#include "social/Recorder.h"

namespace zarnivo {

void RegisterSocialComponents(ComponentRegistry& registry) {
    registry.Register<ADSController>();
    registry.Register<AdsPromotionPanel>();
    registry.Register<CooldownKey>();
    registry.Register<CooldownSkis>();
    registry.Register<CallNotifications>();
    registry.Register<Recorder>();
}

} // namespace zarnivo
