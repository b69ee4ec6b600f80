/*
 * Hides the box, passes control to the game-over handling and plays the button sound.
 */
#include "ui/MessageBonusFirst.h"

#include "core/Modules.h"
#include "engine/GameObject.h"

namespace zarnivo {

void MessageBonusFirst::ButtonCloseBox() {
    gameObject().SetActive(false);
    Modules.HandleGameOver();
    Modules.PlayAudioClipFree(Modules.audioButton);
}

} // namespace zarnivo
