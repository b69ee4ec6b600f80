/*
 * Dresses the parent board in the look of the hoverboard in use. OnEnable takes the first record
 * whose id equals Modules.codeSkisUse, and ApplyLook swaps the board's parts for a tinted copy of
 * that record's prefab.
 */
#include "economy/ChangeMeshHoverboard.h"

#include "core/LoadedPrefabs.h"
#include "core/Modules.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/graphics/MeshRenderer.h"

namespace zarnivo {

void ChangeMeshHoverboard::OnEnable() {
    GameObject* board = gameObject().parent();
    if (!board) return;
    for (const SetupMeshHoverboard& look : listHoverboard) {
        if (look.id != Modules.codeSkisUse) continue;
        ApplyLook(*board, look);
        return;
    }
}

void ChangeMeshHoverboard::ApplyLook(GameObject& board, const SetupMeshHoverboard& look) {
    const PrefabLibrary* prefabs = LoadedPrefabs::Get();
    const GameObject* parts = prefabs ? prefabs->Find(look.mesh) : nullptr;
    // Checked before the old parts are destroyed, otherwise a missing prefab would leave the board
    // bare.
    if (!parts) return;
    for (GameObject* child : board.children())
        if (child->name == kMeshName && !child->destroyPending()) scene()->Destroy(child);
    GameObject* shown = scene()->Instantiate(*parts, &board);
    shown->name = kMeshName;
    std::vector<MeshRenderer*> renderers;
    shown->GetComponentsInChildren(renderers, true);
    // The tint multiplies each channel: a part at 0.8 with a finish of 0.5 ends at 0.4.
    for (MeshRenderer* renderer : renderers) renderer->color *= look.material;
}

} // namespace zarnivo
