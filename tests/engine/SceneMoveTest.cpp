#include "engine/Scene.h"
#include "engine/Task.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace zarnivo {
namespace {

// Counts its frames, its task's steps and its delayed calls, each tagged with the scene
// that ran it.
class Counter : public Component {
    ZARNIVO_COMPONENT(Counter)
public:
    static void describe(Fields<Counter>& f) { f.routine("Ring", &Counter::Ring); }
    std::vector<std::string> log;
    void Ring() { log.push_back("Ring@" + scene()->name()); }
    Task Steps() {
        for (;;) {
            log.push_back("Step@" + scene()->name());
            co_await NextFrame{};
        }
    }

protected:
    void Update() override { log.push_back("Update@" + scene()->name()); }
};

// An object put under an object of another scene used to stay on the old scene's lists:
// updated there after it had left, freed under its feet when either scene went.
TEST(SceneMoveTest, ParentsOfAnotherSceneAreRefusedAndMovingTakesEverythingAlong) {
    auto menu = std::make_unique<Scene>("Menu");
    Scene run("Run");
    GameObject* hero = menu->CreateObject("Hero");
    GameObject* holder = menu->CreateObject("Holder");
    GameObject* piece = menu->CreateObject("Piece", holder);
    auto* counter = piece->AddComponent<Counter>();
    GameObject* stage = run.CreateObject("Stage");
    menu->Tick(0.1f);
    run.Tick(0.1f); // the two clocks agree, as across a change of scenes
    counter->StartCoroutine(counter->Steps());
    counter->Invoke("Ring", 0.15f);
    counter->log.clear();

    EXPECT_FALSE(piece->SetParent(stage));
    EXPECT_EQ(piece->parent(), holder);
    EXPECT_EQ(piece->scene(), menu.get());
    auto template_ = std::make_unique<GameObject>("Template");
    EXPECT_FALSE(piece->SetParent(template_.get())) << "a parent of no scene";
    EXPECT_FALSE(template_->SetParent(hero)) << "a template is moved by its owner";
    EXPECT_TRUE(piece->SetParent(hero)) << "within its scene it moves";
    EXPECT_FALSE(hero->SetParent(piece)) << "never under its own subtree";

    piece->transform().SetLocalPosition({1, 2, 3});
    hero->transform().SetLocalPosition({10, 0, 0});
    ASSERT_TRUE(run.MoveFrom(*menu, piece));
    EXPECT_EQ(piece->scene(), &run);
    EXPECT_EQ(piece->parent(), nullptr);
    EXPECT_EQ(piece->transform().position(), glm::vec3(11, 2, 3)) << "it stays where it stood";
    EXPECT_EQ(hero->childCount(), 0);
    EXPECT_TRUE(piece->SetParent(stage));
    EXPECT_FALSE(run.MoveFrom(*menu, piece)) << "no longer in the menu";

    menu->Tick(0.1f);
    EXPECT_TRUE(counter->log.empty()) << counter->log.front();
    menu.reset(); // the old scene goes: nothing of the piece may go with it
    run.Tick(0.1f);
    run.Tick(0.1f);
    EXPECT_EQ(counter->log, (std::vector<std::string>{"Update@Run", "Step@Run", "Update@Run", "Ring@Run",
                                                      "Step@Run"}));
    ASSERT_EQ(stage->childCount(), 1);
    EXPECT_EQ(stage->GetChild(0), piece);
}

// Loaded templates are assembled in a scene of their own and taken out as they are: only
// what never woke may leave, and the handles inside and between them stay as they were.
TEST(SceneMoveTest, ReleasingTakesOutOnlyWhatNeverWokeAndKeepsItsHandles) {
    struct Linked : Counter {
        ZARNIVO_COMPONENT(Linked)
        Ref<GameObject> other;
        static void describe(Fields<Linked>& f) {
            f.field("other", &Linked::other);
            f.routine("Ring", &Linked::Ring);
        }
    };
    Scene staging("Staging");
    GameObject* holder = staging.CreateObject("Holder");
    holder->SetActive(false);
    GameObject* tile = staging.CreateObject("Tile", holder);
    GameObject* coin = staging.CreateObject("Coin", tile);
    auto* link = tile->AddComponent<Linked>();
    link->other = coin;
    link->Invoke("Ring", 0.0f); // asked of a sleeping component: it must not ring out there
    GameObject* awake = staging.CreateObject("Awake");
    awake->AddComponent<Counter>();
    awake->SetActive(false); // off again, but its component woke
    GameObject* lit = staging.CreateObject("Lit");

    EXPECT_EQ(staging.Release(lit), nullptr) << "switched on";
    EXPECT_EQ(staging.Release(awake), nullptr) << "woke once";
    std::unique_ptr<GameObject> released = staging.Release(tile);
    ASSERT_EQ(released.get(), tile);
    EXPECT_EQ(tile->scene(), nullptr);
    EXPECT_EQ(coin->scene(), nullptr);
    EXPECT_EQ(tile->parent(), nullptr);
    EXPECT_EQ(holder->childCount(), 0);
    EXPECT_EQ(link->other.get(), coin);
    EXPECT_EQ(staging.Release(tile), nullptr) << "no longer in the scene";
    staging.Tick(0.1f);
    EXPECT_TRUE(link->log.empty());

    Scene run("Run");
    GameObject* copy = run.Instantiate(*tile);
    EXPECT_EQ(copy->GetComponent<Linked>()->other.get(), copy->Find("Coin"));
}

} // namespace
} // namespace zarnivo
