/*
 * Runs a CameraController against a hero placed by hand and checks when it starts to follow, where
 * it settles and how other code steers it. The camera first waits for its menu animation to reach
 * the run state, then takes the hero as its target, stores its offset and angle and binds the
 * hero's links to itself. From then on it moves smoothly toward the target's position plus the
 * offset, unless a fixed view holds it in place. Modules and the AnimatorLibrary are shared
 * between tests, so the fixture resets both before building its scene.
 */
#include "hero/CameraController.h"

#include "core/Modules.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorLibrary.h"
#include "hero/HeroController.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace zarnivo {
namespace {

constexpr float kFrame = 0.02f;
// Serves both as the camera's menu position and as its offset from the hero. With the hero at the
// origin the two views coincide, so tests that must tell them apart move him first.
const glm::vec3 kOffset(0.0f, 6.0f, -9.0f);
const glm::vec3 kTilt(15.0f, 0.0f, 0.0f);

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A main camera whose menu animation takes half a second to reach "CameraMenuRun", and a
// hero puppet (his own behaviour switched off) that the tests place by hand.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Modules.reset();
        AnimatorLibrary::Clear();
        auto menu = std::make_shared<AnimatorController>();
        menu->name = "TestCameraMenu";
        menu->defaultState = "CameraMenu";
        AnimatorStateDef intro;
        intro.name = "CameraMenu";
        intro.duration = 0.5f;
        intro.next = "CameraMenuRun";
        AnimatorStateDef run;
        run.name = "CameraMenuRun";
        menu->states = {intro, run};
        AnimatorLibrary::Add(menu);

        hero = scene.CreateObject("Hero");
        heroCtl = hero->AddComponent<HeroController>();
        heroCtl->SetEnabled(false);
        // The camera is not handed the hero directly; the tests expect it to pick up this main
        // character once the animation is done.
        Modules.mainCharacter = hero;

        GameObject* cameraObject = scene.CreateObject("MainCamera");
        // The object stays inactive while it is put together, so its components are first enabled
        // with the controller name and origin fields already set.
        cameraObject->SetActive(false);
        animator = cameraObject->AddComponent<Animator>();
        animator->controller = "TestCameraMenu";
        camera = cameraObject->AddComponent<CameraController>();
        camera->originPoint = kOffset;
        camera->originAngle = kTilt;
        camera->ResetPointAngle();
        cameraObject->SetActive(true);
    }
    void TearDown() override { AnimatorLibrary::Clear(); }

    // Ticks whole frames. The small margin absorbs rounding in the summed time, so Run(0.4f) gives
    // 20 ticks and not 21.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) scene.Tick(kFrame);
    }
    // Waits at most 100 frames, or 2 s, which is ample for an intro of 0.5 s, so a camera that
    // does not start fails the test instead of looping forever.
    void StartFollowing() {
        for (int i = 0; i < 100 && !camera->mesStartFollow; ++i) scene.Tick(kFrame);
        ASSERT_TRUE(camera->mesStartFollow);
    }
    glm::vec3 CameraPosition() const { return camera->transform().position(); }
    glm::vec3 CameraAngles() const { return camera->transform().localEulerAngles(); }

    // Owns the objects that the pointers below refer to; tests do not free them.
    Scene scene;
    GameObject* hero = nullptr;
    HeroController* heroCtl = nullptr;
    Animator* animator = nullptr;
    CameraController* camera = nullptr;
};

