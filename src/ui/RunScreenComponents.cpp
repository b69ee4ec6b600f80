/*
 * Registers the nine component types of the run's pause, countdown, rescue, bonus and score
 * screens with the registry it is given. RegisterUiComponents names the same nine itself instead
 * of calling this function, so a change to one list does not reach the other.
 */
#include "engine/data/ComponentRegistry.h"
#include "ui/DeactiveMessageBox.h"
#include "ui/EffectUpScore.h"
#include "ui/MessageBonusFirst.h"
#include "ui/MessageNotEnoughKey.h"
#include "ui/MessagePauseGame.h"
#include "ui/MessageSaveMe.h"
#include "ui/MessageTimeCount.h"
#include "ui/PageHighScore.h"
#include "ui/UpdateCountTime.h"

namespace zarnivo {

// The screens that interrupt or close a run.
void RegisterRunScreenComponents(ComponentRegistry& registry) {
    registry.Register<MessagePauseGame>();
    registry.Register<MessageTimeCount>();
    registry.Register<UpdateCountTime>();
    registry.Register<MessageSaveMe>();
    registry.Register<MessageNotEnoughKey>();
    registry.Register<MessageBonusFirst>();
    registry.Register<PageHighScore>();
    registry.Register<EffectUpScore>();
    registry.Register<DeactiveMessageBox>();
}

} // namespace zarnivo
