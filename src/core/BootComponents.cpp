/*
 * Adds the component types of the loading screen and the small interface helpers to the registry
 * it is given. It keeps no state of its own, and RegisterGameComponents calls it as one of its
 * subsystem steps.
 */
#include "core/ListResourcesGame.h"
#include "core/LoadController.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/graphics/ParticleSystem.h"
#include "ui/AutoDisableMe.h"
#include "ui/AutoScaleUILabel.h"
#include "ui/ButtonStatus.h"
#include "ui/DebugController.h"
#include "ui/DestroyParticle.h"
#include "ui/DisableMe.h"
#include "ui/PlayAudioOnEnable.h"
#include "ui/PlayParticle.h"
#include "ui/RunEffectPanel.h"
#include "ui/TextLoading.h"

namespace zarnivo {

// The loading screen, the resource list and the small interface helpers, with the
// particle effects they play.
void RegisterBootComponents(ComponentRegistry& registry) {
    registry.Register<LoadController>();
    // RegisterCoreComponents registers this type too, so the two functions overlap on it.
    registry.Register<ListResourcesGame>();
    registry.Register<TextLoading>();
    registry.Register<RunEffectPanel>();
    registry.Register<ButtonStatus>();
    registry.Register<AutoScaleUILabel>();
    registry.Register<PlayAudioOnEnable>();
    registry.Register<PlayParticle>();
    registry.Register<DestroyParticle>();
    registry.Register<AutoDisableMe>();
    registry.Register<DisableMe>();
    registry.Register<DebugController>();
    // An engine type rather than a game one, registered here along with the helpers that play and
    // destroy particles.
    registry.Register<ParticleSystem>();
}

} // namespace zarnivo
