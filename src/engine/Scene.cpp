#include "engine/Scene.h"

#include <algorithm>
#include <cassert>

namespace zarnivo {

Scene::Scene(std::string sceneName) : name_(std::move(sceneName)) {}

Scene::~Scene() {
    while (!roots_.empty()) DestroyNow(roots_.back());
    tasks_.clear();
}

GameObject* Scene::CreateObject(const std::string& objectName, GameObject* parent) {
    return Adopt(std::make_unique<GameObject>(objectName), parent);
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
    GameObject* g = object.get();
    SubtreeChanged(*g);
    if (parent)
        parent->AdoptChild(std::move(object));
    else
        roots_.push_back(object.release());
    g->SetScene(this);
    g->RefreshActive();
    return g;
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    if (!object || object->scene_ != this || inFrame_ || object->activeInHierarchy_) return nullptr;
    // In a scene where nothing ever woke and nothing waits to go or to be called (the
    // loader's staging scene) there is nothing to look for in the subtree.
    const bool quiet = !anyWoke_ && destroyObjects_.empty() && destroyComponents_.empty() && invokes_.entries_.empty();
    if (!quiet) {
        std::vector<GameObject*> subtree;
        object->CollectSubtree(subtree);
        for (const GameObject* g : subtree) {
            if (g->destroyPending_) return nullptr;
            for (const auto& c : g->components_)
                if (c->awoken_ || c->destroyPending_) return nullptr;
        }
        // A component that never woke runs nothing, but a call may have been asked of it.
        for (const GameObject* g : subtree)
            for (const auto& c : g->components_) invokes_.Cancel(*c);
    }
    SubtreeLeft(*object);
    std::unique_ptr<GameObject> out;
    if (object->parent_) {
        out = object->parent_->ReleaseChild(object);
    } else {
        roots_.erase(std::find(roots_.begin(), roots_.end(), object));
        out.reset(object);
    }
    object->SetScene(nullptr);
    object->transform_.MarkDirty();
    return out;
}

namespace {
// What a clone in progress knows: the copies made so far (each original is marked in the
// object registry with its copy's place here) and the copied components whose handles may
// need moving. One for the process, emptied after every clone: a copy allocates only the
// copied objects themselves.
struct CloneWork {
    std::vector<Object*> copies;
    std::vector<const Object*> originals;
    std::vector<Component*> components;

    void Map(const Object& original, Object* copy) {
        copies.push_back(copy);
        originals.push_back(&original);
        ObjectRegistry::MarkOf(original) = static_cast<std::uint32_t>(copies.size());
    }
    Object* CopyOf(const Object& original) const {
        const std::uint32_t mark = ObjectRegistry::MarkOf(original);
        return mark ? copies[mark - 1] : nullptr;
    }
    void Clear() {
        for (const Object* original : originals) ObjectRegistry::MarkOf(*original) = 0;
        copies.clear();
        originals.clear();
        components.clear();
    }
};

CloneWork& Work() {
    static CloneWork work;
    return work;
}
} // namespace

// Copies a tree outside any scene: no callbacks run until the copy is adopted.
GameObject* Scene::CloneTree(const GameObject& src) {
    CloneWork& work = Work();
    auto* copy = new GameObject(src.name);
    copy->layer = src.layer;
    copy->tag = src.tag;
    copy->activeSelf_ = src.activeSelf_;
    copy->transform_.CopyLocal(src.transform_);
    work.Map(src, copy);
    copy->components_.reserve(src.components_.size());
    for (const auto& c : src.components_) {
        if (c->destroyPending_) continue;
        std::unique_ptr<Component> cc = c->clone();
        work.Map(*c, cc.get());
        work.components.push_back(cc.get());
        copy->AttachComponent(std::move(cc));
    }
    copy->children_.reserve(src.children_.size());
    for (GameObject* child : src.children_) {
        if (child->destroyPending_) continue;
        copy->AdoptChild(std::unique_ptr<GameObject>(CloneTree(*child)));
    }
    return copy;
}

std::unique_ptr<GameObject> Scene::Clone(const GameObject& original) {
    CloneWork& work = Work();
    std::unique_ptr<GameObject> root(CloneTree(original));
    // Handles that pointed inside the original tree now point at the copies.
    for (Component* c : work.components) {
        for (const FieldInfo& f : c->type().fields) {
            if (!f.eachRef) continue;
            f.eachRef(*c, [&work](RefBase& r) {
                const Object* target = r.object();
                if (!target) return;
                if (Object* copy = work.CopyOf(*target)) r.Rebind(copy);
            });
        }
    }
    work.Clear();
    return root;
}

GameObject* Scene::Instantiate(const GameObject& original, GameObject* parent) {
    return Adopt(Clone(original), parent);
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->destroyPending_) return;
    object->destroyPending_ = true;
    destroyObjects_.push_back(Ref<GameObject>(object));
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    component->destroyPending_ = true;
    ComponentChanged(*component); // searches pass over it from now on
    destroyComponents_.push_back(Ref<Component>(component));
}

