/*
 * Attaches one template copy at start; an unset reference adds nothing.
 */
#include "economy/AddChangeMesh.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace zarnivo {

void AddChangeMesh::Start() {
    if (objectCheck) scene()->Instantiate(*objectCheck, &gameObject());
}

} // namespace zarnivo
