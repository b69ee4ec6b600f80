/*
 * Shows and changes the music and sound volumes and the frame rate, and lists the controls. Slider
 * moves are stored in Modules as whole percents, and each setting is saved by itself. The step
 * buttons do not write the volumes: they move a slider, and the slider's own routine stores the
 * value. A frame rate press walks kFrameRates, then applies, shows and saves the result. The back
 * key closes the page, except in the frame StartShowMessage noted.
 */
#include "ui/MessageSettingMore.h"

#include "core/CurrentLanguage.h"
#include "core/Modules.h"
#include "core/SaveKeys.h"
#include "engine/Application.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "text/AllLanguages.h"
#include "ui/MessageSetting.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zarnivo {
namespace {

// The frame rates in the order a press walks through them.
constexpr std::array<int, 5> kFrameRates = {0, 30, 60, 120, -1};

// Row i of textControlRows gets caption i, so this order must match the order of the labels in the
// dialog.
const std::array<const TextList*, 10> kControlRows = {
    &AllLanguages::menuCtrlMouse, &AllLanguages::menuCtrlLane,  &AllLanguages::menuCtrlJump,
    &AllLanguages::menuCtrlRoll,  &AllLanguages::menuCtrlBoard, &AllLanguages::menuCtrlBack,
    &AllLanguages::menuCtrlFocus, &AllLanguages::menuCtrlPress, &AllLanguages::menuCtrlFullscreen,
    &AllLanguages::menuCtrlOverlay};

// Clamped before scaling, so the result stays within 0 to 100; 0.456 gives 45.6 and rounds to 46.
// The slider must not be null.
int Percent(const Slider* slider) {
    return static_cast<int>(std::lround(std::clamp(slider->value(), 0.0f, 1.0f) * 100.0f));
}

} // namespace

void MessageSettingMore::describe(Fields<MessageSettingMore>& f) {
    f.field("sliderMusic", &MessageSettingMore::sliderMusic);
    f.field("sliderSounds", &MessageSettingMore::sliderSounds);
    f.field("valueFrameRate", &MessageSettingMore::valueFrameRate);
    f.field("textTitle", &MessageSettingMore::textTitle);
    f.field("textMusicVolume", &MessageSettingMore::textMusicVolume);
    f.field("textSoundVolume", &MessageSettingMore::textSoundVolume);
    f.field("textFrameRate", &MessageSettingMore::textFrameRate);
    f.field("textControls", &MessageSettingMore::textControls);
    f.field("textControlRows", &MessageSettingMore::textControlRows);
    f.routine("StartShowMessage", &MessageSettingMore::StartShowMessage);
    f.routine("SliderMusicVolume", &MessageSettingMore::SliderMusicVolume);
    f.routine("SliderSoundVolume", &MessageSettingMore::SliderSoundVolume);
    f.routine("ButtonMusicDown", &MessageSettingMore::ButtonMusicDown);
    f.routine("ButtonMusicUp", &MessageSettingMore::ButtonMusicUp);
    f.routine("ButtonSoundsDown", &MessageSettingMore::ButtonSoundsDown);
    f.routine("ButtonSoundsUp", &MessageSettingMore::ButtonSoundsUp);
    f.routine("ButtonFrameRate", &MessageSettingMore::ButtonFrameRate);
    f.routine("ButtonCloseMessage", &MessageSettingMore::ButtonCloseMessage);
}

// 0 turns vertical sync on and leaves the target at -1; 120 turns sync off and sets 120; -1 turns
// sync off with no target. A value outside kFrameRates, such as 45, is paced at 60, while the
// stored setting is left as it is.
void MessageSettingMore::ApplyFrameRate(int frameRate) {
    if (std::ranges::find(kFrameRates, frameRate) == kFrameRates.end()) frameRate = 60;
    Application::vSyncCount = frameRate == 0 ? 1 : 0;
    Application::targetFrameRate = frameRate > 0 ? frameRate : -1;
}

int MessageSettingMore::NextFrameRate(int frameRate) {
    const auto* at = std::ranges::find(kFrameRates, frameRate);
    if (at == kFrameRates.end()) return 120; // an unknown value paced at 60: the next is 120
    // Stepping past the last entry, -1, wraps to the first, 0.
    return ++at == kFrameRates.end() ? kFrameRates.front() : *at;
}

