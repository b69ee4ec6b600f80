/*
 * Gives placeholder screens a title and a way back. CallStart looks up the name in `titleList` and
 * writes the matching text in the current language. ButtonBack plays the button sound, then splits
 * on `isDialog`: a dialog ends in DeactiveBox, a page swaps its container for the main screen.
 */
#include "ui/PagePlaceholder.h"

#include "core/CurrentLanguage.h"
#include "core/Modules.h"
#include "engine/animation/Animator.h"
#include "engine/ui/RoutineTarget.h"
#include "text/AllLanguages.h"

#include <utility>

namespace zarnivo {
namespace {

// The title lists the placeholder screens use.
const TextList* FindTitle(const std::string& name) {
    // The match is exact and case-sensitive, so "menuRate" finds its list and "menurate" gives
    // null. A new placeholder title needs a row here.
    static const std::pair<const char*, const TextList*> titles[] = {
        {"menuTopRun", &AllLanguages::menuTopRun},
        {"menuOnline", &AllLanguages::menuOnline},
        {"menuFindOpponents", &AllLanguages::menuFindOpponents},
        {"menuGetHoverboard", &AllLanguages::menuGetHoverboard},
        {"menuGetKeys", &AllLanguages::menuGetKeys},
        {"menuTitleMissions", &AllLanguages::menuTitleMissions},
        {"menuTitleChallenge", &AllLanguages::menuTitleChallenge},
        {"menuRate", &AllLanguages::menuRate},
        {"menuShare", &AllLanguages::menuShare},
        {"menuInvite", &AllLanguages::menuInvite},
        {"topTopMultiplayer", &AllLanguages::topTopMultiplayer},
    };
    for (const auto& [key, list] : titles)
        if (name == key) return list;
    return nullptr;
}

} // namespace

void PagePlaceholder::CallStart() {
    const TextList* list = FindTitle(titleList);
    if (Text* title = textTitle.get(); title && list)
        title->text =
            InLanguage(*list);
}

void PagePlaceholder::ButtonBack() {
    Modules.PlayAudioClipFree(Modules.audioButton);
    GameObject* box = container.get();
    if (isDialog) {
        Animator* animator = box ? box->GetComponent<Animator>() : nullptr;
        // Without a running animator no closing event would come to call DeactiveBox, so the
        // dialog is hidden directly.
        if (animator && animator->isActiveAndEnabled())
            animator->SetTrigger("TriClose");
        else
            DeactiveBox();
        return;
    }
    // The main screen is switched on first, so it is already active when ResetGame is called on it
    // below.
    if (GameObject* main = Modules.containMainGame.get()) main->SetActive(true);
    if (box) box->SetActive(false);
    // Coming back from a run's results, the main screen sets up the next run.
    if (Modules.statusGame == StatusGame::over)
        RoutineTarget::Call(Modules.containMainGame.get(), "ResetGame");
}

void PagePlaceholder::DeactiveBox() {
    if (GameObject* box = container.get()) box->SetActive(false);
}

void PagePlaceholder::PlayAudioShow() {
    Modules.PlayAudioClipFree(Modules.audioShowMessage);
}

} // namespace zarnivo
