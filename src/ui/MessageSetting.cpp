/*
 * Shows the player's settings and changes them. Modules holds the values and the labels are only a
 * view of them, so a toggle changes Modules first, then calls ShowValues to redraw and
 * SaveSettingValue to store. StartShowMessage has to run at every opening, because it refreshes
 * the captions and notes the frame that Update checks the back key against. The language list and
 * the second page are separate objects, which this dialog switches on, animates and asks to fill
 * themselves.
 */
#include "ui/MessageSetting.h"

#include "core/CurrentLanguage.h"
#include "core/Modules.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/input/Input.h"
#include "platform/Platform.h"
#include "ui/MessageListLanguage.h"
#include "ui/MessageSettingMore.h"
#include "ui/PageMainGame.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace zarnivo {
namespace {

// Only 1 counts as on, so any other stored number reads as off. Toggled splits the values the same
// way: a press on a label reading off gives 1.
const TextList& OnOff(int value) {
    return value == 1 ? AllLanguages::menuOn : AllLanguages::menuOff;
}

// The numbers do not run in order of strength: 0 is high, 1 medium and 2 low. An unknown value
// reads as high.
const TextList& EffectLevel(int value) {
    if (value == 1) return AllLanguages::menuMedium;
    if (value == 2) return AllLanguages::menuLow;
    return AllLanguages::menuHigh;
}

const TextList& Competitor(int value) {
    return value == 1 ? AllLanguages::menuCountry : AllLanguages::menuFriend;
}

int Toggled(int value) {
    return value == 1 ? 0 : 1;
}

// High, Low, Medium, High: each press lowers the effects a step, from the lowest back to full.
int NextEffectLevel(int value) {
    // In stored numbers the walk is 0, 2, 1, 0. An unknown value goes to 0, the level EffectLevel
    // already shows for it.
    if (value == 0) return 2;
    if (value == 2) return 1;
    return 0;
}

} // namespace

// Ties text names to members, so that a routine can be run by its string, as RoutineTarget::Call
// does for other dialogs. The compiler does not compare such strings with the method names, so a
// rename has to be carried to both sides by hand.
void MessageSetting::describe(Fields<MessageSetting>& f) {
    f.field("valueLanguage", &MessageSetting::valueLanguage);
    f.field("valueVolumeBG", &MessageSetting::valueVolumeBG);
    f.field("valueVolumeAT", &MessageSetting::valueVolumeAT);
    f.field("valueReducedEffect", &MessageSetting::valueReducedEffect);
    f.field("valueSkyEffect", &MessageSetting::valueSkyEffect);
    f.field("valueCountryEnemy", &MessageSetting::valueCountryEnemy);
    f.field("valueCurvedWorld", &MessageSetting::valueCurvedWorld);
    f.field("iconFlag", &MessageSetting::iconFlag);
    f.field("sliderSensitivity", &MessageSetting::sliderSensitivity);
    f.field("listLanguages", &MessageSetting::listLanguages);
    f.field("curvedWorld", &MessageSetting::curvedWorld);
    f.field("textTitle", &MessageSetting::textTitle);
    f.field("textLanguage", &MessageSetting::textLanguage);
    f.field("textBGMusic", &MessageSetting::textBGMusic);
    f.field("textAGMusic", &MessageSetting::textAGMusic);
    f.field("textLevelEffect", &MessageSetting::textLevelEffect);
    f.field("textSkyEffect", &MessageSetting::textSkyEffect);
    f.field("textSensitivity", &MessageSetting::textSensitivity);
    f.field("textCompetitor", &MessageSetting::textCompetitor);
    f.field("textCurvedWorld", &MessageSetting::textCurvedWorld);
    f.field("textButtonPrivacyPolicy", &MessageSetting::textButtonPrivacyPolicy);
    f.field("textButtonQuitGame", &MessageSetting::textButtonQuitGame);
    f.field("moreSettings", &MessageSetting::moreSettings);
    f.field("textButtonMore", &MessageSetting::textButtonMore);
    f.routine("StartShowMessage", &MessageSetting::StartShowMessage);
    f.routine("ButtonLanguageClick", &MessageSetting::ButtonLanguageClick);
    f.routine("ButtonVolumeBGClick", &MessageSetting::ButtonVolumeBGClick);
    f.routine("ButtonVolumeATClick", &MessageSetting::ButtonVolumeATClick);
    f.routine("ButtonReducedEffects", &MessageSetting::ButtonReducedEffects);
    f.routine("SliderSensitivity", &MessageSetting::SliderSensitivity);
    f.routine("ButtonSensitivityDown", &MessageSetting::ButtonSensitivityDown);
    f.routine("ButtonSensitivityUp", &MessageSetting::ButtonSensitivityUp);
    f.routine("ButtonCountryEnemy", &MessageSetting::ButtonCountryEnemy);
    f.routine("ButtonCurvedWorld", &MessageSetting::ButtonCurvedWorld);
    f.routine("ButtonCloseMessage", &MessageSetting::ButtonCloseMessage);
    f.routine("ButtonPrivacyPolicy", &MessageSetting::ButtonPrivacyPolicy);
    f.routine("ButtonQuitGame", &MessageSetting::ButtonQuitGame);
    f.routine("ButtonMoreClick", &MessageSetting::ButtonMoreClick);
}

