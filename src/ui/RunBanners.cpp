/*
 * Fills and replays two banner panels held by Modules. Each function writes the localized lines
 * and recolours their gradients before it starts the animation, so a hidden panel appears with its
 * text already set. The win or lose banner also adds its prize to the coin total and saves it,
 * which makes each call with a prize a payment.
 */
#include "ui/RunBanners.h"

#include "core/CurrentLanguage.h"
#include "core/Modules.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "text/AllLanguages.h"
#include "ui/Gradient.h"

#include <algorithm>

namespace zarnivo {
namespace {

Text* TextOf(GameObject* object) {
    return object ? object->GetComponentInChildren<Text>(true) : nullptr;
}

void SetText(GameObject* object, const std::string& value) {
    if (Text* text = TextOf(object)) text->text = value;
}

// The colour a line's gradient ends in, given as 0..1 channels (the gradient keeps 0..255).
void SetGradientEnd(const Component* line, const glm::vec4& color) {
    if (!line) return;
    // A channel of 0.59 is stored as 150.45; a line without a Gradient keeps its colour.
    if (auto* gradient = line->gameObject().GetComponent<Gradient>()) gradient->EndColor = color * 255.0f;
}

// Shows a banner and plays its animation from the start, also when it was already showing.
void PlayBanner(GameObject* panel, const std::string& animation) {
    // Activated first, so the animation starts on an object that is already shown.
    panel->SetActive(true);
    if (auto* animator = panel->GetComponent<Animator>()) animator->Play(animation);
}

} // namespace

void ShowMessageBonusRoad(int typeMessage) {
    if (GameObject* panel = Modules.panelTextEffectBonus.get()) {
        std::vector<Text*> lines;
        panel->GetComponentsInChildren<Text>(lines, true);
        // Lines are taken by position, so the order of the texts under the panel decides which
        // words each one gets. The size checks cover a panel with fewer than two.
        if (!lines.empty()) lines[0]->text = InLanguage(AllLanguages::playBonus);
        if (lines.size() >= 2) lines[1]->text = InLanguage(AllLanguages::playRoad);
        for (std::size_t i = 0; i < std::min<std::size_t>(lines.size(), 2); ++i)
            SetGradientEnd(lines[i], {1.0f, 0.59f, 0.0f, 1.0f});
        PlayBanner(panel, "TextEffectBonusRoadRun");
    }
    // Recorded even when there is no panel to show.
    Modules.oldTypeMessage = typeMessage;
}

void ShowMessageWinLose(int typeMessage, const std::string& textTitle, int valueBonus) {
    GameObject* panel = Modules.panelTextEffectWinLose.get();
    if (!panel) return;
    // The children have fixed places: 1 holds the result line, 2 the prize title and 3 the coin
    // amount.
    if (GameObject* line = panel->GetChild(1)) {
        Text* main = TextOf(line->GetChild(0));
        if (main)
            main->text = InLanguage(typeMessage == 0 ? AllLanguages::playYouWin : AllLanguages::playYouLose);
        SetGradientEnd(main, typeMessage == 0 ? glm::vec4(0.0f, 1.0f, 0.0f, 1.0f)
                                              : glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    }
    // Both parts are needed: a value of 50 with an empty title hides the two prize lines and pays
    // nothing.
    const bool bonus = valueBonus >= 1 && !textTitle.empty();
    GameObject* title = panel->GetChild(2);
    GameObject* coins = panel->GetChild(3);
    for (GameObject* line : {title, coins})
        if (line) line->SetActive(bonus);
    if (bonus) {
        SetText(title, textTitle);
        SetText(coins, "+" + std::to_string(valueBonus) + " " + InLanguage(AllLanguages::playCoins));
        Modules.totalCoin += valueBonus;
        Modules.SaveCoin();
    }
    PlayBanner(panel, "TextEffectWinLoseRun");
}

} // namespace zarnivo