TEST_F(CameraTest, WaitsForTheMenuAnimationThenSettlesOnTheHeroWithoutOvershoot) {
    hero->transform().SetPosition({5.0f, 0.0f, 0.0f});
    // Still inside the 0.5 s intro. The hero already stands at x = 5, so following too early would
    // move the camera off its start point.
    Run(0.4f);
    EXPECT_FALSE(camera->mesStartFollow);
    EXPECT_EQ(CameraPosition(), kOffset);

    StartFollowing();
    EXPECT_EQ(camera->objectFollow.get(), hero);
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(camera->deltaPoint, kOffset);
    EXPECT_EQ(camera->originDeltaPoint, kOffset);
    EXPECT_EQ(camera->deltaAngle, kTilt);
    // The hero's camera calls now reach this camera.
    ASSERT_TRUE(heroCtl->links.setTimeFollow);
    // The links are callables that the camera has filled in, and the assertion above guards
    // against calling an empty one.
    heroCtl->links.setTimeFollow(0.3f);
    EXPECT_EQ(camera->timeFollow, 0.3f);
    // Puts the normal smoothing time back, so the approach below runs with it.
    heroCtl->links.resetTimeFollow();

    const glm::vec3 goal = hero->transform().position() + kOffset;
    float lastX = CameraPosition().x;
    // Over 3 s the camera's x may only rise from 0 toward 5 and must not pass it; the 1e-5 allows
    // for float rounding.
    for (int i = 0; i < 150; ++i) {
        scene.Tick(kFrame);
        const float x = CameraPosition().x;
        EXPECT_GE(x, lastX - 1e-5f);
        EXPECT_LE(x, goal.x + 1e-5f);
        lastX = x;
    }
    ExpectNear(CameraPosition(), goal);
    ExpectNear(CameraAngles(), kTilt);
}

