#include "ui/PlayAudioOnEnable.h"

#include "core/Modules.h"

namespace zarnivo {

void PlayAudioOnEnable::OnEnable() {
    Modules.PlayAudioClipFree(Modules.audioBonusText);
}

} // namespace zarnivo
