/*
 * Counts the hero as riding when the board bone has a child, and toggles the mesh only when its
 * state changes.
 */
#include "hero/CheckUseSkis.h"

#include "core/Modules.h"

namespace zarnivo {

void CheckUseSkis::FixedUpdate() {
    GameObject* mesh = meshShowSkis.get();
    if (!mesh) return;
    const GameObject* bone = boneControllSkis.get();
    const bool riding = bone && bone->childCount() > 0;
    const bool show = !riding && Modules.totalSkis > 0;
    if (mesh->activeSelf() != show) mesh->SetActive(show);
}

} // namespace zarnivo
