/*
 * Checks ShadowFixed by ticking a small scene and reading back shadowShow, the object it displays.
 * The fixture wires the component to a template, a ray point under the hero, a layer mask and two
 * pages held in the global Modules. Each test then moves the hero, changes the mask or game
 * status, or switches pages. A tick has to follow such a change before the shadow reflects it, and
 * the first tick with a page showing makes the shadow.
 */
#include "hero/ShadowFixed.h"

#include "core/Modules.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace zarnivo {
namespace {

constexpr float kFrame = 0.02f;

// A hero standing over a roof (top at y = 1, layer 3) and the two pages the shadow
// shows on.
class ShadowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Modules is global and outlives each test's scene, so it is reset before the new pages
        // are put in.
        Modules.reset();
        mainGame = scene.CreateObject("MainGame");
        highScore = scene.CreateObject("HighScore");
        highScore->SetActive(false);
        Modules.containMainGame = mainGame;
        Modules.containHighScore = highScore;
        Modules.statusGame = StatusGame::play;

        roof = scene.CreateObject("Roof");
        roof->layer = 3;
        roof->transform().SetLocalScale({10, 2, 10});
        roof->AddComponent<BoxCollider>();

        shadowTemplate = scene.CreateObject("ShadowTemplate");
        shadowTemplate->SetActive(false);
        hero = scene.CreateObject("Hero");
        hero->transform().SetPosition({0, 6, 0});
        GameObject* feet = scene.CreateObject("Feet", hero);
        shadow = hero->AddComponent<ShadowFixed>();
        shadow->fakeShadow = shadowTemplate;
        shadow->pointRaycast = feet;
        shadow->colliderAllow = 1 << 3;
    }
    // The null test comes first because shadowShow is empty before the first tick and after
    // RemoveShadow. activeInHierarchy also counts a shadow under a hidden page as not visible.
    bool ShadowVisible() const { return shadow->shadowShow && shadow->shadowShow->activeInHierarchy(); }

    Scene scene;
    // Declared after scene because it is built from it, and so destroyed before it.
    PhysicsWorld world{scene};
    GameObject* mainGame = nullptr;
    GameObject* highScore = nullptr;
    GameObject* roof = nullptr;
    GameObject* shadowTemplate = nullptr;
    GameObject* hero = nullptr;
    ShadowFixed* shadow = nullptr;
};

TEST_F(ShadowTest, SitsJustAboveTheSurfaceUnderTheHero) {
    scene.Tick(kFrame);
    ASSERT_TRUE(shadow->shadowShow);
    EXPECT_TRUE(ShadowVisible());
    EXPECT_EQ(shadow->shadowShow->transform().parent(), &mainGame->transform());
    // The roof's top at 1 plus a lift of 0.1.
    EXPECT_NEAR(shadow->shadowShow->transform().position().y, 1.1f, 1e-4f);
    hero->transform().SetPosition({2, 6, 3});
    scene.Tick(kFrame);
    const glm::vec3 p = shadow->shadowShow->transform().position();
    EXPECT_NEAR(p.x, 2.0f, 1e-4f);
    EXPECT_NEAR(p.z, 3.0f, 1e-4f);
}

TEST_F(ShadowTest, HiddenWithoutASurfaceInReachAndBackWhenOneIsFound) {
    scene.Tick(kFrame);
    struct Case {
        const char* name;
        glm::vec3 hero;
        int mask;
        StatusGame status;
        bool visible;
    };
    // Rows run in order on one shadow, so a visible row after a hidden one proves it returns. With
    // the roof's top at 1, a hero at 52 is 51 above it and out of reach, while 50 leaves 49. The
    // roof spans x from -5 to 5, so 20 misses it.
    const Case cases[] = {
        {"over the roof", {0, 6, 0}, 1 << 3, StatusGame::play, true},
        {"more than 50 above it", {0, 52, 0}, 1 << 3, StatusGame::play, false},
        {"back within reach", {0, 50, 0}, 1 << 3, StatusGame::play, true},
        {"beside the roof", {20, 6, 0}, 1 << 3, StatusGame::play, false},
        {"roof layer not allowed", {0, 6, 0}, 1 << 4, StatusGame::play, false},
        {"bonus-road flash", {0, 6, 0}, 1 << 3, StatusGame::bonusEffect, false},
        {"after the flash", {0, 6, 0}, 1 << 3, StatusGame::play, true},
    };
    const GameObject* first = shadow->shadowShow.get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->transform().SetPosition(c.hero);
        shadow->colliderAllow = c.mask;
        Modules.statusGame = c.status;
        scene.Tick(kFrame);
        EXPECT_EQ(ShadowVisible(), c.visible);
        EXPECT_EQ(shadow->shadowShow.get(), first); // hidden and shown again, never remade
    }
}

TEST_F(ShadowTest, FollowsThePageAndCanBeRemoved) {
    // Neither page showing: nothing is made.
    mainGame->SetActive(false);
    scene.Tick(kFrame);
    EXPECT_FALSE(shadow->shadowShow);

    highScore->SetActive(true);
    scene.Tick(kFrame);
    ASSERT_TRUE(shadow->shadowShow);
    EXPECT_EQ(shadow->shadowShow->transform().parent(), &highScore->transform());

    // No tick runs between these calls and their checks, so both must take effect at once.
    shadow->SetActiveShadow(false);
    EXPECT_FALSE(ShadowVisible());
    shadow->RemoveShadow();
    EXPECT_FALSE(shadow->shadowShow);
    highScore->SetActive(false);
    mainGame->SetActive(true);
    // With the old shadow gone, this tick has to make a new one, under the page now showing.
    scene.Tick(kFrame);
    ASSERT_TRUE(shadow->shadowShow);
    EXPECT_EQ(shadow->shadowShow->transform().parent(), &mainGame->transform());
}

} // namespace
} // namespace zarnivo
