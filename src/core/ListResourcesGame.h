#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace zarnivo {

// The main scene's resource list: at start it hands the shared sound players and the
// sound clip names to the state record, shows the "wait a moment" label in the current
// language and sets the frame pacing (60 frames a second, no vertical sync).
class ListResourcesGame final : public Component {
    ZARNIVO_COMPONENT(ListResourcesGame)
public:
    // Per language, in the order of the text tables: flag picture, font A, font B.
    std::vector<std::string> listIconLang;
    std::vector<std::string> listFontLangA;
    std::vector<std::string> listFontLangB;
    // The goals' catalogues: per mission item its picture and its token model, per letter
    // the letter and its model, and the reward pictures by reward kind.
    std::vector<std::string> listIconMissions;
    std::vector<Ref<GameObject>> listModelMissions;
    std::vector<std::string> listValueChallenge;
    std::vector<Ref<GameObject>> listModelChallenge;
    std::vector<std::string> listIconBonus;
    std::vector<Ref<AudioSource>> audioSource;
    Ref<Text> textWaitAMoment;

    std::string audioBackgrond = "Background", audioRoadBonus = "RoadBonus", audioButton = "Button",
                audioTapPlay = "TapPlay", audioOpenBox = "OpenBox", audioSwipeMove = "SwipeMove",
                audioSwipeUp = "SwipeUp", audioSwipeDown = "SwipeDown", audioUpSkis = "UpSkis",
                audioCollider = "Collider", audioColliderDie = "ColliderDie", audioSurprise = "Surprise",
                audioShowMessage = "ShowMessage", audioRocket = "Rocket", audioCable = "Cable",
                audioTrapoline = "Trapoline", audioBrokenGlass = "BrokenGlass", audioParReborn = "ParReborn",
                audioParColSkis = "ParColSkis", audioBonusText = "BonusText",
                audioEatBonusBox = "EatBonusBox", audioPoStart = "PoStart", audioPoNear = "PoNear",
                audioPoFar = "PoFar";

    static void describe(Fields<ListResourcesGame>& f);

    // The copy into the record, as the start step does it.
    void CopyToModules();
    // Font B of a language, or none when the list has no entry for it.
    std::string FontB(int indexLanguage) const;

protected:
    void Start() override;
};

} // namespace zarnivo
