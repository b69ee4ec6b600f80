/*
 * Sells one level of a power-up for coins. ButtonClick finds the level by `codeItem`, checks the
 * coins and then the level limit, and on success saves both and has the row's display reload. On
 * refusal ShowError swaps the progress bar for a message, and a second later ReturnValueTotal
 * swaps them back.
 */
#include "economy/ButtonUpgradesItem.h"

#include "core/CurrentLanguage.h"
#include "core/Modules.h"
#include "core/SaveBatch.h"
#include "economy/PageShopItems.h"
#include "economy/UpgradesController.h"
#include "text/AllLanguages.h"

namespace zarnivo {

void ButtonUpgradesItem::Start() {
    // Kept before ShowError can repaint the note.
    if (const Text* note = textNote.get()) originColorNote = note->color;
}

void ButtonUpgradesItem::ButtonClick() {
    ModulesState& m = Modules;
    m.PlayAudioClipFree(m.audioButton);
    int* level = UpgradesController::Level(codeItem);
    if (!level) return;
    const Text* cost = textCost.get();
    const int price = ModulesState::IntParseFast(cost ? cost->text : std::string());
    if (m.totalCoin < price) {
        ShowError(InLanguage(AllLanguages::shopNotEnough));
        return;
    }
    // With a limit of 10, level 9 can still be raised to 10, and 10 is refused.
    if (*level >= m.maxLevelItem) {
        ShowError(InLanguage(AllLanguages::shopMaxLevel));
        return;
    }
    // The coins and the level are one purchase: they land together.
    const SaveBatch purchase;
    *level += 1;
    m.totalCoin -= price;
    m.SaveCoin();
    PageShopItems::SetLabel(textCoin.get(), std::to_string(m.totalCoin), true);
    UpgradesController::SaveLevel(codeItem);
    const GameObject* parent = gameObject().parent();
    GameObject* row = parent ? parent->parent() : nullptr;
    // Reloaded last, when the new level is already set; a row without the display still completes
    // the purchase.
    if (auto* display = row ? row->GetComponent<UpgradesController>() : nullptr) display->LoadDataNow();
}

void ButtonUpgradesItem::ShowError(const std::string& message) {
    if (GameObject* bar = progressBox.get()) bar->SetActive(false);
    if (Text* note = textNote.get()) {
        note->gameObject().SetActive(true);
        PageShopItems::SetLabel(note, message, true);
        note->color = colorError;
    }
    Invoke("ReturnValueTotal", 1.0f);
}

void ButtonUpgradesItem::ReturnValueTotal() {
    if (GameObject* bar = progressBox.get()) bar->SetActive(true);
    if (Text* note = textNote.get()) {
        note->text.clear();
        note->color = originColorNote;
        note->gameObject().SetActive(false);
    }
}

} // namespace zarnivo