void MessageSettingMore::StartShowMessage() {
    if (Scene* s = scene()) openedFrame_ = s->time().frameCount + (s->inFrame() ? 0 : 1);
    const int lang = Modules.indexLanguage;
    const std::pair<const Ref<Text>*, const TextList*> captions[] = {
        {&textTitle, &AllLanguages::menuMoreSettings},   {&textMusicVolume, &AllLanguages::menuMusicVolume},
        {&textSoundVolume, &AllLanguages::menuSoundVolume}, {&textFrameRate, &AllLanguages::menuFrameRate},
        {&textControls, &AllLanguages::menuControls},
    };
    for (const auto& [label, list] : captions) MessageSetting::SetLabel(label->get(), InLanguage(*list), lang);
    // Stops at the shorter of the two, so a dialog with fewer labels than captions is filled as
    // far as it goes.
    for (std::size_t i = 0; i < textControlRows.size() && i < kControlRows.size(); ++i)
        MessageSetting::SetLabel(textControlRows[i].get(), InLanguage(*kControlRows[i]), lang);
    ShowFrameRate();
    // A stored value out of range is shown at the nearest end, 130 as 1.0. Setting it without
    // notifying keeps the opening from counting as a move of the slider.
    if (Slider* music = sliderMusic.get())
        music->SetValueWithoutNotify(static_cast<float>(std::clamp(Modules.musicVolume, 0, 100)) / 100.0f);
    if (Slider* sounds = sliderSounds.get())
        sounds->SetValueWithoutNotify(static_cast<float>(std::clamp(Modules.soundVolume, 0, 100)) / 100.0f);
}

void MessageSettingMore::ShowFrameRate() {
    const int rate = Modules.frameRate;
    // A positive rate outside kFrameRates shows as 60, the pace ApplyFrameRate gives it.
    std::string text = rate == 0    ? InLanguage(AllLanguages::menuVsync)
                       : rate < 0   ? InLanguage(AllLanguages::menuNoLimit)
                       : std::ranges::find(kFrameRates, rate) != kFrameRates.end() ? std::to_string(rate)
                                                                                   : "60";
    MessageSetting::SetLabel(valueFrameRate.get(), text, Modules.indexLanguage);
}

void MessageSettingMore::Update() {
    if (Input::GetBackKeyDown() && time().frameCount != openedFrame_) ButtonCloseMessage();
}

// The music already playing follows the slider as it moves; no click sound while dragging.
void MessageSettingMore::SliderMusicVolume() {
    const Slider* slider = sliderMusic.get();
    if (!slider) return;
    Modules.musicVolume = Percent(slider);
    // The on or off switch is a factor here: with volumeBackground at 0 the product is 0, so
    // dragging the slider does not bring switched-off music back.
    if (GameObject* screen = Modules.containMainGame.get())
        if (auto* music = screen->GetComponent<AudioSource>())
            music->SetVolume(static_cast<float>(Modules.volumeBackground) * Modules.MusicGain());
    SaveValue(Modules, "SaveMusicVolume");
}

void MessageSettingMore::SliderSoundVolume() {
    const Slider* slider = sliderSounds.get();
    if (!slider) return;
    // Only stored and saved; no playing source is changed here.
    Modules.soundVolume = Percent(slider);
    SaveValue(Modules, "SaveSoundVolume");
}

void MessageSettingMore::StepSlider(Slider* slider, bool up) {
    if (!slider) return;
    // Steps land on whole tenths: from 0.35, up gives floor(3.501) + 1 = 4, so 0.4, and down gives
    // ceil(3.499) - 1 = 3, so 0.3. The 1e-3 absorbs float error: a 0.3 that comes out as 2.9999998
    // tenths would otherwise step up to 3, where it already is.
    const float tenths = slider->value() * 10.0f;
    slider->SetValue((up ? std::floor(tenths + 1e-3f) + 1.0f : std::ceil(tenths - 1e-3f) - 1.0f) / 10.0f);
    Modules.PlayAudioClipFree(Modules.audioButton);
}

void MessageSettingMore::ButtonMusicDown() {
    StepSlider(sliderMusic.get(), false);
}
void MessageSettingMore::ButtonMusicUp() {
    StepSlider(sliderMusic.get(), true);
}
void MessageSettingMore::ButtonSoundsDown() {
    StepSlider(sliderSounds.get(), false);
}
void MessageSettingMore::ButtonSoundsUp() {
    StepSlider(sliderSounds.get(), true);
}

void MessageSettingMore::ButtonFrameRate() {
    // Stored first, because ShowFrameRate reads the rate from Modules.
    Modules.frameRate = NextFrameRate(Modules.frameRate);
    ApplyFrameRate(Modules.frameRate);
    ShowFrameRate();
    SaveValue(Modules, "SaveFrameRate");
    Modules.PlayAudioClipFree(Modules.audioButton);
}

void MessageSettingMore::ButtonCloseMessage() {
    Modules.PlayAudioClipFree(Modules.audioButton);
    if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetTrigger("TriClose");
}

} // namespace zarnivo
