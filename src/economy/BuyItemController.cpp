/*
 * Fills one stock label of the shop page. LoadDataNow runs when the component starts or when its
 * routine is called, and hands StockText's result for codeItem to PageShopItems.
 */
#include "economy/BuyItemController.h"

#include "core/Modules.h"
#include "economy/PageShopItems.h"
#include "text/AllLanguages.h"

namespace zarnivo {

std::string BuyItemController::StockText(int codeItem) {
    const int lang = Modules.indexLanguage;
    // Code 3 returns before the switch because it shows a note instead of a count. An unknown code
    // such as 9 takes the default and shows a total of 0.
    if (codeItem == 3) return AllLanguages::Text(AllLanguages::shopUseRight, lang);
    int count = 0;
    switch (codeItem) {
    case 0:
        count = Modules.totalCoin;
        break;
    case 1:
        count = Modules.totalKey;
        break;
    case 2:
        count = Modules.totalSkis;
        break;
    case 4:
        count = Modules.totalHeadStart;
        break;
    case 5:
        count = Modules.totalScoreBooster;
        break;
    default:
        break;
    }
    return AllLanguages::Text(AllLanguages::shopTotal, lang) + " " + std::to_string(count);
}

void BuyItemController::LoadDataNow() {
    PageShopItems::SetLabel(textTotal.get(), StockText(codeItem), true);
}

} // namespace zarnivo
