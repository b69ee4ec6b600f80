/*
 * Passes this object's enabling and disabling on to the shared tile pool, if one is set in
 * Modules.
 */
#include "ui/CheckActiveMain.h"

#include "core/Modules.h"
#include "engine/GameObject.h"

namespace zarnivo {

void CheckActiveMain::OnEnable() {
    if (GameObject* pool = Modules.poolTerrains.get()) pool->SetActive(true);
}

void CheckActiveMain::OnDisable() {
    if (GameObject* pool = Modules.poolTerrains.get()) pool->SetActive(false);
}

} // namespace zarnivo