void Scene::DestroyImmediate(GameObject* object) {
    assert(!inFrame_ && "DestroyImmediate inside a frame: use Destroy");
    if (object) DestroyNow(object);
}

// Callbacks first, with the tree still whole: OnDisable where enabled, then OnDestroy for
// every component that woke.
void Scene::LastCallbacks(GameObject* object, std::vector<GameObject*>& subtree) {
    object->destroyPending_ = true;
    object->RefreshActive();
    subtree.clear();
    object->CollectSubtree(subtree);
    for (GameObject* g : subtree)
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->awoken_) c->OnDestroy();
        }
}

void Scene::EndWithProcess() {
    assert(!inFrame_ && "EndWithProcess inside a frame");
    std::vector<GameObject*> subtree, ended;
    while (!roots_.empty()) {
        GameObject* root = roots_.back();
        LastCallbacks(root, subtree);
        // Off the roots as a destroyed root would go (callbacks may have made others).
        if (auto it = std::find(roots_.begin(), roots_.end(), root); it != roots_.end()) roots_.erase(it);
        ended.push_back(root);
    }
    roots_ = std::move(ended); // still owned, never freed
    kept_.clear();
}

void Scene::DestroyNow(GameObject* object) {
    // The kept list's room, lent for this call (a destroy inside a callback takes its own).
    std::vector<GameObject*> subtree;
    subtree.swap(spareSubtree_);
    LastCallbacks(object, subtree);
    for (GameObject* g : subtree)
        for (const auto& c : g->components_) StopCoroutines(*c);
    subtree.clear();
    if (subtree.capacity() > spareSubtree_.capacity()) spareSubtree_.swap(subtree);
    SubtreeLeft(*object);
    if (GameObject* p = object->parent_) {
        p->ReleaseChild(object).reset();
    } else {
        auto it = std::find(roots_.begin(), roots_.end(), object);
        if (it != roots_.end()) roots_.erase(it);
        delete object;
    }
}

void Scene::DestroyComponentNow(Component* c) {
    GameObject& g = c->gameObject();
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        ComponentDisabled(*c, true);
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    StopCoroutines(*c);
    ComponentChanged(*c);
    auto it =
        std::find_if(g.components_.begin(), g.components_.end(), [c](const auto& p) { return p.get() == c; });
    if (it != g.components_.end()) g.components_.erase(it);
}

void Scene::FlushDestroys() {
    // Callbacks may ask for more destroys; they are taken in the same flush.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& r : objects)
            if (GameObject* g = r.get()) DestroyNow(g); // dead already when an ancestor went first
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& r : components)
            if (Component* c = r.get()) DestroyComponentNow(c);
    }
}

GameObject* Scene::Find(const std::string& objectName) const {
    for (GameObject* root : roots_) {
        if (root->name == objectName) return root;
        if (GameObject* g = GetChildObject(root, objectName)) return g;
    }
    return nullptr;
}