// A null label is skipped, so callers can pass label.get() unchecked. An empty font name leaves
// the label's present font in place.
void MessageSetting::SetLabel(Text* label, const std::string& value, int language) {
    if (!label) return;
    label->text = value;
    if (const std::string& font = AllLanguages::FontA(language); !font.empty()) label->font = font;
}

std::string MessageSetting::FlagOf(int language) {
    const std::vector<std::string>& flags = AllLanguages::listIconLang;
    // The index is checked as a signed int before the cast, since a negative one would turn into a
    // huge size_t.
    if (language < 0 || language >= static_cast<int>(flags.size())) return {};
    return flags[static_cast<std::size_t>(language)];
}

void MessageSetting::StartShowMessage() {
    // A tap handled between frames, say after frame 100, opens the dialog for frame 101; one
    // handled inside a frame keeps that frame's number. Update ignores the back key in the noted
    // frame.
    if (Scene* s = scene()) openedFrame_ = s->time().frameCount + (s->inFrame() ? 0 : 1);
    const int lang = Modules.indexLanguage;
    // A language without a flag keeps the picture already shown.
    if (Image* flag = iconFlag.get())
        if (std::string sprite = FlagOf(lang); !sprite.empty()) flag->sprite = std::move(sprite);
    // The table holds pointers, so neither the Refs nor the text lists are copied; one more
    // caption needs just one more row.
    const std::pair<const Ref<Text>*, const TextList*> captions[] = {
        {&textTitle, &AllLanguages::menuSetting},
        {&textLanguage, &AllLanguages::menuLanguage},
        {&textBGMusic, &AllLanguages::menuBGMusic},
        {&textAGMusic, &AllLanguages::menuActionSound},
        {&textLevelEffect, &AllLanguages::menuLevelEffect},
        {&textSkyEffect, &AllLanguages::menuSkyEffect},
        {&textSensitivity, &AllLanguages::menuSensitivity},
        {&textCompetitor, &AllLanguages::menuCompititor},
        {&textCurvedWorld, &AllLanguages::menuCurvedWorld},
        {&textButtonPrivacyPolicy, &AllLanguages::menuPrivacyPolicy},
        {&textButtonQuitGame, &AllLanguages::menuQuitGame},
        {&textButtonMore, &AllLanguages::menuMoreSettings},
    };
    for (const auto& [label, list] : captions) SetLabel(label->get(), InLanguage(*list), lang);
    ShowValues();
    // The saved percent becomes a fraction, 45 giving 0.45. It is set without notifying, so that
    // merely opening the dialog does not pass for a move of the slider.
    if (Slider* slider = sliderSensitivity.get())
        slider->SetValueWithoutNotify(static_cast<float>(Modules.valueSensitivity) / 100.0f);
}

// Redraws all the values from Modules, not just the changed one; hence a handler must store its
// new value before calling this.
void MessageSetting::ShowValues() {
    const int lang = Modules.indexLanguage;
    SetLabel(valueLanguage.get(), AllLanguages::Text(AllLanguages::listLangShort, lang), lang);
    SetLabel(valueVolumeBG.get(), InLanguage(OnOff(Modules.volumeBackground)), lang);
    SetLabel(valueVolumeAT.get(), InLanguage(OnOff(Modules.volumeAction)), lang);
    SetLabel(valueReducedEffect.get(), InLanguage(EffectLevel(Modules.reducedEffect)), lang);
    SetLabel(valueSkyEffect.get(), InLanguage(OnOff(Modules.skyEffect)), lang);
    SetLabel(valueCountryEnemy.get(), InLanguage(Competitor(Modules.countryEnemy)), lang);
    SetLabel(valueCurvedWorld.get(), InLanguage(OnOff(Modules.curvedWorld)), lang);
}

// A list set on this dialog wins over the main screen's. The result is null when neither exists,
// so the caller must check it.
GameObject* MessageSetting::LanguageList() const {
    if (GameObject* list = listLanguages.get()) return list;
    PageMainGame* page = PageMainGame::Current();
    return page ? page->listLanguageBox.get() : nullptr;
}

