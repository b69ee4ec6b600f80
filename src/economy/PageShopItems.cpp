/*
 * Fills the shop page with text and totals and answers its tab and exit buttons. CallStart does
 * the full refresh: captions in the current language, then coins and keys, then the best score.
 * Labels are set through SetLabel, which picks the font along with the text, except for the score,
 * which is handed to its own effect or written directly. The totals are read from Modules at the
 * moment of the call, so whoever changes them has to call UpdateCoins or UpdateKeys afterwards for
 * the page to follow.
 */
#include "economy/PageShopItems.h"

#include "core/CurrentLanguage.h"
#include "core/Modules.h"
#include "economy/BuyItemController.h"
#include "engine/input/Input.h"
#include "text/AllLanguages.h"
#include "ui/EffectUpScore.h"
#include "ui/PageExits.h"

#include <cmath>
#include <utility>

namespace zarnivo {
namespace {

// An unassigned panel is skipped, so a page set up without it still works.
void Show(const Ref<GameObject>& object, bool value) {
    if (GameObject* g = object.get()) g->SetActive(value);
}

} // namespace

// Routines are registered under these strings for calls by name, so renaming a method here means
// changing its callers' strings too.
void PageShopItems::describe(Fields<PageShopItems>& f) {
    f.field("textKey", &PageShopItems::textKey);
    f.field("textCoin", &PageShopItems::textCoin);
    f.field("textHighScore", &PageShopItems::textHighScore);
    f.field("textBuyItemA", &PageShopItems::textBuyItemA);
    f.field("textBuyItemB", &PageShopItems::textBuyItemB);
    f.field("textUpgradeA", &PageShopItems::textUpgradeA);
    f.field("textUpgradeB", &PageShopItems::textUpgradeB);
    f.field("textSingleUse", &PageShopItems::textSingleUse);
    f.field("textPlay", &PageShopItems::textPlay);
    f.field("textBuy", &PageShopItems::textBuy);
    f.field("textTitleHoverboard", &PageShopItems::textTitleHoverboard);
    f.field("textNoteHoverboard", &PageShopItems::textNoteHoverboard);
    f.field("textTitleChestBox", &PageShopItems::textTitleChestBox);
    f.field("textNoteChestBox", &PageShopItems::textNoteChestBox);
    f.field("textTitleHeadStart", &PageShopItems::textTitleHeadStart);
    f.field("textNoteHeadStart", &PageShopItems::textNoteHeadStart);
    f.field("textTitleScoreBooster", &PageShopItems::textTitleScoreBooster);
    f.field("textNoteScoreBooster", &PageShopItems::textNoteScoreBooster);
    f.field("textTitleJetpack", &PageShopItems::textTitleJetpack);
    f.field("textNoteJetpack", &PageShopItems::textNoteJetpack);
    f.field("textTitleSneaker", &PageShopItems::textTitleSneaker);
    f.field("textNoteSneaker", &PageShopItems::textNoteSneaker);
    f.field("textTitleCoinMagnet", &PageShopItems::textTitleCoinMagnet);
    f.field("textNoteCoinMagnet", &PageShopItems::textNoteCoinMagnet);
    f.field("textTitleMultiplier", &PageShopItems::textTitleMultiplier);
    f.field("textNoteMultiplier", &PageShopItems::textNoteMultiplier);
    f.field("textTitleHoverbike", &PageShopItems::textTitleHoverbike);
    f.field("textNoteHoverbike", &PageShopItems::textNoteHoverbike);
    f.field("textTitleUpgradeHoverboard", &PageShopItems::textTitleUpgradeHoverboard);
    f.field("textNoteUpgradeHoverboard", &PageShopItems::textNoteUpgradeHoverboard);
    f.field("panelBuyItem", &PageShopItems::panelBuyItem);
    f.field("panelUpgrades", &PageShopItems::panelUpgrades);
    f.field("listSingleItems", &PageShopItems::listSingleItems);
    f.routine("CallStart", &PageShopItems::CallStart);
    f.routine("ChangeAllLanguage", &PageShopItems::ChangeAllLanguage);
    f.routine("UpdateCoins", &PageShopItems::UpdateCoins);
    f.routine("UpdateKeys", &PageShopItems::UpdateKeys);
    f.routine("ButtonBuyItemClick", &PageShopItems::ButtonBuyItemClick);
    f.routine("ButtonUpgradesClick", &PageShopItems::ButtonUpgradesClick);
    f.routine("ButtonPlayClick", &PageShopItems::ButtonPlayClick);
    f.routine("ButtonGoHomeClick", &PageShopItems::ButtonGoHomeClick);
    f.routine("ButtonRankClick", &PageShopItems::ButtonRankClick);
}

// fontB selects the second font, used on this page for notes and the coin and key counters; titles
// and buttons use the first. A language without a font entry leaves the label's own font in place,
// and a missing label is ignored, which lets the tables below list labels without checking them.
void PageShopItems::SetLabel(Text* label, const std::string& text, bool fontB) {
    if (!label) return;
    label->text = text;
    const int lang = Modules.indexLanguage;
    const std::string& font = fontB ? AllLanguages::FontB(lang) : AllLanguages::FontA(lang);
    if (!font.empty()) label->font = font;
}

// Safe to repeat: each step overwrites what is shown and adds nothing.
void PageShopItems::CallStart() {
    ChangeAllLanguage();
    UpdateCoins();
    UpdateKeys();
    if (Text* best = textHighScore.get()) {
        // With the effect attached, the label's text is left to it. Otherwise the fraction is cut
        // off, so 1234.9 shows as 1234, and long long keeps totals beyond the int range intact.
        if (auto* effect = best->gameObject().GetComponent<EffectUpScore>())
            effect->StartEffect(Modules.totalScore);
        else
            best->text = std::to_string(static_cast<long long>(std::floor(Modules.totalScore)));
    }
}

// Also run by name, without CallStart, so it must cover all text that depends on the language.
// Each table pairs a label with its text list; a new caption needs only a new row in the right
// table.
void PageShopItems::ChangeAllLanguage() {
    const std::pair<const Ref<Text>*, const TextList*> captions[] = {
        {&textBuyItemA, &AllLanguages::shopBuyItem},
        {&textBuyItemB, &AllLanguages::shopBuyItem},
        {&textUpgradeA, &AllLanguages::shopUpgrades},
        {&textUpgradeB, &AllLanguages::shopUpgrades},
        {&textSingleUse, &AllLanguages::shopSingleUse},
        {&textPlay, &AllLanguages::menuPlay},
        {&textTitleHoverboard, &AllLanguages::shopHoverboard},
        {&textTitleChestBox, &AllLanguages::shopChestBox},
        {&textTitleHeadStart, &AllLanguages::shopHeadStart},
        {&textTitleScoreBooster, &AllLanguages::shopScoreBooster},
    };
    for (const auto& [label, list] : captions) SetLabel(label->get(), InLanguage(*list), false);
    // textBuy is a list of labels that share one caption, so it is looped over instead of being
    // listed in the table.
    for (const Ref<Text>& caption : textBuy)
        SetLabel(caption.get(), InLanguage(AllLanguages::shopButtonBuy), false);

    // Kept apart from the captions because notes take the second font.
    const std::pair<const Ref<Text>*, const TextList*> notes[] = {
        {&textNoteHoverboard, &AllLanguages::shopDetailHoverboard},
        {&textNoteChestBox, &AllLanguages::shopDetailChestbox},
        {&textNoteHeadStart, &AllLanguages::shopDetailHeadstart},
        {&textNoteScoreBooster, &AllLanguages::shopDetailScoreBooster},
    };
    for (const auto& [label, list] : notes) SetLabel(label->get(), InLanguage(*list), true);

    // An upgrade row's note names the power-up after the common lead-in.
    struct UpgradeRow {
        // Pointers to the members, not copies, so the rows refer to this page's own labels and are
        // resolved in the loop.
        const Ref<Text>* title;
        const Ref<Text>* note;
        const TextList* list;
    };
    const UpgradeRow upgrades[] = {
        {&textTitleJetpack, &textNoteJetpack, &AllLanguages::shopJetpack},
        {&textTitleSneaker, &textNoteSneaker, &AllLanguages::shopSneaker},
        {&textTitleCoinMagnet, &textNoteCoinMagnet, &AllLanguages::shopCoinMagnet},
        {&textTitleMultiplier, &textNoteMultiplier, &AllLanguages::shop2xMultiplier},
        {&textTitleHoverbike, &textNoteHoverbike, &AllLanguages::shopHoverbike},
        {&textTitleUpgradeHoverboard, &textNoteUpgradeHoverboard, &AllLanguages::shopHoverboard},
    };
    // The list is used twice per row: alone as the title, and after shopDetailUpgrades and a space
    // in the note. The hoverboard upgrade reuses shopHoverboard, the same name as the single-use
    // item, so changing that text alters both.
    for (const UpgradeRow& row : upgrades) {
        SetLabel(row.title->get(), InLanguage(*row.list), false);
        SetLabel(row.note->get(), InLanguage(AllLanguages::shopDetailUpgrades) + " " + InLanguage(*row.list),
                 true);
    }

    // The items' own controllers reload here, so opening the page and changing the language both
    // reach them. Empty entries and objects without a BuyItemController are passed over.
    for (const Ref<GameObject>& item : listSingleItems)
        if (GameObject* g = item.get())
            if (auto* stock = g->GetComponent<BuyItemController>()) stock->LoadDataNow();
}

// Shows the total as it stands in Modules, so it has to run after the amount has changed, not
// before.
void PageShopItems::UpdateCoins() {
    SetLabel(textCoin.get(), std::to_string(Modules.totalCoin), true);
}

void PageShopItems::UpdateKeys() {
    SetLabel(textKey.get(), std::to_string(Modules.totalKey), true);
}

// The two tabs are switched by panelBuyItem alone. panelUpgrades is never touched here, so it has
// to be active already for the upgrades tab to show anything once the buy panel is hidden.
void PageShopItems::ButtonBuyItemClick() {
    Modules.PlayAudioClipFree(Modules.audioButton);
    Show(panelBuyItem, true);
}

void PageShopItems::ButtonUpgradesClick() {
    Modules.PlayAudioClipFree(Modules.audioButton);
    Show(panelBuyItem, false);
}

// Differs from ButtonGoHomeClick only in the flag passed on, true here and false there; both name
// the shop as the page being left.
void PageShopItems::ButtonPlayClick() {
    PageExits::ToMainScreen(Modules.containShopItem.get(), true);
}

void PageShopItems::ButtonGoHomeClick() {
    PageExits::ToMainScreen(Modules.containShopItem.get(), false);
}

void PageShopItems::ButtonRankClick() {
    PageExits::ToLeaderboards(Modules.containShopItem.get());
}

// Calls the home button's own handler, so a change to how that button leaves applies to the back
// key as well.
void PageShopItems::Update() {
    if (Input::GetBackKeyDown()) ButtonGoHomeClick();
}

} // namespace zarnivo
