// The run modes the power-ups switch as they start: magnet, flights, balloon, bonus road.

#include "core/Modules.h"
#include "engine/Scene.h"
#include "hero/CameraController.h"
#include "hero/HeroController.h"
#include "hero/PanelShowUseItem.h"
#include "hero/PowerUpController.h"
#include "world/HighItemsController.h"

namespace zarnivo {

namespace {

// Accepts a null scene, so TakeBalloon can pass scene() on without a test.
CameraController* FindCamera(Scene* scene) {
    return scene ? scene->FindComponent<CameraController>() : nullptr;
}

} // namespace

// The old flight effect and the hero's moves are ended before the status changes and the balloon
// clip starts. The camera and the high items are optional, and each is skipped when it is not
// found.
void PowerUpController::TakeBalloon(float pointXItems) {
    HeroController* hero = Hero();
    if (!hero) return;
    hero->SetLaneFollowItem(pointXItems);
    hero->RemoveEffectItemFly();
    hero->StopMoves();
    Modules.distanceEnemy = 2;
    Modules.SetStatusGame(StatusGame::flyScene);
    TracePowerUp(TypeItems::balloon, true);
    BalloonOn();
    if (CameraController* camera = FindCamera(scene())) camera->UpdateDeltaPoint({0.0f, 3.0f, 0.0f});
    if (GameObject* pool = Modules.poolOthers.get())
        if (auto* high = pool->GetComponent<HighItemsController>()) high->ResetAllItems();
}

void PowerUpController::MagnetModeOn() {
    HeroController* hero = Hero();
    if (!hero) return;
    // Swaps the present mode for its magnet twin, so runSkis becomes runSkisMagnet.
    // RemoveMagnetItem holds the reverse table, and the two have to stay in step.
    TypeAniRun to = hero->GetTypeAniRun();
    switch (to) {
    case TypeAniRun::runNormal:
        to = TypeAniRun::runMagnet;
        break;
    case TypeAniRun::runSkis:
        to = TypeAniRun::runSkisMagnet;
        break;
    case TypeAniRun::runRocket:
        to = TypeAniRun::runRocketMagnet;
        break;
    case TypeAniRun::runCable:
        to = TypeAniRun::runCableMagnet;
        break;
    default:
        return;
    }
    hero->SetRunMode(to, true);
}

void PowerUpController::RemoveFlightIndicators(bool jetpack, bool hoverbike) {
    if (jetpack) RemoveProgress(TypeItems::jetpack);
    if (hoverbike) RemoveProgress(TypeItems::hoverbike);
    // The board's model is hidden, not unfastened, and remembered in skisHide, which becomes null
    // when there is no such model.
    if (HeroController* hero = Hero()) hero->skisHide = HideModelUseItem(HeroObject(), "Skis");
}

void PowerUpController::JetpackOn() {
    // RunFunctionItem has just shown the jetpack's own indicator, so only the hoverbike's is
    // ended.
    RemoveFlightIndicators(false, true);
    if (Modules.useCable) {
        // Cleared by hand because RemoveCableItem would call RemoveEffectItemFly, and
        // RunFunctionItem has already called CreateEffectItemFly for this flight.
        Modules.useCable = false;
        Unfasten("Cable");
        TracePowerUp(TypeItems::hoverbike, false);
    }
    if (Modules.useJumper) {
        Modules.useJumper = false;
        TracePowerUp(TypeItems::trampoline, false);
    }
    // The mode has to reflect a running magnet, since RemoveMagnetItem later looks for the magnet
    // twin to swap it back.
    if (HeroController* hero = Hero())
        hero->SetRunMode(Modules.useMagnet ? TypeAniRun::runRocketMagnet : TypeAniRun::runRocket, false);
}

void PowerUpController::HoverbikeOn() {
    RemoveFlightIndicators(true, false);
    if (Modules.useRocket) {
        Modules.useRocket = false;
        Unfasten("Rocket");
        TracePowerUp(TypeItems::jetpack, false);
    }
    if (Modules.useJumper) {
        Modules.useJumper = false;
        TracePowerUp(TypeItems::trampoline, false);
    }
    if (HeroController* hero = Hero())
        hero->SetRunMode(Modules.useMagnet ? TypeAniRun::runCableMagnet : TypeAniRun::runCable, false);
}

void PowerUpController::TrampolineOn() {
    RemoveFlightIndicators(true, true);
    // The Remove methods fit here because RunFunctionItem creates the trampoline's effect only
    // after this call. Passing false skips the landing.
    if (Modules.useCable) RemoveCableItem(false);
    if (Modules.useRocket) RemoveRocketItem(false);
    if (HeroController* hero = Hero()) hero->PlayItemClip(TypeAniRun::runJumper);
}

void PowerUpController::BalloonOn() {
    RemoveFlightIndicators(true, true);
    // The flags are held by reference, so the loop clears the fields of Modules themselves.
    // Copies, as in ResetItemUse, would leave the flights marked as running.
    const struct {
        bool& flag;
        TypeItems kind;
    } flights[] = {{Modules.useCable, TypeItems::hoverbike},
                   {Modules.useRocket, TypeItems::jetpack},
                   {Modules.useJumper, TypeItems::trampoline}};
    for (const auto& f : flights) {
        if (f.flag) TracePowerUp(f.kind, false);
        f.flag = false;
    }
    Unfasten("Cable");
    Unfasten("Rocket");
    if (HeroController* hero = Hero()) hero->PlayItemClip(TypeAniRun::balloonUp);
}

void PowerUpController::BonusRoadOn() {
    // These are the kinds that may have an indicator. RemoveProgress passes true to RemovePanel;
    // here it is false, and the flags below end the power-ups.
    for (TypeItems kind : {TypeItems::hoverboard, TypeItems::sneaker, TypeItems::magnet, TypeItems::xpoint,
                           TypeItems::jetpack, TypeItems::hoverbike})
        for (PanelShowUseItem* panel : PanelShowUseItem::All())
            if (panel->codeItemNow == kind) panel->RemovePanel(false);
    // False keeps run-mode changes and landings out of the way of the runBonus clip played last.
    if (Modules.useSkis) RemoveSkisItem(false);
    if (Modules.usePower) RemovePowerItem();
    if (Modules.useMagnet) RemoveMagnetItem(false);
    if (Modules.useXPoint) RemoveXPointItem();
    if (Modules.useCable) RemoveCableItem(false);
    if (Modules.useRocket) RemoveRocketItem(false);
    if (HeroController* hero = Hero()) hero->PlayItemClip(TypeAniRun::runBonus);
}

} // namespace zarnivo
