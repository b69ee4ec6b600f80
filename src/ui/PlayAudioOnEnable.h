#pragma once

#include "engine/Component.h"

#include <string>

namespace zarnivo {

// Plays a sound each time its object is shown: `sound` names the clip, empty for the
// bonus-text sound. The coin clip ("EatCoin") plays as a coin sound, climbing in pitch over
// a quick run of coins.
class PlayAudioOnEnable final : public Component {
    ZARNIVO_COMPONENT(PlayAudioOnEnable)
public:
    std::string sound;

    static void describe(Fields<PlayAudioOnEnable>& f) { f.field("sound", &PlayAudioOnEnable::sound); }

protected:
    void OnEnable() override;
};

} // namespace zarnivo
