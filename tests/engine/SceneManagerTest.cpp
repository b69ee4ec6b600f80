/*
 * Checks how a manager replaces one scene with another: when the change happens, what survives it
 * and which callbacks run. Scenes are registered as builder functions under a name, and Load or
 * LoadSceneAsync asks for them by that name. Load has changed the scene by the time it returns,
 * while LoadSceneAsync leaves a request that the manager's Tick carries out at the end of the
 * frame. Watcher components write to one shared event list, which the tests clear just before the
 * step they measure and then compare in exact order.
 */
#include "engine/SceneManager.h"

#include "engine/Task.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zarnivo {
namespace {

// The log lives outside the components because it must still be readable after they are destroyed.
// It is shared by the tests, so each clears it before relying on its contents.
std::vector<std::string> gEvents;

// Logs its callbacks and its delayed call, tagged with its object's scene.
class Watcher : public Component {
    ZARNIVO_COMPONENT(Watcher)
public:
    int updates = 0;
    int ticks = 0;
    // Registers the method under the text name that Invoke looks up.
    static void describe(Fields<Watcher>& f) { f.routine("Ring", &Watcher::Ring); }
    void Ring() { gEvents.push_back("Ring@" + scene()->name()); }
    // Counts once when started, before the first wait, and then once a frame. A test must
    // therefore read ticks after StartCoroutine to count frames alone.
    Task Count() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }

protected:
    void Awake() override { gEvents.push_back("Awake"); }
    void OnEnable() override { gEvents.push_back("OnEnable"); }
    void Start() override { gEvents.push_back("Start"); }
    void Update() override { ++updates; }
    void OnDisable() override { gEvents.push_back("OnDisable"); }
    void OnDestroy() override { gEvents.push_back("OnDestroy@" + gameObject().name); }
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        gEvents.clear();
        scenes.Register("Loading", [](SceneManager&, Scene& s) { s.CreateObject("Bar"); });
        // Only this scene gets a PhysicsWorld, so a collider made in "Loading" has no world to
        // belong to until it moves here.
        scenes.Register("Main", [](SceneManager& m, Scene& s) {
            m.AddSystem<PhysicsWorld>();
            s.CreateObject("Menu");
        });
        ASSERT_TRUE(scenes.Load("Loading"));
    }
    SceneManager scenes;
};

TEST_F(SceneManagerTest, ChangesAtTheEndOfTheFrameAfterItsDestroys) {
    Scene* loading = &scenes.Current();
    GameObject* doomed = loading->CreateObject("Doomed");
    doomed->AddComponent<Watcher>();
    scenes.DontDestroyOnLoad(doomed); // a destroy in the frame of the change still wins
    Ref<GameObject> doomedRef = doomed;
    Ref<GameObject> bar = loading->Find("Bar");
    // Makes both requests from inside Update, in the middle of a frame. The name it logs
    // afterwards shows that the current scene has not changed yet.
    struct Asker : Component {
        ZARNIVO_COMPONENT(Asker)
        Ref<GameObject> doomed;
        void Update() override {
            scene()->Destroy(doomed.get());
            EXPECT_TRUE(SceneManager::Of(*scene())->LoadSceneAsync("Main"));
            gEvents.push_back("asked in " + SceneManager::Of(*scene())->Current().name());
        }
    };
    auto* asker = loading->CreateObject("Asker")->AddComponent<Asker>();
    asker->doomed = doomed;
    Ref<Asker> askerRef = asker;
    gEvents.clear();

    scenes.Tick(0.02f);
    EXPECT_EQ(scenes.Current().name(), "Main");
    EXPECT_NE(scenes.Current().Find("Menu"), nullptr);
    EXPECT_EQ(scenes.Current().Find("Bar"), nullptr);
    // The handles turn false once their objects are gone, so they can be tested where the raw
    // pointers could not.
    EXPECT_FALSE(bar);
    EXPECT_FALSE(askerRef);
    EXPECT_FALSE(doomedRef);

    EXPECT_EQ(gEvents,
              (std::vector<std::string>{"Start", "asked in Loading", "OnDisable", "OnDestroy@Doomed"}));
    EXPECT_FALSE(scenes.loadPending());
    EXPECT_NE(PhysicsWorld::Of(scenes.Current()), nullptr);
    EXPECT_EQ(SceneManager::Of(scenes.Current()), &scenes);
}

TEST_F(SceneManagerTest, SurvivorsMoveAsTheyAreWithTimeCallsAndTasks) {
    Scene& loading = scenes.Current();
    GameObject* pool = loading.CreateObject("Pool");
    GameObject* tile = loading.CreateObject("Tile", pool);
    auto* w = tile->AddComponent<Watcher>();
    ASSERT_TRUE(scenes.DontDestroyOnLoad(pool));
    EXPECT_FALSE(scenes.DontDestroyOnLoad(tile)) << "only roots survive by themselves";
    scenes.Tick(0.25f);
    scenes.Tick(0.25f); // started, and half a second on the clock
    w->Invoke("Ring", 1.0f);
    w->StartCoroutine(w->Count());
    // Taken after the coroutine has run to its first wait, so the later difference is frames only.
    const int ticksBefore = w->ticks;
    gEvents.clear();

    ASSERT_TRUE(scenes.Load("Main"));
    ASSERT_TRUE(scenes.Load("Loading")) << "and on through a second change";
    // Fetched again because the reference taken at the top named a scene that the two loads have
    // replaced.
    Scene& now = scenes.Current();
    EXPECT_EQ(now.Find("Tile"), tile);
    EXPECT_EQ(tile->scene(), &now);
    EXPECT_TRUE(tile->activeInHierarchy());
    EXPECT_EQ(Ref<Watcher>(w).get(), w);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(gEvents.empty()) << "no callbacks for the move: " << gEvents.front();
    EXPECT_DOUBLE_EQ(now.time().time, 0.5);

    const int updatesBefore = w->updates;
    // The clock goes from 0.5 to 1.25 s in three frames. The fourth reaches 1.5 s, which is the
    // 0.5 s at the time of the call plus its delay of 1 s.
    for (int i = 0; i < 3; ++i) now.Tick(0.25f);
    EXPECT_EQ(w->updates, updatesBefore + 3);
    EXPECT_EQ(w->ticks, ticksBefore + 3);
    EXPECT_TRUE(gEvents.empty()) << "the delayed call is due at 1.5 s, not before";
    now.Tick(0.25f);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"Ring@Loading"}));
}

