#pragma once

#include "engine/Component.h"
#include "engine/ComponentList.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace zarnivo {

class Scene;

// A node of the scene: name, layer, active flag, ordered children, a transform and
// components. Parents own their children; a scene owns its root objects. An object
// outside any scene (a template) takes no callbacks.
class GameObject final : public Object {
public:
    explicit GameObject(std::string objectName = "GameObject");
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    int layer = 0;
    std::string tag;

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent up to the root, inside a scene.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    // Direct child by name, or null.
    GameObject* Find(const std::string& childName) const;
    int siblingIndex() const;
    // Moves this object under `newParent` (or to the scene's roots when null), keeping its
    // world position when asked to. Refused (false) for a parent of another scene or of
    // none, and under the object's own subtree: Scene::MoveFrom moves between scenes.
    bool SetParent(GameObject* newParent, bool worldPositionStays = true);

    Scene* scene() const { return scene_; }

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <class T> T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    Component* GetComponent(const TypeInfo& type) const;
    // First component of the type on this object or any child, depth first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_ || !scene_)
            if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && scene_ && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyPending_) out.push_back(t);
        for (GameObject* child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    const ComponentList& components() const { return components_; }

    bool destroyPending() const { return destroyPending_; }

private:
    friend class Scene;
    friend class Component;

    void AdoptChild(std::unique_ptr<GameObject> child, int index = -1);
    std::unique_ptr<GameObject> ReleaseChild(GameObject* child);
    // Recomputes activeInHierarchy below this object and runs the enable/disable callbacks.
    void RefreshActive();
    void FlipActive(std::vector<GameObject*>& changed);
    void CollectSubtree(std::vector<GameObject*>& out);
    void SetScene(Scene* s);

    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_; // owned: deleted with this object
    ComponentList components_;
};

} // namespace zarnivo
