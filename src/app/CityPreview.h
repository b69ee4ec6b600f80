#pragma once

#include "engine/data/ComponentRegistry.h"
#include "engine/data/PrefabLibrary.h"
#include "world/TrackData.h"

#include <memory>
#include <string>

namespace zarnivo {

class PhysicsWorld;
class Scene;

// Something to look at until the main screen exists: the city track streaming toward a
// chase camera, in the game's main scene. Keeps the loaded templates alive while the
// scene uses them: call LeaveScene before the scene is destroyed, destroy this after.
class CityPreview {
public:
    CityPreview();
    ~CityPreview();

    // Loads the track, builds its pools, starts the stream in play and puts a camera
    // behind and above the hero's place.
    bool Build(Scene& scene, const std::string& dataDir, std::string& error);
    // Before the scene goes: its physics world has to leave it first.
    void LeaveScene();

private:
    ComponentRegistry registry_;
    PrefabLibrary library_{registry_};
    TrackData track_;
    std::unique_ptr<PhysicsWorld> physics_;
};

} // namespace zarnivo
