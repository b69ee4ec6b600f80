#include "ui/PageMainGame.h"

#include <utility>

namespace zarnivo {

// Each label of the screen with its text list. Labels keep the font the scene data gives
// them: the game has no per-language font lists yet.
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
    for (const auto& [label, list] : labels) SetLabel(label->get(), InLanguage(*list));
}

} // namespace zarnivo
