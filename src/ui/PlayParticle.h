#pragma once

#include "engine/Component.h"

#include <string>

namespace zarnivo {

// An effect made of the particle systems of its children, with a sound.
class PlayParticle final : public Component {
    ZARNIVO_COMPONENT(PlayParticle)
public:
    std::string audioPlay;

    static void describe(Fields<PlayParticle>& f) {
        f.field("audioPlay", &PlayParticle::audioPlay);
        f.routine("Play", &PlayParticle::PlayEffect);
    }

    // Plays `audioPlay` (with the coin pitch ramp when `isCoins`) and starts every child's
    // particle system.
    void Play(bool isCoins = false);
    void PlayEffect() { Play(); }
    // Whether the first child's particle system is playing.
    bool IsPlay() const;
};

} // namespace zarnivo
