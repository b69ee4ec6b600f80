#pragma once

#include "engine/Ref.h"

namespace zarnivo {

class GameObject;
class Scene;

// The pages that show the player's hero (results, leaderboards) share this step. The hero to
// show: the one already shown while he is still the hero in use (a page shown again after
// every run then makes no new copy of him), else a new copy of the hero in use from the
// catalogue, the old one taken away with the shadow he cast. None when the catalogue has no
// hero in use.
GameObject* HeroToShow(Ref<GameObject>& shown, Scene* scene);

} // namespace zarnivo