Scene::KeptSearch& Scene::Kept(const void* key, const std::string& typeName,
                               bool (*matches)(const Component&, const KeptSearch&), bool activeOnly) {
    for (KeptSearch& k : kept_)
        if (k.key == key && k.activeOnly == activeOnly && k.typeName == typeName) return k;
    return kept_.emplace_back(KeptSearch{key, typeName, matches, activeOnly, false, {}, {}});
}

Component* Scene::FindComponentNamed(const std::string& typeName) {
    static const char key = 0;
    KeptSearch& k = Kept(&key, typeName, [](const Component& c, const KeptSearch& s) { return c.type().name == s.typeName; },
                         false);
    if (!k.valid) {
        Component* found = nullptr;
        std::vector<Component*> all;
        for (GameObject* root : roots_) {
            all.clear();
            root->GetComponentsInChildren<Component>(all, true);
            for (Component* c : all)
                if (c->type().name == typeName) {
                    found = c;
                    break;
                }
            if (found) break;
        }
        k.one = found;
        k.valid = true;
    }
    return k.one.get();
}

void Scene::ComponentChanged(const Component& c, bool activeOnly) {
    for (KeptSearch& k : kept_)
        if (k.valid && (k.activeOnly || !activeOnly) && Matches(k, c)) k.valid = false;
}

// Whether the search matches the component, remembered for its class: a subtree, or a tile
// switched on or off, holds runs of a few classes, and the answer depends on the class alone.
bool Scene::Matches(KeptSearch& k, const Component& c) {
    const std::type_info& cls = typeid(c);
    if (k.lastClass != &cls) {
        k.lastClass = &cls;
        k.lastMatched = k.matches(c, k);
    }
    return k.lastMatched;
}

namespace {
bool Inside(const GameObject& g, const GameObject& root) {
    for (const GameObject* p = &g; p; p = p->parent())
        if (p == &root) return true;
    return false;
}
} // namespace

// Drops the answers still held that a component of the subtree matches; false once none
// is left to drop, which ends the walk.
bool Scene::DropMatches(const GameObject& g, std::vector<KeptSearch*>& held) {
    for (const auto& c : g.components()) {
        for (std::size_t i = 0; i < held.size();) {
            KeptSearch& k = *held[i];
            if (!Matches(k, *c)) {
                ++i;
                continue;
            }
            k.valid = false;
            held[i] = held.back();
            held.pop_back();
        }
        if (held.empty()) return false;
    }
    for (const GameObject* child : g.children())
        if (!DropMatches(*child, held)) return false;
    return true;
}

void Scene::SubtreeChanged(const GameObject& root) {
    // Kept between calls: instantiating a tile allocates nothing here.
    static std::vector<KeptSearch*> held;
    held.clear();
    for (KeptSearch& k : kept_)
        if (k.valid) held.push_back(&k);
    if (!held.empty()) DropMatches(root, held);
}

void Scene::SubtreeLeft(const GameObject& root) {
    for (KeptSearch& k : kept_) {
        if (!k.valid) continue;
        if (!k.activeOnly) {
            const Component* c = k.one.get();
            k.valid = !c || !Inside(c->gameObject(), root);
            continue;
        }
        for (const Component* c : k.all)
            if (Inside(c->gameObject(), root)) {
                k.valid = false;
                break;
            }
    }
}

void Scene::ActiveChanged(const GameObject& g) {
    for (const KeptSearch& k : kept_)
        if (k.valid && k.activeOnly) {
            for (const auto& c : g.components()) ComponentChanged(*c, true);
            return;
        }
}

void Scene::RemoveSystem(SceneSystem* system) {
    std::erase(systems_, system);
}

