// Crashes, the hand-over to the save-me dialog, and the race halting the hero.

#include "core/Modules.h"
#include "core/SceneCalls.h"
#include "core/Trace.h"
#include "engine/Scene.h"
#include "hero/HeroController.h"

#include <string>

namespace zarnivo {

// Turns a fatal hit into the end of a run. A crash starts a bounce back, plays the clip for the
// kind of fall, sets the status to over and schedules ShowBoxSaveMe, which looks at the status
// again because it may have changed during the delay. A hit on the bonus road takes another path:
// it starts the flash and leaves the return to the city to CheckEffectBonusDone. The status stop
// set by SetStopGame blocks both the crash and the box.
void HeroController::ColliderWithBarrier(TypeFalling typeDie) {
    const StatusGame s = Modules.statusGame;
    if (s == StatusGame::stop) return;
    if (Modules.useBonus) {
        // On the bonus road a crash only ends the bonus road.
        if (s == StatusGame::bonusEffect) return;
        // Set before the status changes, because bonusEffect without overBonusRoad stands for the
        // leap up onto the bonus road.
        overBonusRoad = true;
        Modules.SetStatusGame(StatusGame::bonusEffect);
        CallAniNew(aniDieBack, TypeAniRun::dieBack, false);
        ShowAndOpen(Modules.panelBGEffectBonus.get());
        if (type().FindRoutine("CheckEffectBonusDone")) Invoke("CheckEffectBonusDone", 0.1f);
        return;
    }
    mesStartJump = false;
    doneJumpHero = true;
    SetBackObjectFollow();
    BounceAndFreeze(1.0f);
    // Drops pending delayed calls, so it has to come before the Invoke at the end of this method.
    CancelInvoke();

    float delay = 3.0f;
    switch (typeDie) {
    case TypeFalling::front:
        statusHero = StatusHero::fallA;
        CallAniNew(aniDieFront, TypeAniRun::dieFront, false);
        delay = 1.0f;
        break;
    case TypeFalling::back:
        statusHero = StatusHero::fallA;
        CallAniNew(aniDieBack, TypeAniRun::dieBack, false);
        delay = 1.0f;
        break;
    case TypeFalling::backScene:
        statusHero = StatusHero::fallB;
        CallAniNew(aniDieBackScene, TypeAniRun::dieBackScene, false);
        // Has to follow SetBackObjectFollow, whose resetTimeFollow call would undo it.
        if (links.setTimeFollow) links.setTimeFollow(0.01f);
        delay = 2.0f;
        break;
    default:
        statusHero = StatusHero::fallC;
        CallAniNew(aniDieCatch, TypeAniRun::dieCatch, false);
        Modules.distanceEnemy = 0;
        if (enemyController) enemyController->SetNearFarPoint(false);
        break;
    }
    if (GameObject* challenge = Modules.panelChallenge.get()) challenge->SetActive(false);
    Modules.SetStatusGame(StatusGame::over);
    const auto& names = EnumNames<TypeFalling>::Get().names;
    const auto index = static_cast<std::size_t>(typeDie);
    Trace::Emit("crash", {{"fall", index < names.size() ? names[index] : std::string("policeCatch")}});
    Invoke("ShowBoxSaveMe", delay);
}

void HeroController::ShowBoxSaveMe() {
    if (Modules.statusGame == StatusGame::stop) return;
    if (links.buttonStopRecord) links.buttonStopRecord();
    // Tested before the over check, so an online room is cancelled in whatever status but stop.
    if (Modules.startViewOnline) {
        // A race has no continues: it is called off.
        CallOn(Modules.networkManager.get(), "CancelRoom");
        return;
    }
    if (Modules.statusGame != StatusGame::over) return;
    if (GameObject* box = Modules.mesSaveMeBox.get()) {
        ShowAndOpen(box);
        CallOn(box, "StartShowMessage");
    }
}

void HeroController::ShowPanelCrack() {
    GameObject* crack = Modules.panelCrackGlass.get();
    // A panel already showing means the sound and the follow reset have run, so repeated hits do
    // nothing.
    if (!crack || crack->activeSelf()) return;
    crack->SetActive(true);
    Modules.PlayAudioClipFree(Modules.audioBrokenGlass);
    if (links.timeFollowToOrigin) links.timeFollowToOrigin();
}

void HeroController::SetStopGame() {
    SetRigibodyNormal();
    CallAniNew(aniIdleMenu, TypeAniRun::idleMenu, true, 1.0f, 0.0f, 1.0f);
    statusHero = StatusHero::fallB;
    Modules.SetStatusGame(StatusGame::stop);
    if (links.buttonStopRecord) links.buttonStopRecord();
    // A ShowBoxSaveMe still waiting from a crash is dropped here too.
    CancelInvoke();
}

void HeroController::SetBackObjectFollow() {
    if (links.resetTimeFollow) links.resetTimeFollow();
    if (links.setObjectFollow) links.setObjectFollow(Modules.mainCharacter.get());
    if (itemCamera && scene()) scene()->Destroy(itemCamera.get());
}

} // namespace zarnivo
