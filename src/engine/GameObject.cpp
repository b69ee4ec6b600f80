#include "engine/GameObject.h"

#include "engine/Scene.h"

#include <algorithm>
#include <cstdio>
#include <deque>

namespace zarnivo {

GameObject::GameObject(std::string objectName) : transform_(*this) {
    name = std::move(objectName);
}

GameObject::~GameObject() {
    for (GameObject* child : children_) delete child;
    children_.clear();
    components_.clear();
}

GameObject* GameObject::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[static_cast<std::size_t>(index)] : nullptr;
}

GameObject* GameObject::Find(const std::string& childName) const {
    for (GameObject* child : children_)
        if (child->name == childName) return child;
    return nullptr;
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RefreshActive();
}

bool GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return true;
    // The running components, tasks and calls of an object live in its scene's lists: put
    // under another scene's object they would be left behind in the old one.
    if (newParent && newParent->scene_ != scene_) {
        std::fprintf(stderr, "scene: '%s' cannot go under '%s' of another scene\n", name.c_str(),
                     newParent->name.c_str());
        return false;
    }
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return false; // never under its own subtree
    // A template outside a scene is moved by whoever owns it, and has no roots to go to.
    if (!scene_ && (!parent_ || !newParent)) return false;
    if (scene_) scene_->SubtreeChanged(*this);
    const glm::vec3 worldPos = transform_.position();
    const glm::quat worldRot = transform_.rotation();
    const glm::vec3 worldScale = transform_.lossyScale();

    std::unique_ptr<GameObject> self;
    if (parent_) {
        self = parent_->ReleaseChild(this);
    } else {
        auto& roots = scene_->roots_;
        roots.erase(std::find(roots.begin(), roots.end(), this));
        self.reset(this);
    }
    if (newParent) {
        newParent->AdoptChild(std::move(self));
    } else {
        parent_ = nullptr;
        scene_->roots_.push_back(self.release());
    }
    transform_.MarkDirty();
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        const glm::vec3 parentScale = parent_ ? parent_->transform_.lossyScale() : glm::vec3(1.0f);
        transform_.SetLocalScale(worldScale / parentScale);
    }
    RefreshActive();
    return true;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child, int index) {
    GameObject* c = child.release();
    c->parent_ = this;
    if (index < 0 || index >= childCount())
        children_.push_back(c);
    else
        children_.insert(children_.begin() + index, c);
    c->transform_.MarkDirty();
}

std::unique_ptr<GameObject> GameObject::ReleaseChild(GameObject* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return nullptr;
    children_.erase(it);
    child->parent_ = nullptr;
    return std::unique_ptr<GameObject>(child);
}

void GameObject::SetScene(Scene* s) {
    scene_ = s;
    for (GameObject* child : children_) child->SetScene(s);
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (GameObject* child : children_) child->CollectSubtree(out);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    if (scene_) scene_->ComponentChanged(*c);
    if (activeInHierarchy_) {
        c->awoken_ = true;
        scene_->anyWoke_ = true;
        c->Awake();
        if (activeInHierarchy_ && c->enabled_ && !c->enableCalled_ && !c->destroyPending_) {
            c->enableCalled_ = true;
            scene_->ComponentEnabled(*c);
            c->OnEnable();
        }
    }
    return c;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (!c->destroyPending_ && type.isInstance(*c)) return c.get();
    return nullptr;
}

namespace {
bool ActiveNow(const GameObject& g) {
    return g.scene() && g.activeSelf() && !g.destroyPending() && (!g.parent() || g.parent()->activeInHierarchy());
}
} // namespace

// Only the root's change can change anything below it, all the same way: the walk stops at
// every child whose state stays as it is, and that child's subtree with it.
void GameObject::FlipActive(std::vector<GameObject*>& changed) {
    activeInHierarchy_ = !activeInHierarchy_;
    if (scene_) scene_->ActiveChanged(*this);
    changed.push_back(this);
    for (GameObject* child : children_)
        if (ActiveNow(*child) != child->activeInHierarchy_) child->FlipActive(changed);
}

// Flags first, callbacks after: a callback that switches objects on or off starts its
// own refresh and always sees flags that agree with the tree.
void GameObject::RefreshActive() {
    if (ActiveNow(*this) == activeInHierarchy_) return;
    // One list per nesting level, kept between calls: switching things on and off every
    // frame allocates nothing once the lists have grown.
    static std::deque<std::vector<GameObject*>> lists;
    static std::size_t depth = 0;
    if (lists.size() <= depth) lists.emplace_back();
    std::vector<GameObject*>& changed = lists[depth];
    changed.clear();
    FlipActive(changed);
    struct Nested {
        Nested() { ++depth; }
        ~Nested() { --depth; }
    } nested;
    if (!activeInHierarchy_) {
        for (GameObject* g : changed) {
            for (std::size_t i = 0; i < g->components_.size(); ++i) {
                Component* c = g->components_[i].get();
                g->scene_->StopCoroutines(*c); // even a switched-off component loses its tasks here
                if (!c->enableCalled_) continue;
                c->enableCalled_ = false;
                g->scene_->ComponentDisabled(*c, true);
                c->OnDisable();
            }
        }
        return;
    }
    for (GameObject* g : changed) {
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            if (!g->activeInHierarchy_) break;
            Component* c = g->components_[i].get();
            if (c->destroyPending_) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                g->scene_->anyWoke_ = true;
                c->Awake();
            }
            if (g->activeInHierarchy_ && c->enabled_ && !c->enableCalled_ && !c->destroyPending_) {
                c->enableCalled_ = true;
                g->scene_->ComponentEnabled(*c);
                c->OnEnable();
            }
        }
    }
}

} // namespace zarnivo
