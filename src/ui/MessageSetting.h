#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "text/AllLanguages.h"

#include <cstdint>
#include <string>

namespace zarnivo {

// The settings dialog: music, game sounds, the level of effects, the sky effect (shown
// only), the opponent list, the curved world, the swipe sensitivity, the language list,
// the privacy page and quitting. Every change applies at once and is saved with all the
// other settings; the back key closes the dialog while it is up.
class MessageSetting final : public Component {
    ZARNIVO_COMPONENT(MessageSetting)
public:
    Ref<Text> valueLanguage, valueVolumeBG, valueVolumeAT, valueReducedEffect, valueSkyEffect,
        valueCountryEnemy, valueCurvedWorld;
    Ref<Image> iconFlag;
    Ref<Slider> sliderSensitivity;
    // The language list dialog; the main screen's when left empty (it lives beside this
    // dialog under the main canvas).
    Ref<GameObject> listLanguages;
    // Shown while the world is drawn curved.
    Ref<GameObject> curvedWorld;
    Ref<Text> textTitle, textLanguage, textBGMusic, textAGMusic, textLevelEffect, textSkyEffect,
        textSensitivity, textCompetitor, textCurvedWorld, textButtonPrivacyPolicy, textButtonQuitGame;
    // The second page (volumes, frame rate, controls) and its button's caption.
    Ref<GameObject> moreSettings;
    Ref<Text> textButtonMore;

    static void describe(Fields<MessageSetting>& f);

    // Fills every caption and value in the current language and puts the slider at the
    // saved sensitivity.
    void StartShowMessage();
    void ButtonLanguageClick();
    void ButtonVolumeBGClick();
    void ButtonVolumeATClick();
    void ButtonReducedEffects();
    void SliderSensitivity();
    // Steps of a tenth beside the slider, for the keyboard and the controller.
    void ButtonSensitivityDown();
    void ButtonSensitivityUp();
    void ButtonCountryEnemy();
    void ButtonCurvedWorld();
    void ButtonCloseMessage();
    void ButtonPrivacyPolicy();
    void ButtonQuitGame();
    void ButtonMoreClick();

    // Sets a label's text and the font A of `language`.
    static void SetLabel(Text* label, const std::string& value, int language);
    // The flag picture of a language, or none.
    static std::string FlagOf(int language);

protected:
    void Update() override;

private:
    void ShowValues();
    GameObject* LanguageList() const;

    // The frame the dialog opened in: the back key that opened it must not also close it.
    std::int64_t openedFrame_ = -1;
};

} // namespace zarnivo
