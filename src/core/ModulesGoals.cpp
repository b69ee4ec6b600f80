// The daily goals in a run: the active mission and challenge made ready, their panels on
// the run screen, the pickups that move them on, and the rewards they grant.

#include "core/Modules.h"
#include "core/SaveBatch.h"
#include "core/Trace.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "text/AllLanguages.h"

#include <algorithm>
#include <cmath>

namespace zarnivo {
namespace {

// Collected letters are yellow, the ones still to find dark blue.
constexpr glm::vec4 kLetterCollected{1.0f, 0.92f, 0.016f, 1.0f};
constexpr glm::vec4 kLetterMissing{0.0f, 40.0f / 255.0f, 70.0f / 255.0f, 1.0f};
// Letter copies stand side by side along the challenge panel.
constexpr float kLetterStep = 30.0f;

// Keeps empty parts, so n separators give n + 1 parts: "a;;b" becomes "a", "" and "b". Even an
// empty record gives one empty part, which is why ResetChallenge may read range[0] unchecked.
std::vector<std::string> SplitRecord(const std::string& record, char separator) {
    std::vector<std::string> out(1);
    for (char c : record) {
        if (c == separator)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// Looks on the object itself only, so callers must first find the exact object that carries the
// text.
Text* TextOf(GameObject* object) { return object ? object->GetComponent<Text>() : nullptr; }

// Rounded to the nearest hundred, halves to even, and never below a hundred.
int RoundCoins(int amount) {
    // 250 is 2.5 hundreds and becomes 200, 350 is 3.5 and becomes 400, and 40 is first raised to
    // 100.
    const double hundreds = std::nearbyint(static_cast<double>(std::max(amount, 100)) / 100.0);
    return static_cast<int>(hundreds) * 100;
}

} // namespace

// Unpacks the active record; parts 0 and 1 are not read here. A record ending in "2;30;0;500"
// means item 2, 30 to collect, reward kind 0 and amount 500. An empty or short record leaves the
// earlier values untouched. Progress goes back to 0, so pickups do not carry over from one run to
// the next.
void ModulesState::ResetMissions() {
    if (dataMissionsUse.empty()) return;
    const std::vector<std::string> f = SplitRecord(dataMissionsUse, ';');
    if (f.size() < 6) return;
    indexItemMissions = IntParseFast(f[2]);
    totalItemMissions = IntParseFast(f[3]);
    indexBonusMissions = IntParseFast(f[4]);
    totalBonusMissions = IntParseFast(f[5]);
    runItemMissions = 0;
}

// Part 2 is the word to collect, part 3 the reward kind and part 4 the amount, either one number
// or "low,high". The length check comes before the lists are cleared, so a short record changes
// nothing.
void ModulesState::ResetChallenge() {
    if (dataChallengeUse.empty()) return;
    const std::vector<std::string> f = SplitRecord(dataChallengeUse, ';');
    if (f.size() < 5) return;
    listTextRequire.clear();
    listTextColect.clear();
    // One entry for each char: "CAT" becomes "C", "A" and "T".
    for (char c : f[2]) listTextRequire.emplace_back(1, c);
    indexBonusChallenge = IntParseFast(f[3]);
    const std::vector<std::string> range = SplitRecord(f[4], ',');
    const int low = IntParseFast(range[0]);
    const int high = range.size() > 1 ? IntParseFast(range[1]) : low;
    // The upper bound is not drawn: "100,500" gives 100 to 499. A single number, or a range that
    // does not rise, gives its first number. The amount is drawn again at each reset.
    totalBonusChallenge = high > low ? Random::Shared().Range(low, high) : low;
}

void ModulesState::UpdateValueMissions() {
    GameObject* panel = panelMissions.get();
    if (!panel) return;
    // An item index outside listMissions leaves the icon as it was.
    if (GameObject* icon = panel->Find("IconMissions"))
        if (auto* image = icon->GetComponent<Image>();
            image && indexItemMissions >= 0 && indexItemMissions < static_cast<int>(listMissions.size()))
            image->sprite = listMissions[static_cast<std::size_t>(indexItemMissions)].icon;
    // The text sits in a child with the same name as its parent, hence the two lookups. It reads
    // like "3/10".
    if (GameObject* outer = panel->Find("TextMissions"))
        if (Text* text = TextOf(outer->Find("TextMissions")))
            text->text = std::to_string(runItemMissions) + "/" + std::to_string(totalItemMissions);
}

// Redraws the whole word from the two letter lists. The first letter object stays and serves as
// the template for the others, so it must never be destroyed here.
void ModulesState::UpdateValueChallenge() {
    GameObject* panel = panelChallenge.get();
    GameObject* content = panel ? panel->Find("Content") : nullptr;
    GameObject* first = content ? content->Find("Text") : nullptr;
    if (!first) return;
    Scene* scene = content->scene();
    // Walks a copy of the child list, so destroying a letter cannot disturb the loop.
    for (GameObject* child : std::vector<GameObject*>(content->children()))
        if (child != first && scene) scene->Destroy(child);
    const glm::vec2 start =
        first->GetComponent<RectTransform>() ? first->GetComponent<RectTransform>()->anchoredPosition : glm::vec2(0.0f);
    for (std::size_t i = 0; i < listTextRequire.size(); ++i) {
        GameObject* letter = first;
        if (i > 0) {
            // Without a scene no copies can be made, and only the first letter is updated.
            if (!scene) break;
            letter = scene->Instantiate(*first, content);
            letter->name = "Letter" + std::to_string(i);
            if (auto* rect = letter->GetComponent<RectTransform>())
                rect->anchoredPosition = start + glm::vec2(kLetterStep * static_cast<float>(i), 0.0f);
        }
        if (Text* text = TextOf(letter)) {
            text->text = listTextRequire[i];
            // Letters are taken in order, so the count is enough: with two collected, positions 0
            // and 1 are yellow and the rest dark blue.
            text->color = i < listTextColect.size() ? kLetterCollected : kLetterMissing;
        }
    }
}

// Counts one pickup towards the active mission. With a total of 10, the first nine refresh and
// show the panel and the tenth finishes the goal and pays. After that the active record is empty,
// so further pickups return at the first line and cannot pay again.
void ModulesState::TakeItemMissions() {
    if (dataMissionsUse.empty()) return;
    runItemMissions += 1;
    if (runItemMissions == totalItemMissions) {
        // The finished missions and their reward land together.
        const SaveBatch reward;
        newMissions = false;
        // The record has to be copied before it is cleared below, or the finished mission would be
        // lost.
        dataMissionsOld = dataMissionsUse;
        SaveDataMissionsOld();
        dataMissionsUse.clear();
        SaveDataMissions();
        if (GameObject* panel = panelMissions.get()) panel->SetActive(false);
        Trace::Emit("goal", {{"kind", std::string("missions")}});
        // Still inside the scope of the batch, so the reward's own save joins the mission saves.
        BonusMissionsChallenge(indexBonusMissions, "", totalBonusMissions);
        return;
    }
    UpdateValueMissions();
    if (GameObject* panel = panelMissions.get()) panel->SetActive(true);
}

void ModulesState::TakeItemChallenge(const std::string& valueText, int indexText) {
    // Only the next position counts: with two letters collected, indexText must be 2, so a
    // repeated or skipped letter is ignored. valueText is stored without being compared with the
    // required letter.
    if (dataChallengeUse.empty() || indexText != static_cast<int>(listTextColect.size())) return;
    listTextColect.push_back(valueText);
    if (listTextColect.size() >= listTextRequire.size()) {
        // The finished challenge and its reward land together.
        const SaveBatch reward;
        newChallenge = false;
        dataChallengeOld = dataChallengeUse;
        SaveDataChallengeOld();
        // An empty record marks the challenge as done, which makes the check at the top turn away
        // later letters.
        dataChallengeUse.clear();
        SaveDataChallenge();
        if (GameObject* panel = panelChallenge.get()) panel->SetActive(false);
        Trace::Emit("goal", {{"kind", std::string("challenge")}});
        BonusMissionsChallenge(indexBonusChallenge, "", totalBonusChallenge);
        return;
    }
    UpdateValueChallenge();
    if (GameObject* panel = panelChallenge.get()) panel->SetActive(true);
    // Called only while letters are still missing; the finished challenge has hidden its panel
    // already.
    if (runLinks.hideChallengeLater) runLinks.hideChallengeLater();
}

// Grants and saves the reward first and fills the notice afterwards, so a missing panel or one
// with too few children costs the player nothing.
void ModulesState::BonusMissionsChallenge(int indexBonus, const std::string& title, int valueBonus) {
    int shown = valueBonus;
    switch (indexBonus) {
    case 0:
        // Only coins are rounded, so the trace and the notice use the rounded amount: a bonus of
        // 260 adds and shows 300.
        shown = RoundCoins(valueBonus);
        totalCoin += shown;
        SaveCoin();
        break;
    case 1:
        totalKey += valueBonus;
        SaveKey();
        break;
    case 2:
        // The stock is held at its maximum, and whatever goes beyond it is dropped.
        totalSkis = std::min(totalSkis + valueBonus, maxHoverboard);
        SaveSkis();
        break;
    case 3:
        totalHeadStart = std::min(totalHeadStart + valueBonus, maxHeadstart);
        SaveHeadStart();
        // The buy buttons are rebuilt after the stock has changed; the callback is optional.
        if (runLinks.rebuildButtonItemBuys) runLinks.rebuildButtonItemBuys();
        break;
    case 4:
        totalScoreBooster = std::min(totalScoreBooster + valueBonus, maxScorebooster);
        SaveScoreBooster();
        if (runLinks.rebuildButtonItemBuys) runLinks.rebuildButtonItemBuys();
        break;
    default:
        // A reward kind the game does not know grants nothing.
        return;
    }
    Trace::Emit("reward", {{"kind", indexBonus}, {"amount", shown}});

    GameObject* panel = panelBonus.get();
    if (!panel) return;
    panel->SetActive(true);
    const auto& children = panel->children();
    if (children.size() < 2) return;
    // The notice is addressed by position: the panel's second child holds the icon, the amount and
    // the title, in that order.
    const auto& parts = children[1]->children();
    if (parts.size() < 3) return;
    // The switch has let only 0 to 4 through, so only the upper bound needs a check.
    if (auto* image = parts[0]->GetComponent<Image>();
        image && indexBonus < static_cast<int>(listIconBonus.size()))
        image->sprite = listIconBonus[static_cast<std::size_t>(indexBonus)];
    if (Text* text = TextOf(parts[1])) text->text = "x" + std::to_string(shown);
    if (title.empty()) {
        parts[2]->SetActive(false);
    } else {
        parts[2]->SetActive(true);
        if (Text* text = TextOf(parts[2])) {
            text->text = title;
            // The font is set with the text, as it depends on the chosen language.
            text->font = AllLanguages::FontA(indexLanguage);
        }
    }
}

} // namespace zarnivo
