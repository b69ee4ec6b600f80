/*
 * Spends a head start or score booster during a run and hands its effect to the hero. ClickButton
 * picks the item by `codeItem`; each use checks its conditions, takes one from the stock in
 * Modules, saves, updates the button through ShowStock and then calls RunFunctionItem. While the
 * first-run guide is on, the score booster is blocked and the head start works only at step 5,
 * where CompleteGuide ends the guide first.
 */
#include "economy/ButtonItemBuy.h"

#include "core/CurrentLanguage.h"
#include "core/Modules.h"
#include "core/SaveBatch.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Body2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hero/HeroController.h"
#include "text/AllLanguages.h"

namespace zarnivo {
namespace {

// Null when the character is unset or carries no controller, so callers test it before use.
HeroController* MainHero() {
    GameObject* hero = Modules.mainCharacter.get();
    return hero ? hero->GetComponentInChildren<HeroController>(true) : nullptr;
}

// The head start ends the first-run guide: its last lesson is to use one.
void CompleteGuide(HeroController* hero) {
    ModulesState& m = Modules;
    m.stepGuide += 1;
    if (GameObject* guide = m.panelGameGuide.get()) {
        if (GameObject* label = GetChildObject(guide, "TextGuide"))
            if (auto* text = label->GetComponent<Text>())
                text->text = InLanguage(AllLanguages::playBeginMove);
        if (GameObject* icon = GetChildObject(guide, "IconItemBuy"))
            if (auto* image = icon->GetComponent<Image>()) image->SetEnabled(false);
    }
    // The flag in memory changes along with the save, so the guide no longer blocks score boosters
    // in this same run.
    m.gameGuide = "NO";
    m.SaveGameGuide();
    // The hero puts the guide away, so the call outlives this button closing.
    if (hero) hero->Invoke("RemoveGuide", 1.0f);
}

} // namespace

void ButtonItemBuy::ClickButton() {
    if (Modules.statusGame != StatusGame::play) return;
    if (codeItem == "headStart")
        UseHeadStart();
    else if (codeItem == "scoreBooster")
        UseScoreBooster();
}

void ButtonItemBuy::UseHeadStart() {
    ModulesState& m = Modules;
    if (!m.allowUseHoverbike) return;
    HeroController* hero = MainHero();
    // Ending the guide and spending the head start land together.
    const SaveBatch use;
    if (m.gameGuide == "YES") {
        if (m.stepGuide != 5) return;
        CompleteGuide(hero);
    }
    if (m.totalHeadStart < 1) return;
    m.totalHeadStart -= 1;
    m.SaveHeadStart();
    ShowStock(m.totalHeadStart);
    if (hero) hero->RunFunctionItem(TypeItems::hoverbike, hero->transform().position().x, true);
}

void ButtonItemBuy::UseScoreBooster() {
    ModulesState& m = Modules;
    if (m.gameGuide == "YES" || m.totalScoreBooster < 1) return;
    m.totalScoreBooster -= 1;
    m.SaveScoreBooster();
    ShowStock(m.totalScoreBooster);
    if (HeroController* hero = MainHero())
        hero->RunFunctionItem(TypeItems::scoreBooster, hero->transform().position().x, true);
}

// Takes the stock by reference, so clamping also changes the count in Modules. Going from 2 to 1
// only changes the label; going from 1 to 0 shows 0 and closes the button.
void ButtonItemBuy::ShowStock(int& stock) {
    if (stock <= 0) stock = 0;
    if (GameObject* number = gameObject().Find("Number"))
        if (auto* text = number->GetComponent<Text>()) text->text = std::to_string(stock);
    if (stock > 0) return;
    // The trigger needs an active, enabled animator to play the closing animation; otherwise the
    // button is switched off at once.
    if (auto* animator = gameObject().GetComponent<Animator>(); animator && animator->isActiveAndEnabled())
        animator->SetTrigger("TriClose");
    else
        DeactiveBox();
}

void ButtonItemBuy::AddForeDown() {
    GameObject* contain = Modules.containButtonBuy.get();
    if (!contain) return;
    for (GameObject* button : contain->children()) {
        auto* other = button->GetComponent<ButtonItemBuy>();
        // Compared by code, so this button and others of the same kind stay put.
        if (!other || other->codeItem == codeItem) continue;
        if (auto* body = button->GetComponent<Body2D>()) body->AddForce({1.0f, -7000.0f});
    }
}

void ButtonItemBuy::DeactiveBox() {
    gameObject().SetActive(false);
}

} // namespace zarnivo
