#include "engine/Scene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zarnivo {
namespace {

std::vector<std::string> gLog;

// Records every callback it receives, tagged with its own name.
class Recorder : public Component {
    ZARNIVO_COMPONENT(Recorder)
public:
    explicit Recorder(std::string name = "r") : tagName(std::move(name)) {}
    std::string tagName;
    static void describe(Fields<Recorder>& f) {
        f.field("tagName", &Recorder::tagName);
        f.routine("Ping", &Recorder::Ping);
    }
    void Ping() { gLog.push_back(tagName + ":Ping"); }

protected:
    void Awake() override { gLog.push_back(tagName + ":Awake"); }
    void OnEnable() override { gLog.push_back(tagName + ":OnEnable"); }
    void Start() override { gLog.push_back(tagName + ":Start"); }
    void FixedUpdate() override { gLog.push_back(tagName + ":FixedUpdate"); }
    void Update() override { gLog.push_back(tagName + ":Update"); }
    void LateUpdate() override { gLog.push_back(tagName + ":LateUpdate"); }
    void OnDisable() override { gLog.push_back(tagName + ":OnDisable"); }
    void OnDestroy() override { gLog.push_back(tagName + ":OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gLog.clear(); }
    Recorder* Add(GameObject* g, const std::string& name) { return g->AddComponent<Recorder>(name); }
    Scene scene;
};

TEST_F(LifecycleTest, CallbacksRunInEngineOrder) {
    GameObject* g = scene.CreateObject("hero");
    g->AddComponent<Recorder>();
    // Added to an active object: it wakes and is enabled at once.
    EXPECT_EQ(gLog, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    gLog.clear();
    scene.Tick(0.02f); // exactly one physics step
    EXPECT_EQ(gLog, (std::vector<std::string>{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
    gLog.clear();
    g->SetActive(false);
    scene.Destroy(g);
    EXPECT_EQ(gLog, (std::vector<std::string>{"r:OnDisable"}));
    scene.Tick(0.0f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"r:OnDisable", "r:OnDestroy"}));
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsParentsAndWakesLazily) {
    GameObject* parent = scene.CreateObject("parent");
    GameObject* child = scene.CreateObject("child", parent);
    child->SetActive(false);
    Add(child, "c");
    EXPECT_TRUE(gLog.empty()); // an inactive object does not wake its components
    parent->SetActive(false);
    child->SetActive(true);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(gLog.empty());
    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(gLog, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    gLog.clear();
    parent->SetActive(false);
    parent->SetActive(true); // wakes only once
    EXPECT_EQ(gLog, (std::vector<std::string>{"c:OnDisable", "c:OnEnable"}));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameStartOnTheNext) {
    struct Spawner : Component {
        ZARNIVO_COMPONENT(Spawner)
        int updates = 0;
        void Update() override {
            if (updates++ == 0) {
                scene()->CreateObject("late")->AddComponent<Recorder>("late");
            }
        }
    };
    scene.CreateObject("spawner")->AddComponent<Spawner>();
    scene.Tick(0.0f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
    gLog.clear();
    scene.Tick(0.0f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"late:Start", "late:Update", "late:LateUpdate"}));
}

TEST_F(LifecycleTest, HandlesDieWithTheirObjectAtTheEndOfTheFrame) {
    GameObject* g = scene.CreateObject("coin");
    GameObject* child = scene.CreateObject("sparkle", g);
    Ref<GameObject> ref(g), childRef(child);
    Ref<Recorder> comp(Add(child, "s"));
    scene.Destroy(g);
    EXPECT_TRUE(ref); // still there until the frame ends
    scene.Tick(0.0f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref, nullptr);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(comp);
    EXPECT_EQ(gLog.back(), "s:OnDestroy");
    // A new object in the same slot does not revive an old handle.
    GameObject* other = scene.CreateObject("other");
    EXPECT_FALSE(ref);
    EXPECT_NE(ref, Ref<GameObject>(other));
}

TEST_F(LifecycleTest, DestroyingDuringUpdateIsSafeForTheWalk) {
    struct Killer : Component {
        ZARNIVO_COMPONENT(Killer)
        Ref<GameObject> victim;
        void Update() override {
            if (victim) scene()->Destroy(victim.get());
            scene()->Destroy(&gameObject());
        }
    };
    GameObject* a = scene.CreateObject("a");
    GameObject* b = scene.CreateObject("b");
    auto* k = a->AddComponent<Killer>();
    k->victim = b;
    Add(b, "b");
    scene.Tick(0.0f);
    // b still updates this frame (destroys are deferred), then both are gone.
    EXPECT_EQ(gLog, (std::vector<std::string>{"b:Awake", "b:OnEnable", "b:Start", "b:Update", "b:LateUpdate",
                                              "b:OnDisable", "b:OnDestroy"}));
    EXPECT_TRUE(scene.roots().empty());
}

TEST_F(LifecycleTest, InstantiateDeepClonesAndRemapsInnerReferences) {
    struct Holder : Component {
        ZARNIVO_COMPONENT(Holder)
        Ref<GameObject> inside, outside;
        Ref<Recorder> recorder;
        std::vector<Ref<GameObject>> list;
        int value = 0;
        static void describe(Fields<Holder>& f) {
            f.field("inside", &Holder::inside);
            f.field("outside", &Holder::outside);
            f.field("recorder", &Holder::recorder);
            f.field("list", &Holder::list);
            f.field("value", &Holder::value);
        }
    };
    GameObject* world = scene.CreateObject("world");
    GameObject* tmpl = scene.CreateObject("tile");
    tmpl->SetActive(false);
    GameObject* coin = scene.CreateObject("coin", tmpl);
    coin->transform().SetLocalPosition({0, 1, 5});
    auto* rec = Add(coin, "rec");
    auto* h = tmpl->AddComponent<Holder>();
    h->inside = coin;
    h->outside = world;
    h->recorder = rec;
    h->list = {coin, world};
    h->value = 7;

    GameObject* copy = scene.Instantiate(*tmpl, world);
    ASSERT_NE(copy, tmpl);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->parent(), world);
    GameObject* copyCoin = copy->Find("coin");
    ASSERT_NE(copyCoin, nullptr);
    EXPECT_NE(copyCoin, coin);
    EXPECT_EQ(copyCoin->transform().localPosition(), glm::vec3(0, 1, 5));
    auto* ch = copy->GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->value, 7);
    EXPECT_EQ(ch->inside, copyCoin);
    EXPECT_EQ(ch->outside, world); // outside the tree: unchanged
    EXPECT_EQ(ch->recorder, copyCoin->GetComponent<Recorder>());
    EXPECT_EQ(ch->list[0], copyCoin);
    EXPECT_EQ(ch->list[1], world);
    EXPECT_TRUE(gLog.empty()); // cloned while inactive: nothing woke
    copy->SetActive(true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"rec:Awake", "rec:OnEnable"}));
}

TEST_F(LifecycleTest, FindingByNameAndLayers) {
    GameObject* root = scene.CreateObject("hero");
    GameObject* body = scene.CreateObject("Body", root);
    GameObject* hand = scene.CreateObject("Hand", body);
    GameObject* head = scene.CreateObject("Head", root);
    GameObject* otherHand = scene.CreateObject("Hand", head);
    // Depth first: the first child's subtree comes before the next sibling.
    EXPECT_EQ(GetChildObject(root, "Hand"), hand);
    EXPECT_EQ(GetChildObject(head, "Hand"), otherHand);
    EXPECT_EQ(GetChildObject(root, "Tail"), nullptr);
    EXPECT_EQ(scene.Find("Head"), head);
    SetLayer(root, 3, false);
    EXPECT_EQ(root->layer, 3);
    EXPECT_EQ(hand->layer, 0);
    SetLayer(root, 5, true);
    EXPECT_EQ(hand->layer, 5);
    EXPECT_EQ(otherHand->layer, 5);
}

// Components that override only some frame callbacks sit in only those walks, yet every
// walk keeps the order in which components were switched on, and one switched off and on
// again mid-walk moves to the end of each walk it belongs to.
struct OnlyUpdate : Component {
    ZARNIVO_COMPONENT(OnlyUpdate)
    std::string tagName;
    Ref<Component> toggle; // switched off and on again in this one's first Update
    void Update() override {
        gLog.push_back(tagName + ":Update");
        if (Component* c = toggle.get()) {
            toggle = nullptr;
            c->SetEnabled(false);
            c->SetEnabled(true);
        }
    }
};
struct OnlyLate : Component {
    ZARNIVO_COMPONENT(OnlyLate)
    std::string tagName;
    void LateUpdate() override { gLog.push_back(tagName + ":LateUpdate"); }
};
struct FixedBase : Component {
    void FixedUpdate() override { gLog.push_back("base:FixedUpdate"); }
};
struct InheritsFixed final : FixedBase {
    ZARNIVO_COMPONENT(InheritsFixed)
};
struct Quiet : Component {
    ZARNIVO_COMPONENT(Quiet)
};

TEST_F(LifecycleTest, FrameWalksHoldOnlyTheirCallbacksInEnableOrder) {
    EXPECT_EQ(OnlyUpdate::StaticType().frameCalls, kCallsUpdate);
    EXPECT_EQ(OnlyLate::StaticType().frameCalls, kCallsLateUpdate);
    EXPECT_EQ(InheritsFixed::StaticType().frameCalls, kCallsFixedUpdate);
    EXPECT_EQ(Quiet::StaticType().frameCalls, 0u);
    EXPECT_EQ(Recorder::StaticType().frameCalls, kCallsFixedUpdate | kCallsUpdate | kCallsLateUpdate);

    GameObject* g = scene.CreateObject("g");
    Recorder* a = Add(g, "a");
    auto* u = g->AddComponent<OnlyUpdate>();
    u->tagName = "u";
    auto* l = g->AddComponent<OnlyLate>();
    l->tagName = "l";
    g->AddComponent<InheritsFixed>();
    g->AddComponent<Quiet>();
    Recorder* b = Add(g, "b");
    Add(scene.CreateObject("h"), "c");
    scene.Tick(0.0f); // starts everything
    gLog.clear();
    u->toggle = Ref<Component>(static_cast<Component*>(a));
    scene.Tick(0.02f);
    // `a` ran its Update before `u` switched it off and on: not again in that walk.
    EXPECT_EQ(gLog, (std::vector<std::string>{
                        "a:FixedUpdate", "base:FixedUpdate", "b:FixedUpdate", "c:FixedUpdate",    //
                        "a:Update", "u:Update", "a:OnDisable", "a:OnEnable", "b:Update", "c:Update", //
                        "l:LateUpdate", "b:LateUpdate", "c:LateUpdate", "a:LateUpdate"}));
    gLog.clear();
    b->SetEnabled(false);
    b->SetEnabled(true);
    scene.Tick(0.02f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"b:OnDisable", "b:OnEnable",                                  //
                                              "base:FixedUpdate", "c:FixedUpdate", "a:FixedUpdate", "b:FixedUpdate", //
                                              "u:Update", "c:Update", "a:Update", "b:Update",               //
                                              "l:LateUpdate", "c:LateUpdate", "a:LateUpdate", "b:LateUpdate"}));
}

