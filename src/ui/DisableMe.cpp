/*
 * Switches its own object off when the routine is called.
 */
#include "ui/DisableMe.h"

#include "engine/GameObject.h"

namespace zarnivo {

void DisableMe::DisableObjects() {
    gameObject().SetActive(false);
}

} // namespace zarnivo
