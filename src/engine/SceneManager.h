#pragma once

#include "engine/Ref.h"
#include "engine/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace zarnivo {

class GameObject;

// The game's scenes by name. Each name has a builder that fills a fresh scene. Asking for
// a scene (LoadSceneAsync) changes it at the end of the frame, after that frame's
// destroys: the new scene is made, the objects marked to survive move into it as they
// are, the old scene goes with everything else in it, and then the builder fills the new
// one. Time, pending delayed calls and survivors' tasks carry on across the change.
class SceneManager {
public:
    // Fills a new scene; the survivors are in it already. Systems that live exactly as long
    // as the scene (its physics world) are made through AddSystem.
    using Builder = std::function<void(SceneManager& manager, Scene& scene)>;

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The manager whose current scene this is, or null.
    static SceneManager* Of(const Scene& scene);

    void Register(const std::string& sceneName, Builder builder);
    bool HasScene(const std::string& sceneName) const;

    // Replaces the current scene now; outside the frame loop only (the first scene, tests).
    // False, and nothing changed, when no builder has that name.
    bool Load(const std::string& sceneName);
    // Asks for the scene change at the end of the current frame. The last request of a
    // frame wins. False, and nothing asked, when no builder has that name.
    bool LoadSceneAsync(const std::string& sceneName);
    bool loadPending() const { return !pending_.empty(); }

    // Keeps a root object alive through every later scene change. Objects under a parent
    // follow their root; marking one of them is refused (false).
    bool DontDestroyOnLoad(GameObject* object);

    bool hasScene() const { return current_ != nullptr; }
    // The scene the loop ticks. Only valid when hasScene().
    Scene& Current() { return *current_; }

    // One frame of the current scene, then the scene change asked for during it.
    void Tick(float realDelta);

    // The process is ending: the systems go, the scene's objects get their last callbacks
    // (Scene::EndWithProcess), and the scene's memory is left to the system to take back
    // in one sweep. Nothing is current afterwards.
    void EndWithProcess();

    // A system owned with the current scene, made as T(scene, args...), destroyed just
    // before the scene.
    template <class T, class... Args> T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(*current_, std::forward<Args>(args)...);
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }

    // Called with the new scene as soon as it is current, before the old one goes and
    // before its builder runs (so a log can follow the new clock from its first line).
    std::function<void(Scene&)> onSceneChanged;

private:
    void Switch(const std::string& sceneName);

    std::unordered_map<std::string, Builder> builders_;
    std::unique_ptr<Scene> current_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::vector<Ref<GameObject>> survivors_;
    std::string pending_;
};

} // namespace zarnivo
