#pragma once

#include "engine/Ref.h"

namespace zarnivo {

class GameObject;
class Scene;

// The pages that show the player's hero (results, leaderboards) share these two steps.
// The template of the hero in use in the catalogue, or none.
const GameObject* HeroInUseTemplate();
// Takes a shown hero away, with the shadow he cast, and forgets him.
void RemoveShownHero(Ref<GameObject>& shown, Scene* scene);

} // namespace zarnivo
