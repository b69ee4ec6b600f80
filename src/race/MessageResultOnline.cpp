/*
 * Closes a finished race: the OK press books the run's score and coins from the shared Modules
 * state into the saved totals, hides the dialog with its parent and has the main screen reset.
 */
#include "race/MessageResultOnline.h"

#include "core/Modules.h"
#include "engine/GameObject.h"
#include "engine/ui/RoutineTarget.h"
#include "text/AllLanguages.h"

#include <algorithm>

namespace zarnivo {

// The language index is clamped to the table, so -1 reads entry 0.
void MessageResultOnline::UpdateLanguages() {
    if (Text* label = textButOkay.get())
        label->text = AllLanguages::playBonusButton[static_cast<std::size_t>(
            std::clamp(Modules.indexLanguage, 0, kLanguageCount - 1))];
}

void MessageResultOnline::ShowMessageBox() { UpdateLanguages(); }

void MessageResultOnline::ButtonOkayClick() {
    Modules.CheckShowAds();
    Modules.UpdateIndexRunTerrain();
    // The total score is a best score, replaced when beaten, while coins add up.
    if (Modules.scorePlayer > Modules.totalScore) {
        Modules.totalScore = Modules.scorePlayer;
        Modules.SaveScore();
    }
    Modules.totalCoin += Modules.coinPlayer;
    Modules.SaveCoin();
    Modules.PlayAudioClipFree(Modules.audioButton);
    gameObject().SetActive(false);
    if (GameObject* parent = Modules.parentResultOnline.get()) parent->SetActive(false);
    // The race is over: the main screen sets up the next run.
    RoutineTarget::Call(Modules.containMainGame.get(), "ResetGame");
}

} // namespace zarnivo