void Scene::ComponentEnabled(Component& c) {
    const unsigned calls = c.type().frameCalls;
    for (int k = 0; k < kFrameCallKinds; ++k)
        if (calls & (1u << k)) {
            c.callIndex_[k] = static_cast<std::uint32_t>(calls_[k].size());
            calls_[k].push_back(&c);
        }
    if (!c.started_) pendingStart_.push_back(Ref<Component>(&c));
}

void Scene::ComponentDisabled(Component& c, bool endTasks) {
    for (int k = 0; k < kFrameCallKinds; ++k) {
        if (c.callIndex_[k] < calls_[k].size()) calls_[k][c.callIndex_[k]] = nullptr;
        c.callIndex_[k] = UINT32_MAX;
    }
    if (endTasks) StopCoroutines(c);
}

void Scene::RunStarts() {
    // The waiting list is walked as it was; components enabled by a Start wait in the
    // spare list's room for the next walk, and the walked list's room becomes the spare.
    std::vector<Ref<Component>> pending;
    pending.swap(spareStarts_);
    pending.swap(pendingStart_);
    for (auto& r : pending) {
        Component* c = r.get();
        if (!c || c->started_) continue;
        if (!c->enableCalled_) continue; // starts when it is next enabled
        c->started_ = true;
        c->Start();
    }
    pending.clear();
    if (pending.capacity() > spareStarts_.capacity()) spareStarts_.swap(pending);
}

template <class F> void Scene::ForEachRunning(FrameCallKind kind, F&& call) {
    // Components enabled during the walk are appended and wait for the next walk.
    const std::vector<Component*>& list = calls_[kind];
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && c->started_) call(*c);
    }
}

void Scene::Tick(float realDelta) {
    inFrame_ = true;
    const FrameClock::Frame frame = clock_.Advance(realDelta);
    Time& t = clock_.time();
    RunStarts();

    for (int i = 0; i < frame.fixedSteps; ++i) {
        t.inFixedStep = true;
        t.deltaTime = t.fixedDeltaTime;
        ++t.fixedStepCount;
        ForEachRunning(kFixedUpdateCall, [](Component& c) { c.FixedUpdate(); });
        for (std::size_t s = 0; s < systems_.size(); ++s) systems_[s]->FixedStep(t.fixedDeltaTime);
    }
    t.inFixedStep = false;
    t.deltaTime = frame.deltaTime;

    ForEachRunning(kUpdateCall, [](Component& c) { c.Update(); });
    invokes_.RunDue(t.time);
    StepTasks();
    ForEachRunning(kLateUpdateCall, [](Component& c) { c.LateUpdate(); });
    for (std::size_t s = 0; s < systems_.size(); ++s) systems_[s]->Render();

    FlushDestroys();
    // Close the gaps left by components that stopped running.
    for (int k = 0; k < kFrameCallKinds; ++k) {
        std::vector<Component*>& list = calls_[k];
        std::size_t w = 0;
        for (Component* c : list) {
            if (!c) continue;
            c->callIndex_[k] = static_cast<std::uint32_t>(w);
            list[w++] = c;
        }
        list.resize(w);
    }
    inFrame_ = false;
}

int Scene::StartCoroutine(Component& owner, Task task) {
    const int id = nextTaskId_++;
    tasks_.push_back(Running{Ref<Component>(&owner), Task{}, id, false});
    // A task runs at once up to its first wait, like a call.
    task.Step(time().time, time().frameCount);
    for (auto& r : tasks_)
        if (r.id == id) r.task = std::move(task);
    return id;
}

void Scene::StopCoroutine(const Component& owner, int id) {
    for (auto& r : tasks_)
        if (r.id == id && r.owner.get() == &owner) r.stopped = true;
}

void Scene::StopCoroutines(const Component& owner) {
    for (auto& r : tasks_)
        if (r.owner.get() == &owner) r.stopped = true;
}

std::size_t Scene::RunningTaskCount() const {
    return static_cast<std::size_t>(std::count_if(
        tasks_.begin(), tasks_.end(), [](const Running& r) { return !r.stopped && !r.task.finished(); }));
}

