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
    if (!player) player = first;
    if (!player) return; // no players in the scene: nothing to hear
    const float now = static_cast<float>(player->time().time);

    if (typeCoin) {
        if (now - oldTimePlayCoin < 0.1f) return;
        if (oldTime == 0.0f || now - oldTime >= 0.5f)
            pitchCoin = minPitchCoin;
        else
            pitchCoin = std::min(pitchCoin + numChangePith, maxPitchCoin);
        oldTime = now;
    }
    player->clip = audio;
    player->pitch = typeCoin ? pitchCoin : 1.0f;
    if (typeCoin) oldTimePlayCoin = now;
    player->Play();
    Trace::Emit("sound", {{"clip", audio}, {"pitch", static_cast<double>(player->pitch)}});
}

} // namespace zarnivo
