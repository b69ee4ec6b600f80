#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace zarnivo {

// The shop page: consumables bought for coins (hoverboards, the mystery box, head starts,
// score boosters) on one tab, upgrades of six power-ups on the other, with the coin, key
// and best-score balances on top. Sits on the page's child "MainCamera" and starts with
// CallStart; the back key leaves it as the home button does.
class PageShopItems final : public Component {
    ZARNIVO_COMPONENT(PageShopItems)
public:
    // Balances.
    Ref<Text> textKey, textCoin, textHighScore;
    // Tab captions and the play button.
    Ref<Text> textBuyItemA, textBuyItemB, textUpgradeA, textUpgradeB, textSingleUse, textPlay;
    // Captions of the buy buttons.
    std::vector<Ref<Text>> textBuy;
    // Title and note of each row: the four consumables, then the six upgrades.
    Ref<Text> textTitleHoverboard, textNoteHoverboard, textTitleChestBox, textNoteChestBox,
        textTitleHeadStart, textNoteHeadStart, textTitleScoreBooster, textNoteScoreBooster;
    Ref<Text> textTitleJetpack, textNoteJetpack, textTitleSneaker, textNoteSneaker, textTitleCoinMagnet,
        textNoteCoinMagnet, textTitleMultiplier, textNoteMultiplier, textTitleHoverbike, textNoteHoverbike,
        textTitleUpgradeHoverboard, textNoteUpgradeHoverboard;
    // The consumables tab; the upgrades tab lies beneath it.
    Ref<GameObject> panelBuyItem, panelUpgrades;
    // Objects carrying a stock label (BuyItemController).
    std::vector<Ref<GameObject>> listSingleItems;

    static void describe(Fields<PageShopItems>& f);

    void CallStart();
    void ChangeAllLanguage();
    void UpdateCoins();
    void UpdateKeys();

    void ButtonBuyItemClick();
    void ButtonUpgradesClick();
    void ButtonPlayClick();
    void ButtonGoHomeClick();
    void ButtonRankClick();

    // Sets a shop label in the current language's font A (titles, captions) or B (notes,
    // counts); the label keeps its own font when the game has none for the language.
    static void SetLabel(Text* label, const std::string& text, bool fontB);

protected:
    void Update() override;
};

} // namespace zarnivo
