/*
 * Fills the run screen's two text banners in the chosen language and starts their animations. Both
 * public methods go through PlayBanner, so a repeated message restarts the animation. The win or
 * lose banner can also pay coins, and it does nothing at all when its panel is absent.
 */
#include "core/Modules.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "text/AllLanguages.h"

#include <algorithm>

namespace zarnivo {
namespace {

// The clamp keeps the lookup inside the list: a language index of -1 reads the first entry.
const std::string& InLanguage(const TextList& list) {
    return list[static_cast<std::size_t>(std::clamp(Modules.indexLanguage, 0, kLanguageCount - 1))];
}

Text* TextOf(GameObject* object) {
    return object ? object->GetComponentInChildren<Text>(true) : nullptr;
}

void SetText(GameObject* object, const std::string& value) {
    if (Text* text = TextOf(object)) text->text = value;
}

// Shows a banner and plays its animation from the start, also when it was already showing.
void PlayBanner(GameObject* panel, const std::string& animation) {
    panel->SetActive(true);
    if (auto* animator = panel->GetComponent<Animator>()) animator->Play(animation);
}

} // namespace

void ModulesState::ShowMessageBonusRoad(int typeMessage) {
    if (GameObject* panel = panelTextEffectBonus.get()) {
        std::vector<Text*> lines;
        panel->GetComponentsInChildren<Text>(lines, true);
        if (!lines.empty()) lines[0]->text = InLanguage(AllLanguages::playBonus);
        if (lines.size() >= 2) lines[1]->text = InLanguage(AllLanguages::playRoad);
        PlayBanner(panel, "TextEffectBonusRoadRun");
    }
    // Remembered even when there is no panel to show.
    oldTypeMessage = typeMessage;
}

void ModulesState::ShowMessageWinLose(int typeMessage, const std::string& textTitle, int valueBonus) {
    GameObject* panel = panelTextEffectWinLose.get();
    if (!panel) return;
    // The panel is addressed by child position: 1 holds the headline in its own first child, 2 is
    // the title and 3 the coin line. Reordering the children breaks this.
    if (GameObject* line = panel->GetChild(1))
        SetText(line->GetChild(0),
                InLanguage(typeMessage == 0 ? AllLanguages::playYouWin : AllLanguages::playYouLose));
    // A bonus needs both a positive amount and a title; otherwise both lines are hidden and no
    // coins are added.
    const bool bonus = valueBonus >= 1 && !textTitle.empty();
    GameObject* title = panel->GetChild(2);
    GameObject* coins = panel->GetChild(3);
    for (GameObject* line : {title, coins})
        if (line) line->SetActive(bonus);
    if (bonus) {
        SetText(title, textTitle);
        SetText(coins, "+" + std::to_string(valueBonus) + " " + InLanguage(AllLanguages::playCoins));
        totalCoin += valueBonus;
        SaveCoin();
    }
    PlayBanner(panel, "TextEffectWinLoseRun");
}

} // namespace zarnivo
