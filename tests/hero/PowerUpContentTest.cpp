// The power-ups with the shipped scene data: a runner as the catalogue builds him, the
// carried items and boards fastened by their names, and the HUD's indicator templates.

#include "app/GameContent.h"
#include "core/Modules.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Image.h"
#include "hero/HeroController.h"
#include "hero/PanelShowUseItem.h"
#include "hero/PowerUpController.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Platform.h"
#include "world/PlaySparksSkis.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace zarnivo {
namespace {

// The prefabs are loaded once for the suite, while the scene, the hero and the state in Modules
// are built anew for each test.
class PowerUpContent : public ::testing::Test {
protected:
    // A failed load is kept in loaded_ and error_, so that SetUp can stop each test with the
    // reason.
    static void SetUpTestSuite() { loaded_ = GameContent::Load(ZARNIVO_SOURCE_DIR "/data", error_); }

    void SetUp() override {
        ASSERT_TRUE(loaded_) << error_;
        previous_ = Platform::Current();
        // The stock saved by pickups and boards goes to memory from here on, before the hero
        // exists. TearDown puts back the copy in previous_.
        Platform::Current().store = &store_;
        Modules.reset();
        scene_ = std::make_unique<Scene>("PowerUpContent");
        world_ = std::make_unique<PhysicsWorld>(*scene_);
        hero = GameContent::Instantiate("HeroBlue", *scene_);
        ASSERT_TRUE(hero);
        controller = hero->GetComponent<HeroController>();
        ASSERT_TRUE(controller);
        // The controller is added just when the prefab brings none, so the hero does not end up
        // with two.
        if (!hero->GetComponent<PowerUpController>()) hero->AddComponent<PowerUpController>();
        powerUps = hero->GetComponent<PowerUpController>();
        Modules.mainCharacter = hero;
        Modules.itemShoeLeft = Template("ItemShoeLeft");
        Modules.itemShoeRight = Template("ItemShoeRight");
        Modules.itemMagnet = Template("ItemMagnet");
        Modules.itemRocket = Template("ItemRocket");
        Modules.itemCable = Template("ItemCable");
        Modules.panelShowEatItemsLeft = Template("PanelShowEatItemsLeft");
        Modules.panelShowEatItemsRight = Template("PanelShowEatItemsRight");
        Modules.containMesItems = scene_->CreateObject("ContainMesItems");
        controller->mySkis = Template("Skis002");
        // With no consumables in stock and the tutorial off, neither the choice of indicator slots
        // nor the board button is affected by them.
        Modules.totalHeadStart = Modules.totalScoreBooster = 0;
        Modules.gameGuide = "NO";
        Modules.statusGame = StatusGame::play;
        // One step passes before the test body, so its first call does not meet a scene that has
        // never ticked.
        scene_->Tick(0.02f);
    }

    // The physics world was built on the scene and goes first. Modules holds pointers into that
    // scene, so it is reset once the scene is gone, and the platform is restored before store_
    // dies with the fixture.
    void TearDown() override {
        world_.reset();
        scene_.reset();
        Modules.reset();
        Platform::Current() = previous_;
    }

    // A missing prefab is recorded as a failure and null is returned. ASSERT_TRUE cannot be used
    // here, since it needs a function returning void.
    static const GameObject* Template(const std::string& name) {
        const GameObject* g = GameContent::Prefabs().Find(name);
        EXPECT_TRUE(g) << "no prefab " << name;
        return g;
    }

    // Walks the tree below the hero with a stack; the hero himself is not counted. An object
    // waiting to be destroyed is skipped together with its children, so a model that was just
    // taken off no longer counts.
    int Models(const std::string& name) const {
        int n = 0;
        std::vector<GameObject*> stack{hero};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            for (GameObject* c : g->children()) {
                if (c->destroyPending()) continue;
                n += c->name == name;
                stack.push_back(c);
            }
        }
        return n;
    }

    static inline bool loaded_ = false;
    static inline std::string error_;
    MemoryKeyValueStore store_;
    Platform previous_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<PhysicsWorld> world_;
    GameObject* hero = nullptr;
    HeroController* controller = nullptr;
    PowerUpController* powerUps = nullptr;
};

TEST_F(PowerUpContent, CarriedItemsFastenToTheShippedRunnerByTheirNames) {
    const struct {
        TypeItems kind;
        std::vector<std::string> models;
    } cases[] = {{TypeItems::sneaker, {"ShoeLeft", "ShoeRight"}},
                 {TypeItems::magnet, {"Magnet"}},
                 {TypeItems::jetpack, {"Rocket"}},
                 {TypeItems::hoverbike, {"Cable"}}};
    // The kinds follow each other on one hero without a reset, so the jetpack is still in use when
    // the hoverbike is taken. The models are counted with no step in between: they must be
    // fastened by the time RunFunctionItem returns.
    for (const auto& c : cases) {
        powerUps->RunFunctionItem(c.kind, 0.0f);
        for (const std::string& model : c.models) EXPECT_EQ(Models(model), 1) << model;
    }
    // The hoverbike took over from the jetpack.
    scene_->Tick(0.02f);
    EXPECT_EQ(Models("Rocket"), 0);
    powerUps->ResetItemUse();
    scene_->Tick(0.02f);
    for (const char* model : {"ShoeLeft", "ShoeRight", "Magnet", "Cable"})
        EXPECT_EQ(Models(model), 0) << model;
}

TEST_F(PowerUpContent, TheBoardFromStockCarriesItsSparks) {
    // One board in stock is what lets UseSkis go through.
    Modules.totalSkis = 1;
    controller->UseSkis();
    ASSERT_TRUE(controller->skisNow);
    // The ridden copy goes by "Skis", not by the name of its prefab "Skis002"; the counts by name
    // in the tests depend on that.
    EXPECT_EQ(controller->skisNow->name, "Skis");
    EXPECT_TRUE(controller->skisNow->GetComponentInChildren<PlaySparksSkis>());
    ASSERT_TRUE(controller->links.playSparks);
    // Nothing is expected after this call; it proves that the hook can be run on the shipped
    // board.
    controller->links.playSparks(true);
}

TEST_F(PowerUpContent, ShippedIndicatorsShowTheirIconAndDrainTheirBar) {
    powerUps->RunFunctionItem(TypeItems::magnet, 0.0f);
    powerUps->RunFunctionItem(TypeItems::sneaker, 0.0f);
    // 25 steps of 0.02 s are half a second: long enough for the bar to leave 1, too short for it
    // to reach 0.
    for (int i = 0; i < 25; ++i) scene_->Tick(0.02f);
    for (const auto& [kind, icon] :
         {std::pair{TypeItems::magnet, "icon-magnet"}, std::pair{TypeItems::sneaker, "icon-sneakers"}}) {
        PanelShowUseItem* panel = PanelShowUseItem::Find(kind);
        ASSERT_TRUE(panel) << icon;
        GameObject* iconObject = GetChildObject(&panel->gameObject(), "Icon");
        ASSERT_TRUE(iconObject);
        EXPECT_EQ(iconObject->GetComponent<Image>()->sprite, icon);
        ASSERT_TRUE(panel->imgProgressBar);
        EXPECT_GT(panel->totalTime, 0);
        EXPECT_LT(panel->imgProgressBar->fillAmount, 1.0f);
        EXPECT_GT(panel->imgProgressBar->fillAmount, 0.0f);
    }
}

} // namespace
} // namespace zarnivo
