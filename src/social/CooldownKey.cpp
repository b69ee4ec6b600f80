/*
 * Ties the shared cooldown dialog to the key counter, its save call and its two texts.
 */
#include "social/CooldownKey.h"

namespace zarnivo {

CooldownKey::CooldownKey()
    : CooldownDialog({"GetKey", "Key", &AllLanguages::menuGetKeys, &AllLanguages::menuNoteKeys,
                      &ModulesState::totalKey, &ModulesState::SaveKey}) {}

} // namespace zarnivo