TEST_F(SceneManagerTest, SurvivorsBoxesJoinTheNewPhysicsWorld) {
    GameObject* pool = scenes.Current().CreateObject("Pool");
    pool->AddComponent<BoxCollider>();
    scenes.DontDestroyOnLoad(pool);
    ASSERT_TRUE(scenes.Load("Main"));
    PhysicsWorld* world = PhysicsWorld::Of(scenes.Current());
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->colliderCount(), 1u);
    RaycastHit hit;
    // The ray starts 5 above the origin and reaches 5 below it, passing through the pool, which
    // was never moved.
    EXPECT_TRUE(world->Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, PhysicsWorld::kAllLayers, hit));
}

TEST_F(SceneManagerTest, RefusedRequestsAndTheLastRequestWins) {
    EXPECT_FALSE(scenes.LoadSceneAsync("Nowhere"));
    EXPECT_FALSE(scenes.Load("Nowhere"));
    EXPECT_FALSE(scenes.loadPending());
    EXPECT_EQ(scenes.Current().name(), "Loading");

    EXPECT_TRUE(scenes.LoadSceneAsync("Main"));
    // Both requests are accepted before any frame runs, and the tick acts on the second alone.
    EXPECT_TRUE(scenes.LoadSceneAsync("Loading"));
    scenes.Tick(0.02f);
    EXPECT_EQ(scenes.Current().name(), "Loading");
    EXPECT_NE(scenes.Current().Find("Bar"), nullptr);

    GameObject* gone = scenes.Current().CreateObject("Gone");
    scenes.DontDestroyOnLoad(gone);
    scenes.Current().DestroyImmediate(gone);
    ASSERT_TRUE(scenes.Load("Main"));
    // The one root is "Menu", made by the builder.
    EXPECT_EQ(scenes.Current().roots().size(), 1u) << "a destroyed survivor is simply forgotten";
}

// At the end of the process the objects get the same last callbacks, in the same order, as
// when the manager is destroyed, including those a callback sets off; their handles stay
// good, as nothing is freed.
TEST(SceneManagerEnd, LastCallbacksMatchTheDestructors) {
    struct SwitchesOff : Component {
        ZARNIVO_COMPONENT(SwitchesOff)
        Ref<GameObject> other;
        void OnDisable() override {
            gEvents.push_back("SwitchesOff");
            if (GameObject* o = other.get()) o->SetActive(false);
        }
    };
    const auto build = [](SceneManager& m, Scene& s) {
        m.AddSystem<PhysicsWorld>();
        GameObject* pool = s.CreateObject("Pool");
        pool->AddComponent<Watcher>();
        s.CreateObject("Tile", pool)->AddComponent<Watcher>();
        GameObject* off = s.CreateObject("Off");
        off->AddComponent<Watcher>();
        off->SetActive(false); // woke, so it is told of its end, but is not switched off again
        GameObject* page = s.CreateObject("Page");
        // Page is the last root and holds a handle to the first, so ending Page changes Pool
        // before Pool's own turn comes. This is the callback that sets off others.
        page->AddComponent<SwitchesOff>()->other = pool;
        s.CreateObject("Button", page)->AddComponent<Watcher>();
    };
    std::vector<std::string> destroyed, ended;
    {
        SceneManager m;
        m.Register("Main", build);
        ASSERT_TRUE(m.Load("Main"));
        m.Tick(0.02f);
        gEvents.clear();
    }
    // Copied after the block has closed, because here it is the manager's destructor that produces
    // the events.
    destroyed = gEvents;
    Ref<GameObject> tile;
    {
        SceneManager m;
        m.Register("Main", build);
        ASSERT_TRUE(m.Load("Main"));
        m.Tick(0.02f);
        tile = m.Current().Find("Tile");
        gEvents.clear();
        m.EndWithProcess();
        EXPECT_FALSE(m.hasScene());
        // Copied while the manager still exists, so nothing its destructor might log can slip into
        // the comparison.
        ended = gEvents;
    }
    EXPECT_EQ(ended, destroyed);
    // Roots from the last: the page switches the pool off (pool, tile), then the button.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"SwitchesOff", "OnDisable", "OnDisable", "OnDisable",
                                                   "OnDestroy@Button", "OnDestroy@Off", "OnDestroy@Pool",
                                                   "OnDestroy@Tile"}));
    // Checked after the second manager has gone out of scope, so the handle has outlived it.
    EXPECT_TRUE(tile);
}

} // namespace
} // namespace zarnivo