// Kept search answers, found or not, follow every change that could alter them.
TEST_F(LifecycleTest, KeptSearchesFollowTheTree) {
    EXPECT_EQ(scene.FindComponent<Quiet>(), nullptr); // "none" is kept too...
    GameObject* a = scene.CreateObject("a");
    GameObject* b = scene.CreateObject("b");
    auto* inB = b->AddComponent<Quiet>();
    EXPECT_EQ(scene.FindComponent<Quiet>(), inB); // ...until something comes
    GameObject* deep = scene.CreateObject("deep", a);
    deep->SetActive(false);
    auto* inA = deep->AddComponent<Quiet>();
    EXPECT_EQ(scene.FindComponent<Quiet>(), inA); // depth first from the roots, off or on
    EXPECT_EQ(scene.FindComponentNamed("Quiet"), inA);
    deep->SetParent(b);
    EXPECT_EQ(scene.FindComponent<Quiet>(), inB); // b's own component before its child's
    scene.Destroy(inB);
    EXPECT_EQ(scene.FindComponent<Quiet>(), inA); // going already
    scene.Tick(0.0f);
    scene.DestroyImmediate(b);
    EXPECT_EQ(scene.FindComponent<Quiet>(), nullptr);
    EXPECT_EQ(scene.FindComponentNamed("Quiet"), nullptr);

    std::vector<Quiet*> on;
    auto* first = a->AddComponent<Quiet>();
    GameObject* child = scene.CreateObject("child", a);
    auto* second = child->AddComponent<Quiet>();
    scene.FindActiveComponents(on);
    EXPECT_EQ(on, (std::vector<Quiet*>{first, second}));
    child->SetActive(false);
    scene.FindActiveComponents(on);
    EXPECT_EQ(on, (std::vector<Quiet*>{first}));
    a->SetActive(false);
    child->SetActive(true); // still under a switched-off parent
    scene.FindActiveComponents(on);
    EXPECT_TRUE(on.empty());
    a->SetActive(true);
    scene.FindActiveComponents(on);
    EXPECT_EQ(on, (std::vector<Quiet*>{first, second}));

    // A move to another scene takes the answers of both along.
    Scene other;
    ASSERT_TRUE(other.MoveFrom(scene, a));
    EXPECT_EQ(scene.FindComponent<Quiet>(), nullptr);
    EXPECT_EQ(other.FindComponent<Quiet>(), first);
    scene.FindActiveComponents(on);
    EXPECT_TRUE(on.empty());
}

