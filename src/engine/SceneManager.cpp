#include "engine/SceneManager.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <cstdio>

namespace zarnivo {

namespace {
std::vector<SceneManager*>& Managers() {
    static std::vector<SceneManager*> managers;
    return managers;
}
} // namespace

SceneManager::SceneManager() {
    Managers().push_back(this);
}

SceneManager::~SceneManager() {
    std::erase(Managers(), this);
    while (!systems_.empty()) systems_.pop_back();
    current_.reset();
}

SceneManager* SceneManager::Of(const Scene& scene) {
    for (SceneManager* m : Managers())
        if (m->current_.get() == &scene) return m;
    return nullptr;
}

void SceneManager::Register(const std::string& sceneName, Builder builder) {
    builders_[sceneName] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& sceneName) const {
    return builders_.count(sceneName) != 0;
}

bool SceneManager::Load(const std::string& sceneName) {
    if (!HasScene(sceneName)) {
        std::fprintf(stderr, "scene: no scene \"%s\"\n", sceneName.c_str());
        return false;
    }
    if (current_ && current_->inFrame()) return LoadSceneAsync(sceneName);
    pending_.clear();
    Switch(sceneName);
    return true;
}

bool SceneManager::LoadSceneAsync(const std::string& sceneName) {
    if (!HasScene(sceneName)) {
        std::fprintf(stderr, "scene: no scene \"%s\"\n", sceneName.c_str());
        return false;
    }
    pending_ = sceneName;
    return true;
}

bool SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->parent() || !current_ || object->scene() != current_.get()) return false;
    if (std::find(survivors_.begin(), survivors_.end(), Ref<GameObject>(object)) == survivors_.end())
        survivors_.emplace_back(object);
    return true;
}

void SceneManager::Tick(float realDelta) {
    if (!current_) return;
    current_->Tick(realDelta);
    if (pending_.empty()) return;
    const std::string next = std::move(pending_);
    pending_.clear();
    Switch(next);
}

void SceneManager::EndWithProcess() {
    while (!systems_.empty()) systems_.pop_back();
    if (!current_) return;
    current_->EndWithProcess();
    // Never freed: what it holds stays reachable, so a leak checker counts it as memory in
    // use at the end rather than lost.
    static auto* const ended = new std::vector<std::unique_ptr<Scene>>();
    ended->push_back(std::move(current_));
}

void SceneManager::Switch(const std::string& sceneName) {
    auto next = std::make_unique<Scene>(sceneName);
    std::unique_ptr<Scene> old = std::move(current_);
    std::vector<std::unique_ptr<SceneSystem>> oldSystems = std::move(systems_);
    systems_.clear();
    if (old) {
        next->ContinueFrom(*old);
        // A survivor that was destroyed, or put under a parent of the old scene, goes with it.
        std::erase_if(survivors_, [&](const Ref<GameObject>& r) {
            GameObject* g = r.get();
            return !g || g->parent() || !next->MoveFrom(*old, g);
        });
    }
    current_ = std::move(next);
    if (onSceneChanged) onSceneChanged(*current_);
    // The old systems let go of the survivors' parts; the new scene's systems take them in.
    while (!oldSystems.empty()) oldSystems.pop_back();
    old.reset();
    const Builder build = builders_.at(sceneName); // a builder may register others
    build(*this, *current_);
}

} // namespace zarnivo
