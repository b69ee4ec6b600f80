#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <vector>

namespace zarnivo {

// The settings dialog's second page: the music and sound volumes, the window's frame rate
// and the controls of the keyboard and the game controller. Each change applies at once
// and is saved; the back key closes this page only, back to the settings dialog.
class MessageSettingMore final : public Component {
    ZARNIVO_COMPONENT(MessageSettingMore)
public:
    Ref<Slider> sliderMusic, sliderSounds;
    Ref<Text> valueFrameRate;
    Ref<Text> textTitle, textMusicVolume, textSoundVolume, textFrameRate, textControls;
    // The controls list: one caption per row, in the order of the rows' texts.
    std::vector<Ref<Text>> textControlRows;

    static void describe(Fields<MessageSettingMore>& f);

    void StartShowMessage();
    void SliderMusicVolume();
    void SliderSoundVolume();
    // Steps of a tenth for the keyboard and the controller, whose focus visits buttons only.
    void ButtonMusicDown();
    void ButtonMusicUp();
    void ButtonSoundsDown();
    void ButtonSoundsUp();
    // The next frame rate: the display's own, 30, 60, 120, no limit, and round again.
    void ButtonFrameRate();
    void ButtonCloseMessage();

    // Gives the window loop the pace of a frame-rate setting (unknown values pace at 60).
    static void ApplyFrameRate(int frameRate);
    static int NextFrameRate(int frameRate);
    // Moves a slider to the next tenth up or down (25 % goes to 30 % or 20 %; its handler
    // applies and saves), then clicks: after a step of the sounds the click is heard at
    // their new loudness.
    static void StepSlider(Slider* slider, bool up);

protected:
    void Update() override;

private:
    void ShowFrameRate();

    std::int64_t openedFrame_ = -1;
};

} // namespace zarnivo
