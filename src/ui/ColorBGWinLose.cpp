/*
 * Chooses win or loss colours by one flag; an image that is not linked is skipped.
 */
#include "ui/ColorBGWinLose.h"

namespace zarnivo {

void ColorBGWinLose::SetColor(bool winStatus) {
    if (Image* background = matBackground.get())
        background->color = winStatus ? winBackground : loseBackground;
    if (Image* glow = matGlow.get()) glow->color = winStatus ? winGlow : loseGlow;
}

} // namespace zarnivo
