/*
 * Runs the opening of collected boxes as a two-step cycle driven by one tap handler. CallStart
 * puts up a closed box, the first tap bursts it and schedules the rest through named delayed
 * calls, and CreateItemBonus then draws a table row for ShowReward to display, credit to Modules
 * and save. openDone decides what a tap means, open this box or move on, while allowTap blocks
 * taps during the burst. Moving on calls CallStart again while boxes remain, and otherwise Leave
 * shows the following page and hides this one.
 */
#include "economy/PageOpenMysteryBox.h"

#include "core/CurrentLanguage.h"
#include "core/Modules.h"
#include "core/Trace.h"
#include "economy/ItemBonusInformation.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoutineTarget.h"
#include "text/AllLanguages.h"
#include "ui/FlyToTarget.h"

#include <algorithm>
#include <cmath>

namespace zarnivo {
namespace {

// An index outside the table gives an empty string, so a reward with a bad indexInfo still shows
// its amount.
std::string NestedText(const std::vector<TextList>& table, int index) {
    if (index < 0 || index >= static_cast<int>(table.size())) return {};
    return InLanguage(table[static_cast<std::size_t>(index)]);
}

// Sets a label in the current language's title font (A) or note font (B); the label keeps
// its own font when the game has none for the language.
void SetLabel(const Ref<Text>& ref, const std::string& text, bool fontB = false) {
    Text* label = ref.get();
    if (!label) return;
    label->text = text;
    const std::string& font =
        fontB ? AllLanguages::FontB(Modules.indexLanguage) : AllLanguages::FontA(Modules.indexLanguage);
    if (!font.empty()) label->font = font;
}

void ShowLabel(const Ref<Text>& ref, bool value) {
    if (Text* label = ref.get()) label->gameObject().SetActive(value);
}

void Trigger(GameObject* object, const char* trigger) {
    if (auto* animator = object ? object->GetComponent<Animator>() : nullptr) animator->SetTrigger(trigger);
}

// Where a reward goes in the shared state: its stock, cap and save routine.
struct RewardKind {
    // Points straight into Modules, so adding through it changes the shared total itself.
    int* stock;
    int cap; // 0: none
    // Goes between the amount and the name in the title: an amount of 3 with "x" reads "3x " and
    // then the name, while coins and keys show the bare number.
    const char* prefix;
    void (ModulesState::*save)();
};

// The cases must stay in the order of RewardRow and listItemBonus, since one row number indexes
// all three. Any row other than 0 to 3 lands on score boosters, so ShowReward checks the range
// first.
RewardKind KindOf(int row) {
    ModulesState& m = Modules;
    switch (row) {
    case 0:
        return {&m.totalCoin, 0, "", &ModulesState::SaveCoin};
    case 1:
        return {&m.totalKey, 0, "", &ModulesState::SaveKey};
    case 2:
        return {&m.totalSkis, m.maxHoverboard, "x", &ModulesState::SaveSkis};
    case 3:
        return {&m.totalHeadStart, m.maxHeadstart, "x", &ModulesState::SaveHeadStart};
    default:
        return {&m.totalScoreBooster, m.maxScorebooster, "x", &ModulesState::SaveScoreBooster};
    }
}

} // namespace

// The routine names must match the strings given to Invoke in TapScene and the "CallStart" that
// page openers call by name.
void PageOpenMysteryBox::describe(Fields<PageOpenMysteryBox>& f) {
    f.field("listItemBonus", &PageOpenMysteryBox::listItemBonus);
    f.field("containItemBonus", &PageOpenMysteryBox::containItemBonus);
    f.field("mysteryBox", &PageOpenMysteryBox::mysteryBox);
    f.field("effectExplosion", &PageOpenMysteryBox::effectExplosion);
    f.field("effectAura", &PageOpenMysteryBox::effectAura);
    f.field("textKey", &PageOpenMysteryBox::textKey);
    f.field("textCoin", &PageOpenMysteryBox::textCoin);
    f.field("textBox", &PageOpenMysteryBox::textBox);
    f.field("textStatus", &PageOpenMysteryBox::textStatus);
    f.field("textTitleItem", &PageOpenMysteryBox::textTitleItem);
    f.field("textNoteItem", &PageOpenMysteryBox::textNoteItem);
    f.field("timeCreateItem", &PageOpenMysteryBox::timeCreateItem);
    f.field("openDone", &PageOpenMysteryBox::openDone);
    f.field("allowTap", &PageOpenMysteryBox::allowTap);
    f.field("mysteryBoxUse", &PageOpenMysteryBox::mysteryBoxUse);
    f.field("effectAuraUse", &PageOpenMysteryBox::effectAuraUse);
    f.field("itemBonus", &PageOpenMysteryBox::itemBonus);
    f.routine("CallStart", &PageOpenMysteryBox::CallStart);
    f.routine("TapScene", &PageOpenMysteryBox::TapScene);
    f.routine("CreateItemBonus", &PageOpenMysteryBox::CreateItemBonus);
    f.routine("AllowClickTap", &PageOpenMysteryBox::AllowClickTap);
    f.routine("DestroyBoxOpen", &PageOpenMysteryBox::DestroyBoxOpen);
}

// floor keeps rest within 0 to 1 for negative values too. 2.5 gives whole 2, which is even, and
// stays 2; 3.5 gives 3, which is odd, and becomes 4; -2.5 floors to -3 and goes up to -2. Testing
// n % 2 against != 0 matters because the remainder of a negative odd number is -1.
int PageOpenMysteryBox::RoundHalfEven(float v) {
    const float whole = std::floor(v);
    const float rest = v - whole;
    int n = static_cast<int>(whole);
    if (rest > 0.5f || (rest == 0.5f && n % 2 != 0)) ++n;
    return n;
}

// The floor of 100 comes first, so a draw of 0 or 40 still pays 100. Ties follow RoundHalfEven:
// 250 becomes 2.5, then 2, and pays 200, while 350 becomes 3.5, then 4, and pays 400.
int PageOpenMysteryBox::CoinAmount(float v) {
    if (v <= 99.0f) v = 100.0f;
    return RoundHalfEven(v / 100.0f) * 100;
}

// The limits are cumulative, so the shares out of 100 are 40, 20, 15, 15 and 10. A draw of 59 is
// still keys and 60 is the first hoverboard. Changing one share means moving every limit after it.
int PageOpenMysteryBox::RewardRow(int r) {
    if (r < 40) return 0;
    if (r < 60) return 1;
    if (r < 75) return 2;
    if (r < 90) return 3;
    return 4;
}

// Resets the page for one closed box. It runs both when the page is opened and from TapScene for
// each further box, so it has to clear whatever the previous round left behind.
void PageOpenMysteryBox::CallStart() {
    Scene* s = scene();
    // Called outside a frame, the page counts as opened in the next one, because that is the first
    // frame whose Update could see the same key press.
    if (s) openedFrame_ = s->time().frameCount + (s->inFrame() ? 0 : 1);
    openDone = false;
    allowTap = true;
    SetLabel(textKey, std::to_string(Modules.totalKey));
    SetLabel(textCoin, std::to_string(Modules.totalCoin));
    SetLabel(textBox, std::to_string(Modules.totalMysteryBox));
    if (s) {
        // The reference is cleared along with the object, so a missing template leaves the field
        // empty instead of pointing at the last round's object.
        for (Ref<GameObject>* old : {&mysteryBoxUse, &effectAuraUse, &itemBonus}) {
            if (GameObject* g = old->get()) s->Destroy(g);
            *old = nullptr;
        }
        GameObject* page = Modules.containOpenBox.get();
        // A prize still on its way to its counter goes with the box it came from.
        if (page)
            for (GameObject* child : page->children())
                if (child->name == "PrizeFlight") s->Destroy(child);
        if (effectAura) effectAuraUse = s->Instantiate(*effectAura, page);
        if (mysteryBox) mysteryBoxUse = s->Instantiate(*mysteryBox, page);
    }
    ShowLabel(textTitleItem, false);
    ShowLabel(textNoteItem, false);
    SetLabel(textStatus, InLanguage(AllLanguages::otherTapOpen));
}

void PageOpenMysteryBox::TapScene() {
    if (!allowTap) return;
    if (!openDone) {
        // Locked until AllowClickTap a second later. That outlasts the default half second of
        // timeCreateItem, so the next accepted tap finds openDone already set; a timeCreateItem
        // above 1 would let a second tap start the opening again.
        allowTap = false;
        Modules.PlayAudioClipFree(Modules.audioOpenBox);
        // Remembered apart from mysteryBoxUse, which CallStart may point at a new box before the
        // delayed DestroyBoxOpen runs.
        boxOpening_ = mysteryBoxUse;
        Trigger(mysteryBoxUse.get(), "TriOpen");
        Invoke("DestroyBoxOpen", 0.4f);
        if (Scene* s = scene(); s && effectExplosion)
            s->Instantiate(*effectExplosion)->transform().SetPosition({});
        Invoke("CreateItemBonus", timeCreateItem);
        Invoke("AllowClickTap", 1.0f);
        return;
    }
    Modules.PlayAudioClipFree(Modules.audioButton);
    // ShowReward has already counted off the box just opened, so this asks whether another one is
    // left.
    if (Modules.totalMysteryBox >= 1)
        CallStart();
    else
        Leave();
}

void PageOpenMysteryBox::DestroyBoxOpen() {
    // The box that was tapped; a box put up since then stays.
    GameObject* box = boxOpening_.get();
    if (Scene* s = scene(); s && box) s->Destroy(box);
    // Clears the current box only if it is the one destroyed; after a restart in between, it keeps
    // the new one.
    if (mysteryBoxUse.get() == box) mysteryBoxUse = nullptr;
    boxOpening_ = nullptr;
}

void PageOpenMysteryBox::CreateItemBonus() {
    if (Animator* aura = effectAuraUse ? effectAuraUse->GetComponent<Animator>() : nullptr) {
        // Drops a trigger still pending from before, so the aura plays once for this reward.
        aura->ResetTrigger("TriOpen");
        aura->SetTrigger("TriOpen");
    }
    ShowReward(RewardRow(Random::Shared().Range(0, 100)));
}

// Template checks come before any change, so a bad row or an empty slot credits nothing and uses
// up no box. After them the stock is raised, capped and saved before the title is written.
void PageOpenMysteryBox::ShowReward(int row) {
    Scene* s = scene();
    if (!s || row < 0 || row >= static_cast<int>(listItemBonus.size()) ||
        !listItemBonus[static_cast<std::size_t>(row)])
        return;
    const GameObject& temp = *listItemBonus[static_cast<std::size_t>(row)];
    if (GameObject* old = itemBonus.get()) s->Destroy(old);
    GameObject* reward = s->Instantiate(temp, containItemBonus.get());
    reward->transform().SetLocalPosition({});
    reward->transform().SetLocalEulerAngles({});
    itemBonus = reward;
    Trigger(containItemBonus.get(), "TriOpen");

    // Read from the template, not the copy. Without this component the amount is 0, which credits
    // nothing for most rows but still 100 coins on row 0, through the minimum in CoinAmount.
    const auto* info = temp.GetComponent<ItemBonusInformation>();
    const int v = info ? RoundHalfEven(Random::Shared().Range(info->valueItem)) : 0;
    const RewardKind kind = KindOf(row);
    // Coins come in whole hundreds; capped stocks stop at their cap, though the title
    // still names the amount drawn.
    const int shown = row == 0 ? CoinAmount(static_cast<float>(v)) : v;
    *kind.stock += shown;
    // With a cap of 10, a stock of 9 and a draw of 3 goes to 12 and back to 10, while the title
    // says 3x.
    if (kind.cap > 0 && *kind.stock > kind.cap) *kind.stock = kind.cap;
    if (row == 0) SetLabel(textCoin, std::to_string(Modules.totalCoin));
    if (row == 1) SetLabel(textKey, std::to_string(Modules.totalKey));
    (Modules.*kind.save)();
    if (row == 0) SendToCounter(temp, textCoin);
    if (row == 1) SendToCounter(temp, textKey);

    const int indexInfo = info ? info->indexInfo : 0;
    SetLabel(textTitleItem, std::to_string(shown) + kind.prefix + " " +
                                NestedText(AllLanguages::otherNameItemBonus, indexInfo));
    SetLabel(textNoteItem, NestedText(AllLanguages::otherInfoItemBonus, indexInfo), true);
    ShowLabel(textTitleItem, true);
    ShowLabel(textNoteItem, true);

    // Counted off at the reveal rather than at the tap, and held at 0 for a ShowReward called with
    // no boxes left.
    Modules.totalMysteryBox = std::max(0, Modules.totalMysteryBox - 1);
    SetLabel(textStatus, InLanguage(AllLanguages::otherTapContinue));
    openDone = true;
}

// A copy of the prize's picture flies from the prize to the icon of its counter, once the
// prize has risen; only the picture, so nothing of the reward itself is copied.
void PageOpenMysteryBox::SendToCounter(const GameObject& prize, const Ref<Text>& counter) {
    // The target is the "Icon" child of the object holding the counter label. If any piece is
    // missing, only the flight is skipped, since the reward is already credited and saved.
    Scene* s = scene();
    GameObject* page = Modules.containOpenBox.get();
    const auto* picture = prize.GetComponent<Image>();
    const auto* from = containItemBonus ? containItemBonus->GetComponent<RectTransform>() : nullptr;
    GameObject* panel = counter ? counter->gameObject().parent() : nullptr;
    GameObject* icon = panel ? panel->Find("Icon") : nullptr;
    if (!s || !page || !picture || !from || !icon) return;
    // CallStart finds flights by this name under the same page, so both places must change
    // together.
    GameObject* flight = s->CreateObject("PrizeFlight", page);
    auto* rect = flight->AddComponent<RectTransform>();
    // Takes the anchors and position of the prize's container, so the picture starts where the
    // prize stands, but with a fixed size of its own.
    rect->anchorMin = from->anchorMin;
    rect->anchorMax = from->anchorMax;
    rect->anchoredPosition = from->anchoredPosition;
    rect->sizeDelta = {120.0f, 120.0f};
    auto* image = flight->AddComponent<Image>();
    image->sprite = picture->sprite;
    // The flying picture must not catch taps meant for the page beneath it.
    image->raycastTarget = false;
    auto* fly = flight->AddComponent<FlyToTarget>();
    fly->target = icon;
    fly->delay = 0.5f;
}

// Any other value of nextPageOpenBox opens nothing and just hides this page.
void PageOpenMysteryBox::Leave() {
    GameObject* next = nullptr;
    if (Modules.nextPageOpenBox == "ShowAchievement")
        next = Modules.containAchievement.get();
    else if (Modules.nextPageOpenBox == "ShopItems")
        next = Modules.containShopItem.get();
    if (next) {
        next->SetActive(true);
        Trace::Emit("page", {{"name", next->name}});
        RoutineTarget::Call(next->Find("MainCamera"), "CallStart");
    }
    if (GameObject* page = Modules.containOpenBox.get()) page->SetActive(false);
}

void PageOpenMysteryBox::Update() {
    // Goes through TapScene, so the back key obeys the same allowTap lock as a tap.
    if (Input::GetBackKeyDown() && time().frameCount != openedFrame_) TapScene();
}

} // namespace zarnivo
