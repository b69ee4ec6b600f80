/*
 * Picks the clip name anew at each enable, so a changed `sound` counts from the next showing.
 */
#include "ui/PlayAudioOnEnable.h"

#include "core/Modules.h"

namespace zarnivo {

void PlayAudioOnEnable::OnEnable() {
    const std::string& clip = sound.empty() ? Modules.audioBonusText : sound;
    Modules.PlayAudioClipFree(clip, clip == "EatCoin");
}

} // namespace zarnivo
