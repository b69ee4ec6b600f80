/*
 * Copies the sounds, pictures and models set on one component into global state: the language
 * pictures and fonts go to AllLanguages, the rest to Modules. describe binds names to the members
 * and to the copy step, and Start runs that step. The step also fills in the waiting label from
 * the language index in Modules, so the index has to be set by then for the label to match the
 * player's language. It ends by setting the frame pacing for the whole application.
 */
#include "core/ListResourcesGame.h"

#include "core/CurrentLanguage.h"
#include "core/Modules.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "text/AllLanguages.h"

namespace zarnivo {

// Ties each name to its member. The compiler checks the member but not the text, so a renamed
// member needs its string considered separately: data that uses the old name depends on it. The
// spellings, odd ones included, are part of that contract.
void ListResourcesGame::describe(Fields<ListResourcesGame>& f) {
    f.field("listIconLang", &ListResourcesGame::listIconLang);
    f.field("listFontLangA", &ListResourcesGame::listFontLangA);
    f.field("listFontLangB", &ListResourcesGame::listFontLangB);
    f.field("listIconMissions", &ListResourcesGame::listIconMissions);
    f.field("listModelMissions", &ListResourcesGame::listModelMissions);
    f.field("listValueChallenge", &ListResourcesGame::listValueChallenge);
    f.field("listModelChallenge", &ListResourcesGame::listModelChallenge);
    f.field("listIconBonus", &ListResourcesGame::listIconBonus);
    f.field("audioSource", &ListResourcesGame::audioSource);
    f.field("textWaitAMoment", &ListResourcesGame::textWaitAMoment);
    f.field("audioBackgrond", &ListResourcesGame::audioBackgrond);
    f.field("audioRoadBonus", &ListResourcesGame::audioRoadBonus);
    f.field("audioButton", &ListResourcesGame::audioButton);
    f.field("audioTapPlay", &ListResourcesGame::audioTapPlay);
    f.field("audioOpenBox", &ListResourcesGame::audioOpenBox);
    f.field("audioSwipeMove", &ListResourcesGame::audioSwipeMove);
    f.field("audioSwipeUp", &ListResourcesGame::audioSwipeUp);
    f.field("audioSwipeDown", &ListResourcesGame::audioSwipeDown);
    f.field("audioUpSkis", &ListResourcesGame::audioUpSkis);
    f.field("audioCollider", &ListResourcesGame::audioCollider);
    f.field("audioColliderDie", &ListResourcesGame::audioColliderDie);
    f.field("audioSurprise", &ListResourcesGame::audioSurprise);
    f.field("audioShowMessage", &ListResourcesGame::audioShowMessage);
    f.field("audioRocket", &ListResourcesGame::audioRocket);
    f.field("audioCable", &ListResourcesGame::audioCable);
    f.field("audioTrapoline", &ListResourcesGame::audioTrapoline);
    f.field("audioBrokenGlass", &ListResourcesGame::audioBrokenGlass);
    f.field("audioParReborn", &ListResourcesGame::audioParReborn);
    f.field("audioParColSkis", &ListResourcesGame::audioParColSkis);
    f.field("audioBonusText", &ListResourcesGame::audioBonusText);
    f.field("audioEatBonusBox", &ListResourcesGame::audioEatBonusBox);
    f.field("audioPoStart", &ListResourcesGame::audioPoStart);
    f.field("audioPoNear", &ListResourcesGame::audioPoNear);
    f.field("audioPoFar", &ListResourcesGame::audioPoFar);
    // Makes the copy step available by name as well, beside the direct call in Start.
    f.routine("CopyToModules", &ListResourcesGame::CopyToModules);
}

void ListResourcesGame::Start() {
    CopyToModules();
}

std::string ListResourcesGame::FontB(int indexLanguage) const {
    // The negative test has to come before the cast below, which would turn -1 into a huge index.
    // An index equal to the size is out of range too, so three fonts accept 0 to 2.
    if (indexLanguage < 0 || indexLanguage >= static_cast<int>(listFontLangB.size())) return {};
    return listFontLangB[static_cast<std::size_t>(indexLanguage)];
}

void ListResourcesGame::CopyToModules() {
    // An empty list leaves the shared table as it was, so a component without these entries does
    // not wipe the languages' pictures or fonts.
    if (!listIconLang.empty()) AllLanguages::listIconLang = listIconLang;
    if (!listFontLangA.empty()) AllLanguages::listFontLangA = listFontLangA;
    if (!listFontLangB.empty()) AllLanguages::listFontLangB = listFontLangB;
    // Cleared before filling, so running the step again replaces the entries instead of doubling
    // them.
    Modules.listMissions.clear();
    // Pictures and models are paired by position and the shorter list sets the count: five
    // pictures with four models give four missions, and the fifth picture is dropped.
    for (std::size_t i = 0; i < listIconMissions.size() && i < listModelMissions.size(); ++i)
        Modules.listMissions.push_back({listIconMissions[i], listModelMissions[i]});
    Modules.listChallenge.clear();
    // Letters and their models are paired under the same rule, so the two lists must keep the same
    // order.
    for (std::size_t i = 0; i < listValueChallenge.size() && i < listModelChallenge.size(); ++i)
        Modules.listChallenge.push_back({listValueChallenge[i], listModelChallenge[i]});
    // From here on values are assigned without an emptiness test, unlike the language tables
    // above: an empty list or clip name replaces what Modules held.
    Modules.listIconBonus = listIconBonus;
    Modules.audioSource = audioSource;
    Modules.audioBackgrond = audioBackgrond;
    Modules.audioRoadBonus = audioRoadBonus;
    Modules.audioButton = audioButton;
    Modules.audioTapPlay = audioTapPlay;
    Modules.audioOpenBox = audioOpenBox;
    Modules.audioSwipeMove = audioSwipeMove;
    Modules.audioSwipeUp = audioSwipeUp;
    Modules.audioSwipeDown = audioSwipeDown;
    Modules.audioUpSkis = audioUpSkis;
    Modules.audioCollider = audioCollider;
    Modules.audioColliderDie = audioColliderDie;
    Modules.audioSurprise = audioSurprise;
    Modules.audioShowMessage = audioShowMessage;
    Modules.audioRocket = audioRocket;
    Modules.audioCable = audioCable;
    Modules.audioTrapoline = audioTrapoline;
    Modules.audioBrokenGlass = audioBrokenGlass;
    Modules.audioParReborn = audioParReborn;
    Modules.audioParColSkis = audioParColSkis;
    Modules.audioBonusText = audioBonusText;
    Modules.audioEatBonusBox = audioEatBonusBox;
    Modules.audioPoStart = audioPoStart;
    Modules.audioPoNear = audioPoNear;
    Modules.audioPoFar = audioPoFar;
    // The label is optional; without one, the rest of the step still runs.
    if (Text* label = textWaitAMoment.get()) {
        label->text = InLanguage(AllLanguages::menuWaitMoment);
        // Uses this component's own font list, not the shared table. A language without an entry,
        // or with an empty one, keeps the label's present font.
        if (std::string font = FontB(Modules.indexLanguage); !font.empty()) label->font = std::move(font);
    }
    Application::targetFrameRate = 60;
    Application::vSyncCount = 0;
}

} // namespace zarnivo
