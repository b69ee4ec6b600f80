#pragma once

#include <functional>

namespace zarnivo {

class Scene;

// The desktop's advertisement: the prefab "AdsPromotion" over every screen of the scene,
// showing one of the catalogue's hoverboards (the next one at each showing) with its
// description and price in the player's language, and a countdown.
class ADSControllerPromotion {
public:
    // False when the content has no such prefab.
    static bool Present(Scene& scene, float seconds, std::function<void(bool watched)> finished);
};

} // namespace zarnivo