// In a tunnel, from a height of -1 up to but not including 14, the offset shrinks by (h + 1) /
// 2.5: at h = 2 the camera settles at 2 + 6 - 1.2 = 6.8. At -5 nothing is taken off, and at -10 a
// second, lower range applies, giving -4 - 4.28 = -8.28.
TEST_F(CameraTest, HeightOffsetDropsWithTheHeroOnlyInTunnels) {
    StartFollowing();
    struct Case {
        const char* name;
        float h;
        bool tunnel; // hoverbike not allowed
        bool flyScene, rocket, jumper, cable, bonusHidden;
        float cameraY;
    };
    // Each of the last five flags, set alone, cancels the lowering even in a tunnel, so the camera
    // settles at 2 + 6 = 8.
    const Case cases[] = {
        {"open sky, high", 30.0f, false, false, false, false, false, false, 36.0f},
        {"open sky, low", 2.0f, false, false, false, false, false, false, 8.0f},
        {"tunnel", 2.0f, true, false, false, false, false, false, 2.0f + 6.0f - 3.0f / 2.5f},
        {"tunnel at the base", -1.0f, true, false, false, false, false, false, 5.0f},
        {"tunnel below the base", -10.0f, true, false, false, false, false, false,
         -10.0f + 6.0f - 10.7f / 2.5f},
        {"below the base, above the lower range", -5.0f, true, false, false, false, false, false, 1.0f},
        {"tunnel just under the range", 13.9f, true, false, false, false, false, false,
         13.9f + 6.0f - 14.9f / 2.5f},
        {"tunnel at the top of the range", 14.0f, true, false, false, false, false, false, 20.0f},
        {"tunnel, balloon flight", 2.0f, true, true, false, false, false, false, 8.0f},
        {"tunnel, jetpack", 2.0f, true, false, true, false, false, false, 8.0f},
        {"tunnel, trampoline", 2.0f, true, false, false, true, false, false, 8.0f},
        {"tunnel, hoverbike", 2.0f, true, false, false, false, true, false, 8.0f},
        {"tunnel, bonus road", 2.0f, true, false, false, false, false, true, 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case writes all the flags again, because the cases share one camera and one set of
        // Modules.
        Modules.allowUseHoverbike = !c.tunnel;
        Modules.statusGame = c.flyScene ? StatusGame::flyScene : StatusGame::play;
        Modules.useRocket = c.rocket;
        Modules.useJumper = c.jumper;
        Modules.useCable = c.cable;
        heroCtl->hideMeshBonus = c.bonusHidden;
        hero->transform().SetPosition({0.0f, c.h, 0.0f});
        // Long enough for the camera to settle from wherever the case before left it.
        Run(4.0f);
        EXPECT_NEAR(CameraPosition().y, c.cameraY, 1e-3f);
        EXPECT_EQ(camera->deltaPoint, kOffset); // the adaptation never changes the stored offset
    }
}

TEST_F(CameraTest, ZeroHeightDivisorLeavesTheOffsetAlone) {
    // The height reduction is divided by this number. At zero the reduction is skipped, so the
    // camera settles at 2 + 6 = 8 as in open sky, where a division would give infinity.
    camera->numConver = 0.0f;
    StartFollowing();
    Modules.allowUseHoverbike = false;
    hero->transform().SetPosition({0.0f, 2.0f, 0.0f});
    Run(4.0f);
    EXPECT_NEAR(CameraPosition().y, 8.0f, 1e-3f);
}

TEST_F(CameraTest, FixedViewIgnoresTheHeroUntilTheHoldEnds) {
    StartFollowing();
    const glm::vec3 point(0.0f, 19.5f, -5.5f), angle(25.0f, 0.0f, 0.0f);
    camera->SetPointAngle(point, angle, 1.0f, 1.0f);
    EXPECT_EQ(CameraPosition(), point);
    EXPECT_EQ(camera->timeFollow, 1.0f);
    // Moving the hero during the hold makes any early following visible.
    hero->transform().SetPosition({5.0f, 0.0f, 0.0f});
    Run(0.9f);
    EXPECT_EQ(CameraPosition(), point);
    EXPECT_EQ(CameraAngles(), angle);
    // The total is now 1.2 s, past the hold of 1 s, so the camera must have left the fixed point.
    Run(0.3f);
    EXPECT_TRUE(camera->allowFollow);
    EXPECT_NE(CameraPosition(), point);
    Run(10.0f);
    ExpectNear(CameraPosition(), glm::vec3(5.0f, 0.0f, 0.0f) + kOffset);
    ExpectNear(CameraAngles(), kTilt);
}

TEST_F(CameraTest, HeroCallsSteerTheCamera) {
    StartFollowing();
    // Bound to this camera by the time it follows, so calls made here act on it as the hero's own
    // would.
    HeroLinks& links = heroCtl->links;

    GameObject* gate = scene.CreateObject("Gate");
    gate->transform().SetPosition({0.0f, 3.0f, 40.0f});
    links.setObjectFollow(gate);
    links.setTimeFollow(0.5f);
    EXPECT_EQ(camera->timeFollow, 0.5f);
    Run(5.0f);
    ExpectNear(CameraPosition(), glm::vec3(0.0f, 3.0f, 40.0f) + kOffset);

    // Back to the hero; the gate goes away.
    links.resetTimeFollow();
    EXPECT_EQ(camera->timeFollow, camera->originTimeFollow);
    // A null target means back to the main character, not no target. It is set before the gate is
    // destroyed, so the camera does not lose the object it follows.
    links.setObjectFollow(nullptr);
    EXPECT_EQ(camera->objectFollow.get(), hero);
    scene.Destroy(gate);
    Run(5.0f);
    ExpectNear(CameraPosition(), kOffset);

    // A balloon raises the offset; its landing puts it back.
    camera->UpdateDeltaPoint({0.0f, 3.0f, 0.0f});
    EXPECT_EQ(camera->deltaPoint, kOffset + glm::vec3(0.0f, 3.0f, 0.0f));
    links.resetDeltaPoint();
    EXPECT_EQ(camera->deltaPoint, kOffset);

    links.setTimeFollow(0.01f);
    // Starting from 0.01 gives this call something to change; the normal time is back at once,
    // with no tick in between.
    links.timeFollowToOrigin();
    EXPECT_EQ(camera->timeFollow, camera->originTimeFollow);

    // Lift-offs tilt the camera toward level, never past it.
    for (const auto& [lower, pitch] :
         {std::pair{10.0f, 5.0f}, std::pair{10.0f, 0.0f}, std::pair{3.0f, 0.0f}}) {
        // From the tilt of 15, lowering by 10 gives 5, the next 10 stops at 0 and the last 3
        // leaves it there. No tick runs in the loop, so the smoothing cannot pull the pitch back
        // up.
        links.lowerPitch(lower);
        EXPECT_NEAR(CameraAngles().x, pitch, 1e-3f);
    }
}

TEST_F(CameraTest, FollowedObjectDestroyedStopsTheCameraWhereItIs) {
    StartFollowing();
    GameObject* gate = scene.CreateObject("Gate");
    gate->transform().SetPosition({0.0f, 0.0f, 30.0f});
    camera->SetObjectFollow(gate);
    // A short run leaves the camera partway to the gate, so one that kept moving would be noticed.
    Run(0.2f);
    scene.Destroy(gate);
    scene.Tick(kFrame);
    // Recorded one tick after the destruction; from here the position must stay exactly the same.
    const glm::vec3 stopped = CameraPosition();
    Run(1.0f);
    EXPECT_EQ(CameraPosition(), stopped);
}

TEST_F(CameraTest, CallStartReturnsToTheMenuViewAndWaitsForTheAnimationAgain) {
    StartFollowing();
    hero->transform().SetPosition({5.0f, 0.0f, 0.0f});
    camera->UpdateDeltaPoint({0.0f, 3.0f, 0.0f});
    camera->SetPointAngle({0.0f, 19.5f, -5.5f}, {25.0f, 0.0f, 0.0f}, 5.0f, 1.0f);
    // Leaves several things for CallStart to undo: a raised offset, a changed smoothing time and a
    // hold that has not ended yet.
    Run(0.5f);

    camera->CallStart();
    EXPECT_EQ(CameraPosition(), kOffset);
    EXPECT_EQ(CameraAngles(), kTilt);
    // The offsets are zero until following starts again, and are then taken afresh.
    EXPECT_EQ(camera->deltaPoint, glm::vec3(0.0f));
    EXPECT_EQ(camera->deltaAngle, glm::vec3(0.0f));
    EXPECT_TRUE(camera->allowFollow);
    EXPECT_EQ(camera->timeFollow, camera->originTimeFollow);
    EXPECT_FALSE(camera->mesStartFollow);
    // A release left pending from the fixed view could otherwise fire during the new menu phase.
    EXPECT_FALSE(camera->IsInvoking("StartAllowFollow"));
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(animator->IsInState("CameraMenu"));

    // The intro has started over, so after 0.3 s of its 0.5 s the camera still ignores the hero at
    // x = 5.
    Run(0.3f);
    EXPECT_EQ(CameraPosition(), kOffset);
    StartFollowing();
    // The raise of 3 from before the restart has not survived.
    EXPECT_EQ(camera->deltaPoint, kOffset);
    Run(5.0f);
    ExpectNear(CameraPosition(), glm::vec3(5.0f, 0.0f, 0.0f) + kOffset);
}

TEST_F(CameraTest, FirstEnableKeepsTheNormalSmoothingTimeAndDisableStopsTheChecks) {
    GameObject* other = scene.CreateObject("OtherCamera");
    other->SetActive(false);
    auto* second = other->AddComponent<CameraController>();
    // Set while the object is inactive, because the first enable copies this value into
    // originTimeFollow.
    second->timeFollow = 0.4f;
    other->SetActive(true);
    EXPECT_EQ(second->originTimeFollow, 0.4f);
    EXPECT_TRUE(second->IsInvoking("CheckDoneAnimation"));

    second->SetEnabled(false);
    // Called without a name, this asks whether anything at all is still scheduled.
    EXPECT_FALSE(second->IsInvoking());
    // Changed while disabled to show that a later enable starts the checks again but does not take
    // 0.9 as the new normal time.
    second->timeFollow = 0.9f;
    second->SetEnabled(true);
    EXPECT_EQ(second->originTimeFollow, 0.4f);
    EXPECT_TRUE(second->IsInvoking("CheckDoneAnimation"));
}

} // namespace
} // namespace zarnivo
