#pragma once

#include "engine/FrameClock.h"
#include "engine/GameObject.h"
#include "engine/InvokeScheduler.h"
#include "engine/Task.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace zarnivo {

// A module that takes part in the frame: physics steps after FixedUpdate, drawing after
// LateUpdate.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void FixedStep(float /*dt*/) {}
    virtual void Render() {}
};

// The live object tree and the frame loop that drives it. Per frame:
//   pending Starts → physics steps (FixedUpdate, then each system's FixedStep) → Update →
//   delayed calls and background tasks that are due → LateUpdate → Render →
//   destroys requested during the frame.
// Objects and components created during a frame start on the next.
class Scene {
public:
    explicit Scene(std::string sceneName = "Scene");
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }

    // A new active object at the root, or under `parent`.
    GameObject* CreateObject(const std::string& objectName, GameObject* parent = nullptr);
    // Deep copy of a template (from this scene, another, or outside any scene) with all its
    // components; references inside the copied tree point at the copies.
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // The same deep copy, left outside any scene (no callbacks run on it).
    static std::unique_ptr<GameObject> Clone(const GameObject& original);
    // Takes an object that lives outside any scene (a loaded template, say) into this one.
    GameObject* Adopt(std::unique_ptr<GameObject> object, GameObject* parent = nullptr);
    // The other way: takes an object that never woke (one kept under a switched-off parent
    // since it was made) with its subtree out of this scene, as it is, to live outside any
    // scene. Handles to it and inside it stay valid. Null when the object is not in this
    // scene, is switched on, or anything in its subtree woke or waits to be destroyed.
    std::unique_ptr<GameObject> Release(GameObject* object);

    // Scene changes, outside the frame loop only. ContinueFrom carries on the clock, the
    // pending delayed calls and the task numbering of the scene this one replaces, so time
    // runs on across the change. MoveFrom takes an object of `from` with its subtree, as it
    // is (awake, enabled, started, with its tasks and delayed calls), to the roots of this
    // scene: every handle to it stays valid. A child first becomes a root of `from` where
    // it stands (waking there, as any object switched on, if its parent was off).
    // False when `object` is not in `from` or either scene is in a frame.
    void ContinueFrom(Scene& previous);
    bool MoveFrom(Scene& from, GameObject* object);

    // Takes effect at the end of the current (or next) frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Destroys now, outside the frame loop only (tests, scene teardown): inside it the
    // walks of the frame would step on freed objects.
    void DestroyImmediate(GameObject* object);
    // The end of the process: every object gets the last callbacks its destruction would
    // give (OnDisable where enabled, then OnDestroy where it woke), root by root from the
    // last as the destructor does, but nothing is freed: the memory goes back with the
    // process in one sweep instead of object by object. Outside the frame loop only.
    void EndWithProcess();

    const std::vector<GameObject*>& roots() const { return roots_; }
    // First object of that name, active or not, depth first from the roots.
    GameObject* Find(const std::string& objectName) const;

    // The first component of type T, on an object switched on or not, depth first from the
    // roots; null when there is none. The answer, found or not, is kept until a component of
    // that type comes, goes or moves, so asking every frame costs a lookup, not a walk.
    template <class T> T* FindComponent() {
        KeptSearch& k = Kept(KeyOf<T>(), {}, &IsA<T>, false);
        if (!k.valid) {
            Component* found = nullptr;
            for (GameObject* root : roots_)
                if ((found = root->GetComponentInChildren<T>(true))) break;
            k.one = found;
            k.valid = true;
        }
        return static_cast<T*>(k.one.get());
    }
    // The same for the type with that name (for code that cannot name the type itself).
    Component* FindComponentNamed(const std::string& typeName);
    // Every component of type T on the objects switched on, depth first from the roots (as
    // GetComponentsInChildren of each root), copied into `out`. Kept until one of them
    // comes, goes or moves, or its object is switched on or off.
    template <class T> void FindActiveComponents(std::vector<T*>& out) {
        KeptSearch& k = Kept(KeyOf<T>(), {}, &IsA<T>, true);
        out.clear();
        if (k.valid) {
            for (Component* c : k.all) out.push_back(static_cast<T*>(c));
            return;
        }
        for (GameObject* root : roots_) root->GetComponentsInChildren<T>(out);
        k.all.assign(out.begin(), out.end());
        k.valid = true;
    }

    void Tick(float realDelta);
    bool inFrame() const { return inFrame_; }

    FrameClock& clock() { return clock_; }
    const Time& time() const { return clock_.time(); }
    void SetTimeScale(float scale) { clock_.SetTimeScale(scale); }
    InvokeScheduler& invokes() { return invokes_; }

    void AddSystem(SceneSystem* system) { systems_.push_back(system); }
    void RemoveSystem(SceneSystem* system);

    int StartCoroutine(Component& owner, Task task);
    void StopCoroutine(const Component& owner, int id);
    void StopCoroutines(const Component& owner);
    std::size_t RunningTaskCount() const;

