#include "ui/LoadController.h"

#include "app/GameContent.h"
#include "core/Modules.h"
#include "engine/SceneManager.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "world/CreatePoolTerrains.h"

#include <gtest/gtest.h>
#include <memory>

namespace zarnivo {
namespace {

// The shipped loading screen over a small tile pool (codes without templates still count
// as built, one per physics step), ticked at the physics rate.
class LoadControllerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(GameContent::Load(ZARNIVO_SOURCE_DIR "/data", error)) << error;
    }
    void SetUp() override { Modules.reset(); }
    void TearDown() override { Modules.reset(); }

    // Boots the loading screen; a pool of `tiles` codes, or no pool at all when negative.
    LoadController* Boot(int tiles) {
        Modules.reset();
        managed = std::make_unique<SceneManager>(); // a fresh launch: its own clock and survivors
        SceneManager& scenes = *managed;
        scenes.Register("Loading", [tiles](SceneManager& m, Scene& s) {
            s.clock().time().fixedDeltaTime = 0.02f;
            GameObject* screen = GameContent::Instantiate("Loading", s);
            auto* loader = screen->GetComponent<LoadController>();
            if (tiles < 0) return;
            GameObject* pool = s.CreateObject("PoolTerrains");
            pool->AddComponent<CreatePoolTerrains>()->listSceneTerrain = {
                ListCodeTerrain(std::vector<std::string>(static_cast<std::size_t>(tiles), "X"))};
            loader->poolTerrains = pool;
            m.DontDestroyOnLoad(pool);
        });
        scenes.Register("MainGame", [](SceneManager&, Scene& s) { s.CreateObject("Menu"); });
        EXPECT_TRUE(scenes.Load("Loading"));
        return Current().Find("Loading")->GetComponent<LoadController>();
    }
    double Now() { return managed->Current().time().time; }
    void Tick() { managed->Tick(0.02f); }
    Scene& Current() { return managed->Current(); }

    std::unique_ptr<SceneManager> managed;
};

TEST_F(LoadControllerTest, BarFollowsThePoolAndTheSceneChangesAfterTheClose) {
    const struct {
        int tiles;
        double completion; // when the bar is first seen full
    } cases[] = {
        {10, 1.22}, // started at 0.02, built from 1.02 one tile per step, checked every 0.02 s
        {-1, 1.04}, // no pool: nothing to wait for at the first check
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tiles);
        LoadController* loader = Boot(c.tiles);
        Ref<Image> bar = loader->imgProgress;
        Ref<GameObject> panel = loader->effectPanel;
        ASSERT_TRUE(bar && panel);
        const glm::vec4 colorEnd = loader->colorEnd;
        double full = -1, changed = -1;
        float lastFill = 0;
        while (changed < 0 && Now() < 5.0) {
            Tick();
            if (Current().name() == "MainGame") {
                changed = Now();
                break;
            }
            EXPECT_GE(bar->fillAmount, lastFill);
            lastFill = bar->fillAmount;
            EXPECT_EQ(bar->color, loader->BarColor(bar->fillAmount));
            if (bar->fillAmount < 1.0f) {
                EXPECT_NE(bar->color, colorEnd);
                EXPECT_FALSE(panel->activeSelf());
            } else if (full < 0) {
                full = Now();
                EXPECT_EQ(bar->color, colorEnd) << "exactly the end colour at completion";
                EXPECT_TRUE(panel->activeSelf());
            }
        }
        EXPECT_NEAR(full, c.completion, 1e-3);
        EXPECT_NEAR(changed - full, 1.2, 1e-3);
        if (c.tiles >= 0) {
            ASSERT_TRUE(Modules.poolTerrains) << "the pool survives the change";
            EXPECT_EQ(Modules.poolTerrains->scene(), &Current());
            EXPECT_EQ(Modules.poolTerrains->GetComponent<CreatePoolTerrains>()->GetPercent(), 1.0f);
        }
    }
}

TEST_F(LoadControllerTest, ClosingPanelCoversTheScreenBeforeTheChange) {
    LoadController* loader = Boot(3);
    Ref<GameObject> panel = loader->effectPanel;
    while (!panel->activeSelf()) Tick();
    auto* animator = panel->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    Tick();
    EXPECT_TRUE(animator->IsInState("Close"));
    for (int i = 0; i < 55; ++i) Tick(); // 1.1 s more, still on the loading screen
    ASSERT_EQ(Current().name(), "Loading");
    EXPECT_TRUE(animator->IsInState("Covered"));
    EXPECT_FALSE(loader->IsInvoking("CheckProgress")) << "the bar stops being checked once full";
}

} // namespace
} // namespace zarnivo
