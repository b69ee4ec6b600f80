/*
 * Keeps the numbers and panels around a run up to date: the consumable buttons, the menu counters,
 * the goal banners and the score to beat. A counter change is first shown as a floating
 * difference, and the label follows 0.3 s later through a call invoked by name. The opponent check
 * repeats itself once a second until scores arrive or its tries run out, then hands over to
 * UpdateAvatarEnemy. That method sets Modules.totalScoreNow, the target the score code counts down
 * to.
 */
#include "core/CurrentLanguage.h"
#include "core/Modules.h"
#include "core/SceneCalls.h"
#include "engine/Scene.h"
#include "ui/PageMainGame.h"

#include <algorithm>
#include <cctype>

namespace zarnivo {
namespace {

// Walks a copy of the child list, so the loop does not depend on what Destroy does to the parent's
// own list.
void DestroyChildren(GameObject* parent) {
    if (!parent || !parent->scene()) return;
    const std::vector<GameObject*> children = parent->children();
    for (GameObject* child : children) parent->scene()->Destroy(child);
}

Text* ChildText(GameObject* parent, const std::string& name) {
    GameObject* child = parent ? parent->Find(name) : nullptr;
    return child ? child->GetComponent<Text>() : nullptr;
}

Image* ChildImage(GameObject* parent, const std::string& name) {
    GameObject* child = parent ? parent->Find(name) : nullptr;
    return child ? child->GetComponent<Image>() : nullptr;
}

// Works byte by byte; the cast to unsigned char is needed because std::toupper is undefined for
// negative char values.
std::string Capitals(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

void PageMainGame::CreateButtonItemBuys() {
    // Remembers whether the first slot is taken. With both items owned the buttons sit at y 0 and
    // y 120; with score boosters alone, theirs moves into the slot at y 0.
    bool headStart = false;
    if (Modules.totalHeadStart >= 1) {
        CallButtonItemBuy(0.0f, 0.0f, iconHeadStart, Modules.totalHeadStart, "headStart");
        headStart = true;
    }
    if (Modules.totalScoreBooster >= 1)
        CallButtonItemBuy(0.0f, headStart ? 120.0f : 0.0f, iconScoreBooster, Modules.totalScoreBooster,
                          "scoreBooster");
    Modules.SetAllowHoverbike(false);
}

// Clears the container first because CreateButtonItemBuys only adds; without that, new buttons
// would pile up on the old ones at the same positions.
void PageMainGame::ReCreateButtonItemBuys() {
    DestroyChildren(containButtonBuy.get());
    CreateButtonItemBuys();
}

void PageMainGame::CallButtonItemBuy(float pointX, float pointY, const std::string& iconButton, int totalTime,
                                     const std::string& codeItem) {
    const GameObject* original = panelShowBuyItems.get();
    GameObject* parent = containButtonBuy.get();
    // Without the template, the container or a scene no button is made, and the caller is not
    // told.
    if (!original || !parent || !scene()) return;
    GameObject* button = scene()->Instantiate(*original, parent);
    // The item code goes into both the object's name and, where the copy has such a field, its
    // item code.
    button->name = codeItem;
    button->SetActive(true);
    button->transform().SetLocalPosition({pointX, pointY, 0.0f});
    if (std::string* code = ItemCodeOf(*button)) *code = codeItem;
    if (Image* icon = ChildImage(button, "Icon")) icon->sprite = iconButton;
    SetLabel(ChildText(button, "Number"), std::to_string(totalTime));
    if (auto* animator = button->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
}

void PageMainGame::EffectAddSkisKeys() {
    // Outside the menu the old values stay untouched, so a change made during a run is left for
    // the next menu call to compare. With 100 last shown and 350 now, that call shows a difference
    // of 250.
    if (Modules.statusGame != StatusGame::menu) return;
    if (Modules.totalSkis != oldValueSkis) {
        if (GameObject* anchor = parentSkis.get())
            Modules.ShowPanelEffectAddPoint(Modules.totalSkis - oldValueSkis, anchor->transform().position(),
                                            anchor, 0.3f);
        // The label changes after the same 0.3 s that is passed to the effect, and it reads the
        // total at that moment, so a further change in between is included.
        Invoke("UpdateNewTotalSkis", 0.3f);
        // Stored at once, not when the label changes; otherwise a second call within the 0.3 s
        // would show the same difference again.
        oldValueSkis = Modules.totalSkis;
    }
    if (Modules.totalKey != oldValueKeys) {
        if (GameObject* anchor = parentKey.get())
            Modules.ShowPanelEffectAddPoint(Modules.totalKey - oldValueKeys, anchor->transform().position(),
                                            anchor, 0.3f);
        Invoke("UpdateNewTotalKey", 0.3f);
        oldValueKeys = Modules.totalKey;
    }
}

void PageMainGame::UpdateNewTotalSkis() {
    for (Text* label : {textSkis.get(), textTotalSkis.get()}) SetLabel(label, std::to_string(Modules.totalSkis));
}

void PageMainGame::UpdateNewTotalKey() {
    for (Text* label : {textKey.get(), textTotalKeys.get()}) SetLabel(label, std::to_string(Modules.totalKey));
}

void PageMainGame::UpdateKeys() {
    SetLabel(textTotalKeySave.get(), std::to_string(Modules.totalKey));
}

void PageMainGame::UpdateNeedKeys(int total) {
    SetLabel(textNeedKeys.get(), InLanguage(AllLanguages::playKeyNeed) + " " + std::to_string(total));
}

// Values are refreshed before each panel shows. An empty goal list leaves its panel as it was, and
// just the challenge panel is put on a timer here, hiding after 2 s.
void PageMainGame::ShowMissionsChallenge() {
    if (!Modules.dataMissionsUse.empty()) {
        Modules.UpdateValueMissions();
        Show(panelMissions.get(), true);
    }
    if (!Modules.dataChallengeUse.empty()) {
        Modules.UpdateValueChallenge();
        Show(panelChallenge.get(), true);
        Invoke("AudoHideChallenge", 2.0f);
    }
}

void PageMainGame::AudoHideChallenge() {
    Show(panelChallenge.get(), false);
}

const std::string PageMainGame::kCheckAvatarEnemy = "CheckAvatarEnemy";

// Each try that finds no scores counts up Runtime and asks again in a second. With maxTime 5 and
// Runtime at 0, calls one to five reschedule and the sixth goes ahead without scores. Runtime then
// returns to 0, so the next run gets its full number of tries.
void PageMainGame::CheckAvatarEnemy() {
    if (Modules.fbHighScore.empty() && Runtime < maxTime) {
        ++Runtime;
        Invoke(kCheckAvatarEnemy, 1.0f);
        return;
    }
    Runtime = 0;
    UpdateAvatarEnemy();
}

void PageMainGame::UpdateAvatarEnemy() {
    GameObject* panel = panelHighScoreNow.get();
    if (Modules.startViewOnline && panelViewEnemy) {
        panel = panelViewEnemy.get();
        // Up since the race began: its live picture and any result stay, only the caption changes.
        if (!panel->activeSelf()) CallOn(panel, "ResetViewEnemy");
    }
    Show(panel, true);
    // Modules.totalScore is the target until a listed opponent replaces it at the end of this
    // method.
    Modules.totalScoreNow = Modules.totalScore;
    Image* avatar = ChildImage(panel, "Avatar");
    Text* name = ChildText(panel, "TextHighScore");
    const std::size_t opponents =
        std::min({Modules.fbHighScore.size(), Modules.fbNameEnemy.size(), Modules.fbAvatarEnemy.size()});
    if (opponents == 0) {
        // Without a picture of the player: the empty avatar and the best-score caption.
        if (avatar) avatar->sprite = iconAvatarNull;
        SetLabel(name, InLanguage(AllLanguages::playHighScore));
        return;
    }
    // Targets are taken from the back of the lists: with three entries the first one to beat is
    // index 2, and UpdateTargetPanel then moves on to 1 and 0.
    const std::size_t last = opponents - 1;
    SetLabel(name, Capitals(Modules.fbNameEnemy[last]));
    Modules.totalScoreNow = Modules.fbHighScore[last];
}

} // namespace zarnivo