// A search for a base class, asked while a tree of mixed classes comes and goes: the
// answer is told by class, so a run of non-matching ones must not hide a matching one, and
// a subtree that leaves without the answer keeps it.
TEST_F(LifecycleTest, KeptSearchesForABaseClassSeeEveryClassThatDerives) {
    struct Loud : Quiet {
        ZARNIVO_COMPONENT(Loud)
    };
    GameObject* far = scene.CreateObject("far");
    auto* farQuiet = far->AddComponent<Quiet>();
    EXPECT_EQ(scene.FindComponent<Loud>(), nullptr);
    EXPECT_EQ(scene.FindComponent<Quiet>(), farQuiet);
    auto tile = std::make_unique<GameObject>("tile");
    tile->AddComponent<Recorder>("x");
    tile->AddComponent<Recorder>("y");
    auto* loud = tile->AddComponent<Loud>();
    GameObject* placed = scene.Adopt(std::move(tile));
    EXPECT_EQ(scene.FindComponent<Loud>(), loud);
    EXPECT_EQ(scene.FindComponent<Quiet>(), farQuiet) << "still the first one from the roots";
    GameObject* spare = scene.CreateObject("spare", placed);
    spare->AddComponent<Recorder>("z");
    scene.DestroyImmediate(spare);
    EXPECT_EQ(scene.FindComponent<Loud>(), loud);
    scene.DestroyImmediate(far);
    EXPECT_EQ(scene.FindComponent<Quiet>(), loud);
}

} // namespace
} // namespace zarnivo