void Scene::StepTasks() {
    // Frames of stopped or finished tasks are freed only here, never while one runs.
    const std::size_t n = tasks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (tasks_[i].stopped || !tasks_[i].owner) continue;
        // Step through a moved-out copy: the task may start others, which grows tasks_.
        Task task = std::move(tasks_[i].task);
        task.Step(time().time, time().frameCount);
        tasks_[i].task = std::move(task);
    }
    std::erase_if(tasks_, [](const Running& r) { return r.stopped || !r.owner || r.task.finished(); });
}

void Scene::ContinueFrom(Scene& previous) {
    clock_ = previous.clock_;
    // Calls of objects that die with the old scene read as gone and are dropped when due.
    invokes_ = std::move(previous.invokes_);
    previous.invokes_ = InvokeScheduler{};
    nextTaskId_ = std::max(nextTaskId_, previous.nextTaskId_);
}

bool Scene::MoveFrom(Scene& from, GameObject* root) {
    if (!root || &from == this || inFrame_ || from.inFrame_ || root->scene_ != &from) return false;
    // A child first becomes a root of its own scene where it stands, then moves as one.
    if (root->parent_ && !root->SetParent(nullptr, true)) return false;
    auto it = std::find(from.roots_.begin(), from.roots_.end(), root);
    if (it == from.roots_.end()) return false;
    from.roots_.erase(it);

    TakeRunning(from, *root);
    const auto isMoving = [root](const Component* c) { return c && Inside(c->gameObject(), *root); };
    for (auto& r : from.pendingStart_)
        if (isMoving(r.get())) pendingStart_.push_back(r);
    std::erase_if(from.pendingStart_, [&](const Ref<Component>& r) { return isMoving(r.get()); });
    for (auto& r : from.tasks_)
        if (!r.stopped && isMoving(r.owner.get())) tasks_.push_back(std::move(r));
    std::erase_if(from.tasks_, [&](const Running& r) { return isMoving(r.owner.get()); });
    for (auto& e : from.invokes_.entries_)
        if (!e.cancelled && isMoving(e.target.get())) {
            invokes_.entries_.push_back(e);
            // Due as far ahead on this scene's clock as it was on the old one's.
            invokes_.entries_.back().due += time().time - from.time().time;
            invokes_.entries_.back().order = invokes_.nextOrder_++;
            e.cancelled = true;
        }
    from.invokes_.Sweep();

    roots_.push_back(root);
    root->SetScene(this);
    anyWoke_ = anyWoke_ || from.anyWoke_;
    SubtreeChanged(*root);
    from.SubtreeLeft(*root);
    return true;
}

// Running components keep running, after the ones already here, in the order of the
// subtree. Only objects switched on hold any: the walk skips the switched-off parts (a
// pool of thousands of sleeping tiles costs nothing).
void Scene::TakeRunning(Scene& from, GameObject& g) {
    if (!g.activeInHierarchy_) return;
    for (const auto& c : g.components_)
        for (int k = 0; k < kFrameCallKinds; ++k) {
            std::uint32_t& at = c->callIndex_[k];
            if (at >= from.calls_[k].size() || from.calls_[k][at] != c.get()) continue;
            from.calls_[k][at] = nullptr;
            at = static_cast<std::uint32_t>(calls_[k].size());
            calls_[k].push_back(c.get());
        }
    for (GameObject* child : g.children_) TakeRunning(from, *child);
}

GameObject* GetChildObject(GameObject* root, const std::string& childName) {
    if (!root) return nullptr;
    for (GameObject* child : root->children()) {
        if (child->name == childName) return child;
        if (GameObject* g = GetChildObject(child, childName)) return g;
    }
    return nullptr;
}

void SetLayer(GameObject* object, int layer, bool includeChildren) {
    if (!object) return;
    object->layer = layer;
    if (includeChildren)
        for (GameObject* child : object->children()) SetLayer(child, layer, true);
}

} // namespace zarnivo
