/*
 * Polls the linked image each physics step; either a picture or a non-empty sprite counts as
 * arrived.
 */
#include "ui/AutoDisableMe.h"

#include "engine/GameObject.h"

namespace zarnivo {

void AutoDisableMe::FixedUpdate() {
    if (const Image* image = imageCheck.get(); image && (image->picture || !image->sprite.empty())) gameObject().SetActive(false);
}

} // namespace zarnivo
