#pragma once

#include <string>

namespace zarnivo {

class Scene;

// Something to look at until the main screen exists: the city track streaming toward a
// chase camera, in the game's main scene, on the pools the loading screen built.
class CityPreview {
public:
    // Starts the stream in play and puts a camera behind and above the hero's place.
    static bool Build(Scene& scene, std::string& error);
};

} // namespace zarnivo