private:
    friend class GameObject;
    friend class Component;

    template <class T> static const void* KeyOf() {
        static const char key = 0;
        return &key;
    }
    // A kept search answer: what it looks for, and whether it still holds.
    struct KeptSearch {
        const void* key;
        std::string typeName; // for a search by the type's name
        bool (*matches)(const Component&, const KeptSearch&);
        bool activeOnly; // every component on objects switched on, or the first of all
        bool valid = false;
        Ref<Component> one;
        std::vector<Component*> all;
        // Whether the last class of component tried matched (see Matches).
        const std::type_info* lastClass = nullptr;
        bool lastMatched = false;
    };
    template <class T> static bool IsA(const Component& c, const KeptSearch&) {
        return ComponentAs<const T>(const_cast<Component*>(&c)) != nullptr;
    }
    KeptSearch& Kept(const void* key, const std::string& typeName,
                     bool (*matches)(const Component&, const KeptSearch&), bool activeOnly);
    // A component, or those of a subtree, came, went or moved: the answers it could
    // change are dropped. A switch on or off only changes the lists of active ones.
    void ComponentChanged(const Component& c, bool activeOnly = false);
    void SubtreeChanged(const GameObject& root);
    void ActiveChanged(const GameObject& g);
    // A subtree left this scene: taking things away never makes a new first match, so
    // only the answers found inside it are dropped, and the subtree is not walked.
    void SubtreeLeft(const GameObject& root);
    bool DropMatches(const GameObject& g, std::vector<KeptSearch*>& held);
    static bool Matches(KeptSearch& k, const Component& c);
    void TakeRunning(Scene& from, GameObject& g);

    struct Running {
        Ref<Component> owner;
        Task task;
        int id;
        bool stopped;
    };

    static GameObject* CloneTree(const GameObject& src);
    void ComponentEnabled(Component& c);
    void ComponentDisabled(Component& c, bool endTasks);
    void RunStarts();
    template <class F> void ForEachRunning(FrameCallKind kind, F&& call);
    void StepTasks();
    void FlushDestroys();
    void DestroyNow(GameObject* object);
    void LastCallbacks(GameObject* object, std::vector<GameObject*>& subtree);
    void DestroyComponentNow(Component* component);

    std::string name_;
    std::vector<GameObject*> roots_;  // owned
    // Per frame callback, the active and enabled components that override it, in the order
    // they were enabled; null = gone. Each list keeps the order of all running components.
    std::vector<Component*> calls_[kFrameCallKinds];
    std::vector<Ref<Component>> pendingStart_;
    // Room kept between frames for the lists the starts and the destroys walk.
    std::vector<Ref<Component>> spareStarts_;
    std::vector<GameObject*> spareSubtree_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<Running> tasks_;
    std::vector<SceneSystem*> systems_;
    FrameClock clock_;
    InvokeScheduler invokes_;
    int nextTaskId_ = 1;
    std::vector<KeptSearch> kept_;
    bool inFrame_ = false;
    bool steppingTasks_ = false;
    bool anyWoke_ = false; // a component has woken in this scene (or came from one where it did)
};

// Depth-first search of the descendants of `root` by name (children first, each child's
// subtree before its next sibling); null when none.
GameObject* GetChildObject(GameObject* root, const std::string& childName);
// Sets the layer of an object and, when asked, of all its descendants.
void SetLayer(GameObject* object, int layer, bool includeChildren = true);

} // namespace zarnivo
