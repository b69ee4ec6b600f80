/*
 * Ties the shared cooldown dialog to the skis counter, its save call and the hoverboard texts.
 */
#include "social/CooldownSkis.h"

namespace zarnivo {

CooldownSkis::CooldownSkis()
    : CooldownDialog({"GetSkis", "Skis", &AllLanguages::menuGetHoverboard, &AllLanguages::menuNoteHoverboard,
                      &ModulesState::totalSkis, &ModulesState::SaveSkis}) {}

} // namespace zarnivo
