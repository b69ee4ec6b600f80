/*
 * Sells shop consumables for coins. A click reads the price from the cost label, then either pays
 * for a mystery box and switches to its page, or adds one to the stock the item code selects. Pay
 * takes and shows the coins, while Refuse paints a message in the note and schedules
 * ReturnValueTotal to bring the stock text back.
 */
#include "economy/ButtonBuyItem.h"

#include "core/CurrentLanguage.h"
#include "core/Modules.h"
#include "core/SaveBatch.h"
#include "core/Trace.h"
#include "economy/BuyItemController.h"
#include "economy/PageShopItems.h"
#include "engine/GameObject.h"
#include "engine/ui/RoutineTarget.h"
#include "text/AllLanguages.h"

namespace zarnivo {
namespace {

// A consumable kept in stock: its count, its cap and the routine that saves it.
struct Stock {
    // Points into Modules, so adding through it changes the live count that `save` then stores.
    int* count;
    int cap;
    void (ModulesState::*save)();
};

// Other codes give false and leave `out` untouched; the mystery box has no stock and is handled
// before this call.
bool FindStock(int codeItem, Stock& out) {
    ModulesState& m = Modules;
    switch (codeItem) {
    case 2:
        out = {&m.totalSkis, m.maxHoverboard, &ModulesState::SaveSkis};
        return true;
    case 4:
        out = {&m.totalHeadStart, m.maxHeadstart, &ModulesState::SaveHeadStart};
        return true;
    case 5:
        out = {&m.totalScoreBooster, m.maxScorebooster, &ModulesState::SaveScoreBooster};
        return true;
    default:
        return false;
    }
}

} // namespace

void ButtonBuyItem::Start() {
    // Taken before a refusal can repaint the note, so ReturnValueTotal has the right colour to
    // restore.
    if (const Text* note = textNote.get()) originColorNote = note->color;
}

void ButtonBuyItem::ButtonClick() {
    ModulesState& m = Modules;
    m.PlayAudioClipFree(m.audioButton);
    const Text* cost = textCost.get();
    const int price = ModulesState::IntParseFast(cost ? cost->text : std::string());
    if (codeItem == 3) {
        BuyMysteryBox(price);
        return;
    }
    Stock stock{};
    if (!FindStock(codeItem, stock)) return;
    const int lang = m.indexLanguage;
    // Coins are checked before the cap, so a player short of coins at a full stock is told about
    // the coins. With a cap of 10, a count of 9 still buys and 10 is refused.
    if (m.totalCoin < price) {
        Refuse(AllLanguages::Text(AllLanguages::shopNotEnough, lang));
    } else if (*stock.count >= stock.cap) {
        Refuse(AllLanguages::Text(AllLanguages::shopMaxNumber, lang));
    } else {
        // The coins and the stock are one purchase: they land together.
        const SaveBatch purchase;
        *stock.count += 1;
        Pay(price);
        (m.*stock.save)();
        PageShopItems::SetLabel(textNote.get(), BuyItemController::StockText(codeItem), true);
    }
}

void ButtonBuyItem::BuyMysteryBox(int price) {
    ModulesState& m = Modules;
    if (m.totalCoin < price) {
        Refuse(InLanguage(AllLanguages::shopNotEnough));
        return;
    }
    Pay(price);
    // The box page comes back here once the box is open.
    m.nextPageOpenBox = "ShopItems";
    GameObject* box = m.containOpenBox.get();
    if (box) box->SetActive(true);
    if (GameObject* shop = m.containShopItem.get()) shop->SetActive(false);
    if (!box) return;
    Trace::Emit("page", {{"name", box->name}});
    RoutineTarget::Call(box->Find("MainCamera"), "CallStart");
}

// Callers check first that the coins cover the price; 500 coins less 300 leaves 200 saved and
// shown.
void ButtonBuyItem::Pay(int price) {
    Modules.totalCoin -= price;
    Modules.SaveCoin();
    PageShopItems::SetLabel(textCoin.get(), std::to_string(Modules.totalCoin), true);
}

void ButtonBuyItem::Refuse(const std::string& message) {
    if (Text* note = textNote.get()) {
        PageShopItems::SetLabel(note, message, true);
        note->color = colorNotCoin;
    }
    Invoke("ReturnValueTotal", 1.0f);
}

void ButtonBuyItem::ReturnValueTotal() {
    if (Text* note = textNote.get()) note->color = originColorNote;
    PageShopItems::SetLabel(textNote.get(), BuyItemController::StockText(codeItem), true);
}

} // namespace zarnivo
