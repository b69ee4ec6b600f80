/*
 * Adds the interface component types to the registry it is given, one Register call per type, and
 * keeps no state of its own. It names the run-screen and settings types directly instead of going
 * through RegisterRunScreenComponents or RegisterSettingsComponents. A new type for this list
 * needs its header included above as well as a Register line.
 */
#include "ui/UiComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "ui/AutoDisableMe.h"
#include "ui/AutoScaleUILabel.h"
#include "ui/BonusLeadInCover.h"
#include "ui/ButtonLanguage.h"
#include "ui/ButtonStatus.h"
#include "ui/CallAniRandom.h"
#include "ui/CheckActiveMain.h"
#include "ui/ColorBGWinLose.h"
#include "ui/DeactiveMessageBox.h"
#include "ui/DebugController.h"
#include "ui/DestroyParticle.h"
#include "ui/DisableMe.h"
#include "ui/EffectUpScore.h"
#include "ui/FadeWithParent.h"
#include "ui/FlyToTarget.h"
#include "ui/Gradient.h"
#include "ui/LoadController.h"
#include "ui/LoadingSkyline.h"
#include "ui/LoadingTips.h"
#include "ui/MessageBonusFirst.h"
#include "ui/MessageListLanguage.h"
#include "ui/MessageNotEnoughKey.h"
#include "ui/MessagePauseGame.h"
#include "ui/MessageSaveMe.h"
#include "ui/MessageSetting.h"
#include "ui/MessageSettingMore.h"
#include "ui/MessageTimeCount.h"
#include "ui/PageHighScore.h"
#include "ui/PageMainGame.h"
#include "ui/PagePlaceholder.h"
#include "ui/PlayAudioOnEnable.h"
#include "ui/PlayParticle.h"
#include "ui/PriceTint.h"
#include "ui/RunEffectPanel.h"
#include "ui/TextLoading.h"
#include "ui/UpdateCountTime.h"

namespace zarnivo {

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<AutoDisableMe>();
    registry.Register<AutoScaleUILabel>();
    registry.Register<BonusLeadInCover>();
    registry.Register<ButtonLanguage>();
    registry.Register<ButtonStatus>();
    registry.Register<PriceTint>();
    registry.Register<MessageSettingMore>();
    registry.Register<CallAniRandom>();
    registry.Register<CheckActiveMain>();
    registry.Register<ColorBGWinLose>();
    registry.Register<DeactiveMessageBox>();
    registry.Register<DebugController>();
    registry.Register<DestroyParticle>();
    registry.Register<DisableMe>();
    registry.Register<EffectUpScore>();
    registry.Register<FadeWithParent>();
    registry.Register<FlyToTarget>();
    // The run banners look this type up on their text lines to set the end colour.
    registry.Register<Gradient>();
    registry.Register<LoadController>();
    registry.Register<LoadingSkyline>();
    registry.Register<LoadingTips>();
    registry.Register<MessageBonusFirst>();
    registry.Register<MessageListLanguage>();
    registry.Register<MessageNotEnoughKey>();
    registry.Register<MessagePauseGame>();
    registry.Register<MessageSaveMe>();
    registry.Register<MessageSetting>();
    registry.Register<MessageTimeCount>();
    registry.Register<PageHighScore>();
    registry.Register<PageMainGame>();
    // One type serves both pages and dialogs; its `isDialog` field selects how the back button
    // behaves.
    registry.Register<PagePlaceholder>();
    registry.Register<PlayAudioOnEnable>();
    // Its routine is exposed as "Play" but bound to PlayEffect, which takes no argument and so
    // plays without the coin pitch.
    registry.Register<PlayParticle>();
    registry.Register<RunEffectPanel>();
    registry.Register<TextLoading>();
    // The countdown animation reaches UpdateValueCount through its routine name, so that name and
    // the animation's event must stay the same.
    registry.Register<UpdateCountTime>();
}

} // namespace zarnivo