void MessageSetting::Update() {
    // Over the second page the back key closes that page alone.
    if (moreSettings && moreSettings->activeInHierarchy()) return;
    if (Input::GetBackKeyDown() && time().frameCount != openedFrame_) ButtonCloseMessage();
}

void MessageSetting::ButtonMoreClick() {
    Modules.PlayAudioClipFree(Modules.audioButton);
    GameObject* more = moreSettings.get();
    if (!more) return;
    more->SetActive(true);
    if (auto* animator = more->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
    // Fills the page and notes its opening frame; without this call the page's back-key check
    // would compare with the frame of an earlier opening.
    if (auto* page = more->GetComponent<MessageSettingMore>()) page->StartShowMessage();
}

void MessageSetting::ButtonLanguageClick() {
    Modules.PlayAudioClipFree(Modules.audioButton);
    GameObject* list = LanguageList();
    if (!list) return;
    list->SetActive(true);
    if (auto* animator = list->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
    if (auto* box = list->GetComponent<MessageListLanguage>()) box->StartShowMessage();
}

// The toggles save first and sound after, so switching the game sounds off is silent
// and switching them on is heard.
void MessageSetting::ButtonVolumeBGClick() {
    Modules.volumeBackground = Toggled(Modules.volumeBackground);
    ShowValues();
    Modules.SaveSettingValue();
    // The music starts over at the new volume, so switching it off silences it at once.
    Modules.PlayAudioClipLoop(Modules.audioBackgrond, Modules.containMainGame.get());
    Modules.PlayAudioClipFree(Modules.audioButton);
}

void MessageSetting::ButtonVolumeATClick() {
    Modules.volumeAction = Toggled(Modules.volumeAction);
    ShowValues();
    Modules.SaveSettingValue();
    Modules.PlayAudioClipFree(Modules.audioButton);
}

void MessageSetting::ButtonReducedEffects() {
    Modules.reducedEffect = NextEffectLevel(Modules.reducedEffect);
    // RenderSettings has an effectsLevel of its own, set here beside the stored value so that the
    // two agree.
    RenderSettings::Current().effectsLevel = Modules.reducedEffect;
    ShowValues();
    Modules.SaveSettingValue();
    Modules.PlayAudioClipFree(Modules.audioButton);
}

// The opponent list follows the new choice the next time it is loaded.
void MessageSetting::ButtonCountryEnemy() {
    Modules.countryEnemy = Toggled(Modules.countryEnemy);
    ShowValues();
    Modules.SaveSettingValue();
    Modules.PlayAudioClipFree(Modules.audioButton);
}

void MessageSetting::ButtonCurvedWorld() {
    Modules.curvedWorld = Toggled(Modules.curvedWorld);
    // One choice goes to three places: the stored number, the object shown while the world is
    // curved, and the renderer's flag. All three must change together.
    const bool curved = Modules.curvedWorld == 1;
    if (GameObject* world = curvedWorld.get()) world->SetActive(curved);
    RenderSettings::Current().curvedWorld = curved;
    ShowValues();
    Modules.SaveSettingValue();
    Modules.PlayAudioClipFree(Modules.audioButton);
}

void MessageSetting::SliderSensitivity() {
    const Slider* slider = sliderSensitivity.get();
    if (!slider) return;
    // Rounded, not cut: 0.296 becomes 29.6 and so 30, where a bare cast would give 29.
    // StartShowMessage turns the percent back into a fraction.
    Modules.valueSensitivity = static_cast<int>(std::lround(slider->value() * 100.0f));
    Modules.UpdateValueSensitivity();
    Modules.SaveSettingValue();
}

// Only moves the slider; the sensitivity itself is written in SliderSensitivity. StepSlider
// accepts a null slider and plays the click.
void MessageSetting::ButtonSensitivityDown() {
    MessageSettingMore::StepSlider(sliderSensitivity.get(), false);
}

void MessageSetting::ButtonSensitivityUp() {
    MessageSettingMore::StepSlider(sliderSensitivity.get(), true);
}

void MessageSetting::ButtonCloseMessage() {
    Modules.PlayAudioClipFree(Modules.audioButton);
    // Starts the closing animation and no more; this method does not switch the object off.
    if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetTrigger("TriClose");
}

void MessageSetting::ButtonPrivacyPolicy() {
    Modules.PlayAudioClipFree(Modules.audioButton);
    Platform& platform = Platform::Current();
    // Without a device the press sounds but opens nothing.
    if (platform.device) platform.device->OpenURL(platform.settings.privacyPolicyUrl);
}

void MessageSetting::ButtonQuitGame() {
    Modules.PlayAudioClipFree(Modules.audioButton);
    if (Device* device = Platform::Current().device) device->Quit();
}

} // namespace zarnivo
