/*
 * Plays a sound on the first idle audio source and turns volume percentages into gains. Coin
 * sounds that follow each other quickly climb in pitch, using times and a pitch kept in the shared
 * state between calls.
 */
#include "core/Modules.h"
#include "core/Trace.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace zarnivo {

void ModulesState::PlayAudioClipFree(const std::string& audio, bool typeCoin) {
    if (audio.empty() || volumeAction < 1) return;
    AudioSource* first = nullptr;
    AudioSource* player = nullptr;
    for (const auto& ref : audioSource) {
        AudioSource* s = ref.get();
        if (!s) continue;
        if (!first) first = s;
        if (!s->isPlaying()) {
            player = s;
            break;
        }
    }
    // With every source busy, the first one is taken over.
    if (!player) player = first;
    if (!player) return; // no players in the scene: nothing to hear
    const float now = static_cast<float>(player->time().time);

    if (typeCoin) {
        // A coin sound dropped here leaves the pitch and both times untouched.
        if (now - oldTimePlayCoin < 0.1f) return;
        // Zero means no coin yet. For coins at 10.0, 10.3 and 10.9 s, the second rises one step
        // and the third, 0.6 s later, starts again at the minimum.
        if (oldTime == 0.0f || now - oldTime >= 0.5f)
            pitchCoin = minPitchCoin;
        else
            pitchCoin = std::min(pitchCoin + numChangePith, maxPitchCoin);
        oldTime = now;
    }
    player->clip = audio;
    player->volume = SoundGain();
    // Sources are reused, so other sounds must set the pitch back to 1.
    player->pitch = typeCoin ? pitchCoin : 1.0f;
    if (typeCoin) oldTimePlayCoin = now;
    player->Play();
    Trace::Emit("sound", {{"clip", audio}, {"pitch", static_cast<double>(player->pitch)}});
}

namespace {
// 60 gives 0.6; 130 is held at 1.
float Gain(int percent) {
    return static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
}
} // namespace

float ModulesState::MusicGain() const {
    return Gain(musicVolume);
}

float ModulesState::SoundGain() const {
    return Gain(soundVolume);
}

} // namespace zarnivo
