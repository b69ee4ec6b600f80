/*
 * Takes the game from the menu to a running hero. ClickPlayGame fires the play animation and
 * clears the menu; StartMainGame sets the start status, places the hero and arms the intro that
 * Update then advances. EndIntro restores the hero's place, switches to play and brings up the
 * HUD, the guide or the goal banners. The hero's original position has to be saved before he is
 * moved to his marker, because it is both the walk's target and his place at the start of play.
 */
#include "core/CurrentLanguage.h"
#include "core/Modules.h"
#include "engine/Scene.h"
#include "hero/EnemyController.h"
#include "hero/HeroController.h"
#include "hero/ItemAddHero.h"
#include "ui/PageMainGame.h"

namespace zarnivo {
namespace {

// A field of the hero by name, when his type has it: the show marker he walks to and the
// menu-only pieces he hides are scene data of the runner.
GameObject* ObjectField(Component& c, const std::string& name) {
    const FieldInfo* field = c.type().FindField(name);
    // The kind is checked before the cast because the field's address carries no type of its own;
    // another kind of field would be read as the wrong object.
    if (!field || field->kind != FieldKind::ObjectRef) return nullptr;
    return static_cast<Ref<GameObject>*>(field->address(c))->get();
}

// A missing field or one of another kind gives an empty list, and empty references are left out,
// so callers can use each pointer directly.
std::vector<GameObject*> ObjectListField(Component& c, const std::string& name) {
    std::vector<GameObject*> out;
    const FieldInfo* field = c.type().FindField(name);
    if (!field || field->kind != FieldKind::ObjectRefList) return out;
    for (const Ref<GameObject>& r : *static_cast<std::vector<Ref<GameObject>>*>(field->address(c)))
        if (GameObject* g = r.get()) out.push_back(g);
    return out;
}

} // namespace

// Leaves the game status alone; that changes in StartMainGame.
void PageMainGame::ClickPlayGame(bool playAudio) {
    if (playAudio) Modules.PlayAudioClipFree(Modules.audioTapPlay);
    Modules.PlayAudioClipFree(Modules.audioPoStart);
    if (Animator* animator = aniMainGame.get()) animator->SetTrigger("TriPlay");
    Show(rateBox.get(), false);
    Show(containUIMenu.get(), false);
}

void PageMainGame::StartMainGame() {
    Modules.SetStatusGame(StatusGame::start);
    SetupCharacterStart();
}

void PageMainGame::SetupCharacterStart() {
    Modules.PlayAudioClipFree(Modules.audioSurprise);
    GameObject* heroObject = Modules.mainCharacter.get();
    HeroController* hero = Hero();
    if (heroObject) {
        RemoveModelUseItem(heroObject, "Skis");
        // Saved before the hero is moved below; taken later, it would be the marker's position and
        // he would have nowhere to walk.
        pointHeroTarget = heroObject->transform().position();
        glm::vec3 start = pointHeroTarget;
        if (hero)
            if (GameObject* marker = ObjectField(*hero, "pointShowHero"))
                start = marker->transform().position();
        // Only x and z come from the marker; the height is that of the track.
        start.y = Modules.pointHeroTerrain;
        heroObject->transform().SetPosition(start);
        heroObject->transform().SetLocalEulerAngles(glm::vec3(0.0f));
        if (hero)
            for (GameObject* piece : ObjectListField(*hero, "listObjectHide")) piece->SetActive(false);
    }
    // The value returned by the animation call is used as the intro's length in seconds. Without a
    // hero it is 0, so the next running Update ends the intro.
    timeAniStart = hero ? hero->CallAniMenu(hero->aniOhNoMenu, 1.0f, false) : 0.0f;
    runTimeAniStart = 0.0f;
    mesAniStart = true;

    if (GameObject* chaserObject = createEnemyLeft.get()) {
        if (auto* chaser = chaserObject->GetComponent<EnemyController>()) {
            chaser->CallAniMenu(chaser->aniRun, 1.0f);
            // The chaser keeps his own height and runs to the x and z his controller holds.
            pointEnemyLeftTarget = {chaser->pointX, chaserObject->transform().position().y,
                                    chaser->pointZNear};
        }
    }
    // Counted from the start of the intro, so the car's exit does not depend on when the intro
    // ends.
    Invoke("HideCarPolice", 5.0f);
}

void PageMainGame::HideCarPolice() {
    Show(carPolice.get(), false);
}

void PageMainGame::SetupCharacterPlay() {
    if (HeroController* hero = Hero()) {
        hero->SetupShowMenu(0);
        hero->ReStart();
    }
    if (GameObject* chaserObject = createEnemyLeft.get())
        if (auto* chaser = chaserObject->GetComponent<EnemyController>()) chaser->ReStart(false);
}

// Called from Update once the intro's time is up; clearing mesAniStart first keeps it from running
// again on the next frame.
void PageMainGame::EndIntro() {
    mesAniStart = false;
    // The walk may stop short: in 1 s at 7.5 units per second a hero 9 units away still lacks 1.5,
    // so he is put exactly on the target.
    if (GameObject* hero = Modules.mainCharacter.get()) hero->transform().SetPosition(pointHeroTarget);
    Modules.SetStatusGame(StatusGame::play);
    Show(containUIPlay.get(), true);
    // Races cannot be paused, so the button is dead for them.
    if (Button* pause = buttonPause.get()) pause->interactable = !Modules.startViewOnline;
    CreateButtonItemBuys();
    SetupCharacterPlay();
    // A race's panel carries the opponent's live picture from the first step of the run; the
    // best scores to beat fill in its caption whenever the score service answers.
    if (Modules.startViewOnline) UpdateAvatarEnemy();
    Invoke(kCheckAvatarEnemy, 1.0f);
    // Both banners go down first, so panels left up from before do not stay over the guide.
    Show(panelMissions.get(), false);
    Show(panelChallenge.get(), false);
    if (Modules.gameGuide == "YES") {
        if (Modules.startViewOnline) {
            // No guide in races.
            Modules.gameGuide = "NO";
        } else {
            Modules.SetAllowHoverbike(false);
            if (GameObject* guide = panelGameGuide.get()) {
                guide->SetActive(true);
                if (GameObject* line = guide->Find("TextGuide"))
                    SetLabel(line->GetComponent<Text>(), InLanguage(AllLanguages::playSwipeLeft));
            }
            Modules.distanceEnemy = 2;
        }
    }
    // Tested again rather than joined to the branch above, because a race has just set the guide
    // to "NO" and should show its goals too. With the guide on, the banners stay hidden.
    if (Modules.gameGuide != "YES") ShowMissionsChallenge();
}

} // namespace zarnivo
