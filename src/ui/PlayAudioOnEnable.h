#pragma once

#include "engine/Component.h"

namespace zarnivo {

// Plays the bonus-text sound each time its object is shown.
class PlayAudioOnEnable final : public Component {
    ZARNIVO_COMPONENT(PlayAudioOnEnable)

protected:
    void OnEnable() override;
};

} // namespace zarnivo
