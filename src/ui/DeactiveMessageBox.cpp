/*
 * Switches its dialog's object off, or plays the shared message sound, as separate calls.
 */
#include "ui/DeactiveMessageBox.h"

#include "core/Modules.h"
#include "engine/GameObject.h"

namespace zarnivo {

void DeactiveMessageBox::DeactiveBox() {
    gameObject().SetActive(false);
}

void DeactiveMessageBox::PlayAudioShow() {
    Modules.PlayAudioClipFree(Modules.audioShowMessage);
}

} // namespace zarnivo
