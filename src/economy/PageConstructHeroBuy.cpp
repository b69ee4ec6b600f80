// The hero page's answers to presses: picking an entry, buying or picking it with the
// price button, and leaving the page.

#include "core/CurrentLanguage.h"
#include "core/Modules.h"
#include "core/SaveBatch.h"
#include "economy/ChangeImageClick.h"
#include "economy/ListCharacterUse.h"
#include "economy/PageConstructHero.h"
#include "text/AllLanguages.h"
#include "ui/PageExits.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zarnivo {
namespace {

// Every other entry of the list goes back to its plain look.
void CloseOthers(const Ref<GameObject>& content, const std::string& code) {
    if (GameObject* list = content.get())
        for (GameObject* entry : list->children())
            if (auto* click = entry->GetComponent<ChangeImageClick>(); click && click->codeObject != code)
                click->CloseImageFront();
}

// Leaving the page rebuilds the run with the new hero or board.
void MarkRunOver() {
    Modules.SetStatusGame(StatusGame::over);
}

// What the price button does for one catalogue: the owned list, the code in use, how they
// are saved and the label that shows the outcome.
struct BuyKind {
    std::vector<std::string>& unlocked;
    std::string& codeUse;
    void (ModulesState::*saveList)();
    void (ModulesState::*saveUse)();
};

} // namespace

void PageConstructHero::ButtonHeroClick(const std::string& codeHero) {
    Modules.PlayAudioClipFree(Modules.audioButton);
    if (ListCharacterUse::IndexHero(codeHero) < 0) return;
    codeHeroChoose = codeHero;
    LoadHeroChoose();
    CloseOthers(contentHero, codeHero);
}

void PageConstructHero::ButtonSkisClick(const std::string& codeSkis) {
    Modules.PlayAudioClipFree(Modules.audioButton);
    if (ListCharacterUse::IndexSkis(codeSkis) < 0) return;
    codeSkisChoose = codeSkis;
    LoadSkisChoose();
    CloseOthers(contentSkis, codeSkis);
}

void PageConstructHero::ShowError(const Ref<Text>& label, bool& flag, const std::string& routine) {
    flag = true;
    if (Text* t = label.get()) {
        SetLabel(t, InLanguage(AllLanguages::heroNotEnough));
        t->color = colorError;
    }
    Invoke(routine, 1.0f);
}

namespace {

// Buys the previewed entry, or makes the owned one the one in use. False when the coins
// are short (nothing changes then).
bool BuyOrSelect(const BuyKind& kind, const std::string& code, Text* value, Text* coin) {
    const auto set = [](Text* label, const std::string& text) { PageConstructHero::SetLabel(label, text); };
    // The coins and the unlocked entry are one purchase: they land together.
    const SaveBatch purchase;
    if (std::find(kind.unlocked.begin(), kind.unlocked.end(), code) != kind.unlocked.end()) {
        set(value, InLanguage(AllLanguages::heroSelected));
        kind.codeUse = code;
        (Modules.*kind.saveUse)();
    } else {
        const int price = value ? ModulesState::IntParseFast(value->text) : 0;
        if (Modules.totalCoin < price) return false;
        Modules.totalCoin -= price;
        Modules.SaveCoin();
        set(coin, std::to_string(Modules.totalCoin));
        set(value, InLanguage(AllLanguages::heroSelected));
        kind.unlocked.push_back(code);
        (Modules.*kind.saveList)();
        // Played from now on, but saved only when the owned entry is picked again.
        kind.codeUse = code;
    }
    MarkRunOver();
    return true;
}

} // namespace

void PageConstructHero::ButtonCoinHeroClick() {
    if (showErrorHero) return;
    Modules.PlayAudioClipFree(Modules.audioButton);
    const BuyKind hero{Modules.listHeroUnlock, Modules.codeHeroUse, &ModulesState::SaveListHeroUnlock,
                       &ModulesState::SaveBodyHero};
    if (!BuyOrSelect(hero, codeHeroChoose, textValueHero.get(), textCoin.get()))
        ShowError(textValueHero, showErrorHero, "ResetValueOriginHero");
}

void PageConstructHero::ButtonCoinSkisClick() {
    if (showErrorSkis) return;
    Modules.PlayAudioClipFree(Modules.audioButton);
    const BuyKind skis{Modules.listSkisUnlock, Modules.codeSkisUse, &ModulesState::SaveListSkisUnlock,
                       &ModulesState::SaveSkisHero};
    if (!BuyOrSelect(skis, codeSkisChoose, textValueSkis.get(), textCoin.get()))
        ShowError(textValueSkis, showErrorSkis, "ResetValueOriginSkis");
}

void PageConstructHero::ResetValueOriginHero() {
    if (Text* t = textValueHero.get()) {
        SetLabel(t, valueOriginButBuyHero);
        t->color = colorOriginButBuyHero;
    }
    showErrorHero = false;
}

void PageConstructHero::ResetValueOriginSkis() {
    if (Text* t = textValueSkis.get()) {
        SetLabel(t, valueOriginButBuySkis);
        t->color = colorOriginButBuySkis;
    }
    showErrorSkis = false;
}

void PageConstructHero::ButtonPlayClick() {
    PageExits::ToMainScreen(Modules.containHeroConstruct.get(), true);
}

void PageConstructHero::ButtonGoHomeClick() {
    PageExits::ToMainScreen(Modules.containHeroConstruct.get(), false);
}

void PageConstructHero::ButtonRankClick() {
    PageExits::ToLeaderboards(Modules.containHeroConstruct.get());
}

} // namespace zarnivo
