/*
 * Makes the controller and the three dialog types known to the registry it is handed, and keeps no
 * state of its own.
 */
#include "social/FacebookComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "social/FacebookController.h"
#include "social/MessageInviteFB.h"
#include "social/MessageRate.h"
#include "social/MessageShareFB.h"

namespace zarnivo {

void RegisterFacebookComponents(ComponentRegistry& registry) {
    registry.Register<FacebookController>();
    registry.Register<MessageShareFB>();
    registry.Register<MessageInviteFB>();
    registry.Register<MessageRate>();
}

} // namespace zarnivo
