#include "hero/CrashFeedback.h"

#include "core/Modules.h"
#include "engine/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "hero/HeroController.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace zarnivo {
namespace {

constexpr float kFrame = 0.02f;

// A hero puppet with a head, a camera carrying the feedback, a flash picture and a ring
// of stars; the tests set the run's state by hand, as the hero's own code would.
class CrashFeedbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        Modules.reset();
        hero = scene.CreateObject("Hero");
        heroCtl = hero->AddComponent<HeroController>();
        heroCtl->SetEnabled(false);
        GameObject* pelvis = scene.CreateObject("Pelvis");
        pelvis->SetParent(hero, false);
        GameObject* torso = scene.CreateObject("Torso");
        torso->SetParent(pelvis, false);
        head = scene.CreateObject("Head");
        head->SetParent(torso, false);
        head->transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
        hero->transform().SetPosition({2.5f, 0.0f, 0.0f});
        Modules.mainCharacter = hero;
        Modules.statusGame = StatusGame::play;
        Modules.distanceEnemy = 2;

        GameObject* flashObject = scene.CreateObject("Flash");
        flash = flashObject->AddComponent<Image>();
        stars = scene.CreateObject("Stars");
        for (int i = 0; i < 3; ++i) scene.CreateObject("Star")->SetParent(stars, false);

        GameObject* cameraObject = scene.CreateObject("MainCamera");
        cameraObject->transform().SetPosition({0.0f, 8.0f, -12.0f});
        camera = cameraObject->AddComponent<Camera>();
        feedback = cameraObject->AddComponent<CrashFeedback>();
        feedback->flash = flash;
        feedback->stars = stars;
        GameObject* burstObject = scene.CreateObject("BoardBreak");
        burstObject->SetActive(false);
        burstObject->transform().SetLocalPosition({0.0f, 0.3f, 0.0f});
        burst = burstObject->AddComponent<ParticleSystem>();
        burst->playOnAwake = false;
        burst->duration = 0.1f;
        burstObject->SetActive(true);
        feedback->boardBreak = burst;
        feedback->followHero = {Ref<GameObject>(burstObject)};
        Run(0.1f);
    }

    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) scene.Tick(kFrame);
    }
    void Crash(StatusHero fall) {
        heroCtl->statusHero = fall;
        Modules.statusGame = StatusGame::over;
    }
    float ShakeLength() const { return glm::length(camera->viewShake); }

    Scene scene;
    GameObject* hero = nullptr;
    HeroController* heroCtl = nullptr;
    GameObject* head = nullptr;
    Image* flash = nullptr;
    GameObject* stars = nullptr;
    Camera* camera = nullptr;
    CrashFeedback* feedback = nullptr;
    ParticleSystem* burst = nullptr;
};

TEST_F(CrashFeedbackTest, NothingShowsOrShakesWhileTheHeroRuns) {
    Run(0.5f);
    EXPECT_FALSE(flash->gameObject().activeSelf());
    EXPECT_FALSE(stars->activeSelf());
    EXPECT_EQ(camera->viewShake, glm::vec3(0.0f));
    EXPECT_EQ(camera->viewRoll, 0.0f);
}

TEST_F(CrashFeedbackTest, ACrashFlashesShakesTheViewOnlyAndCirclesStarsOverTheHeadUntilHeIsUp) {
    const glm::mat4 still = camera->ViewMatrix();
    const glm::vec3 cameraAt = camera->transform().position();
    Crash(StatusHero::fallA);
    Run(2 * kFrame);
    ASSERT_TRUE(flash->gameObject().activeSelf());
    EXPECT_GT(flash->color.a, 0.5f);
    EXPECT_GT(ShakeLength(), 0.05f);
    // The picture moves, the camera object does not.
    EXPECT_NE(camera->ViewMatrix(), still);
    EXPECT_EQ(camera->transform().position(), cameraAt);

    ASSERT_TRUE(stars->activeSelf());
    const glm::vec3 above = head->transform().position() + glm::vec3(0.0f, feedback->starsHeight, 0.0f);
    EXPECT_LT(glm::length(stars->transform().position() - above), 1e-4f);
    const float angle = stars->transform().localEulerAngles().y;
    Run(0.1f);
    EXPECT_NE(stars->transform().localEulerAngles().y, angle);

    // Flash and shake die out; the stars stay while he is down.
    Run(feedback->shakeTime + feedback->flashTime);
    EXPECT_FALSE(flash->gameObject().activeSelf());
    EXPECT_EQ(camera->viewShake, glm::vec3(0.0f));
    EXPECT_EQ(camera->viewRoll, 0.0f);
    EXPECT_EQ(camera->ViewMatrix(), still);
    EXPECT_TRUE(stars->activeSelf());

    // A continue puts him back on his feet: the stars go, and no new crash starts.
    heroCtl->statusHero = StatusHero::run;
    Modules.statusGame = StatusGame::play;
    Run(2 * kFrame);
    EXPECT_FALSE(stars->activeSelf());
    EXPECT_FALSE(flash->gameObject().activeSelf());
}

TEST_F(CrashFeedbackTest, AStumbleGivesASmallerShakeAndNoFlash) {
    Modules.distanceEnemy = 1;
    Run(kFrame);
    const float stumble = ShakeLength();
    EXPECT_GT(stumble, 0.0f);
    EXPECT_FALSE(flash->gameObject().activeSelf());
    // The chaser dropping back again is no knock.
    Run(feedback->shakeTime);
    Modules.distanceEnemy = 2;
    Run(kFrame);
    EXPECT_EQ(camera->viewShake, glm::vec3(0.0f));

    // Every fall is a crash; the shake of one is stronger than a stumble's at the same age.
    for (StatusHero fall : {StatusHero::fallA, StatusHero::fallB, StatusHero::fallC}) {
        heroCtl->statusHero = StatusHero::run;
        Modules.statusGame = StatusGame::play;
        Run(feedback->shakeTime + feedback->flashTime);
        Crash(fall);
        Run(kFrame);
        EXPECT_GT(ShakeLength(), stumble) << static_cast<int>(fall);
        EXPECT_TRUE(flash->gameObject().activeSelf()) << static_cast<int>(fall);
    }
}

TEST_F(CrashFeedbackTest, TheBoardBreakingKnocksTheViewAndItsBurstGoesOffWhereTheHeroIs) {
    // The burst keeps its height over the hero's feet, in his lane.
    hero->transform().SetPosition({-2.5f, 1.0f, 0.0f});
    Run(kFrame);
    const glm::vec3 at = burst->transform().position();
    EXPECT_FLOAT_EQ(at.x, -2.5f);
    EXPECT_FLOAT_EQ(at.y, 1.3f);
    EXPECT_EQ(camera->viewShake, glm::vec3(0.0f));

    burst->Play();
    Run(kFrame);
    EXPECT_GT(ShakeLength(), 0.0f);
    EXPECT_FALSE(flash->gameObject().activeSelf());
    // One knock per burst: the emitting burst does not start it again.
    Run(feedback->shakeTime);
    EXPECT_EQ(camera->viewShake, glm::vec3(0.0f));
}

} // namespace
} // namespace zarnivo
