#include "ui/PageMainGame.h"

#include "core/CurrentLanguage.h"
#include "core/Modules.h"

#include <utility>

namespace zarnivo {

// Each label of the screen with its text list, in font A of the language; the first-bonus
// text and the free-gift note are body texts in font B.
void PageMainGame::ChangeAllLanguage() {
    const std::pair<const Ref<Text>*, const TextList*> labels[] = {
        {&textTapToPlay, &AllLanguages::menuTapToPlay},
        {&textButMission, &AllLanguages::menuMissions},
        {&textButChallenge, &AllLanguages::menuChallenge},
        {&textButUpVideo, &AllLanguages::menuUpVideo},
        {&textButTopRun, &AllLanguages::menuTopRun},
        {&textButHero, &AllLanguages::menuHero},
        {&textButShop, &AllLanguages::menuShop},
        {&textButOnline, &AllLanguages::menuOnline},
        {&textButApply, &AllLanguages::menuApply},
        {&textButCancel, &AllLanguages::menuCancel},
        {&textFindOpponents, &AllLanguages::menuFindOpponents},
        {&textTitleBonusFirst, &AllLanguages::playBonusTitle},
        {&textContentBonusFirst, &AllLanguages::playBonusContent},
        {&textButtonBonusFirst, &AllLanguages::playBonusButton},
        {&textNoteGetFree, &AllLanguages::menuGetFree},
    };
    for (const auto& [label, list] : labels) {
        SetLabel(label->get(), InLanguage(*list));
        const bool bodyText = label == &textContentBonusFirst || label == &textNoteGetFree;
        if (Text* text = label->get())
            text->font = bodyText ? AllLanguages::FontB(Modules.indexLanguage)
                                  : AllLanguages::FontA(Modules.indexLanguage);
    }
    for (const Ref<Text>* label : {&textNeedKeys}) // these carry numbers, in font A only
        if (Text* text = label->get()) text->font = AllLanguages::FontA(Modules.indexLanguage);
    // The run's next-target panel counts the points still to go, and says so beside them.
    if (GameObject* panel = panelHighScoreNow.get())
        if (GameObject* toGo = panel->Find("TextToGo"))
            if (Text* text = toGo->GetComponent<Text>()) {
                SetLabel(text, InLanguage(AllLanguages::playToGo));
                text->font = AllLanguages::FontA(Modules.indexLanguage);
            }
}

} // namespace zarnivo
