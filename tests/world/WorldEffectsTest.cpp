/*
 * Ticks a headless scene in steps of 0.02 and reads back what the world's visual effects wrote:
 * the curvature, fog and sky values in the shared RenderSettings, the colours of mesh renderers
 * and the rotation of objects. The effects take their orders from Modules, such as the game
 * status, speed, hero and effect level, so a test sets those and the component's fields before it
 * steps. Modules and RenderSettings are global, and the fixture resets them around each test.
 * Table tests swap in an empty scene for each case, but the globals carry over from case to case
 * unless the loop sets them again.
 */
#include "core/Modules.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "world/ChangeHeightFog.h"
#include "world/ChangeLightFence.h"
#include "world/CurvedController.h"
#include "world/RotateQuads.h"
#include "world/RotateSkyBox.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace zarnivo {
namespace {

// A headless scene where one tick is one physics step and one frame, with the look of the
// world back at its defaults.
class WorldEffectsTest : public ::testing::Test {
protected:
    // Fifty steps make one second, which the sky and spinner tests count on when they call
    // Step(50).
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        // The status is set after this reset, which would otherwise undo it. The fixed seed gives
        // the random draws the same sequence in each run.
        Modules.reset();
        Modules.statusGame = StatusGame::play;
        RenderSettings::Current() = RenderSettings{};
        Random::Shared().Seed(11);
    }
    void TearDown() override {
        // Modules may still point at objects of the scene, such as the hero of the fog tests. The
        // fixture's scene is destroyed only after TearDown, so the pointers are dropped while
        // their targets exist.
        Modules.reset();
        RenderSettings::Current() = RenderSettings{};
    }

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) scene.Tick(kStep);
    }

    // A drift with the same bounds and a fixed pace for all four values, all starting at `start`.
    CurvedController* MakeDrift(float start, float lo, float hi, float pace) {
        auto* c = scene.CreateObject("Curved")->AddComponent<CurvedController>();
        c->minXBend = c->minYBend = c->minXBias = c->minYBias = lo;
        c->maxXBend = c->maxYBend = c->maxXBias = c->maxYBias = hi;
        // Both ends of each pace range are equal, so the random draw has one possible result and
        // tests can expect exact values.
        c->speedXBend = c->speedYBend = c->speedXBias = c->speedYBias = glm::vec2(pace, pace);
        // The starting values go into RenderSettings and not into the component, because the drift
        // moves the values it finds there.
        RenderSettings& r = RenderSettings::Current();
        r.xBend = r.yBend = r.xBias = r.yBias = start;
        return c;
    }
    static std::vector<float> Curvature() {
        const RenderSettings& r = RenderSettings::Current();
        return {r.xBend, r.yBend, r.xBias, r.yBias};
    }
    // The flags come in the same order as the values of Curvature.
    static std::vector<bool> Running(const CurvedController* c) {
        return {c->mesRunXBend, c->mesRunYBend, c->mesRunXBias, c->mesRunYBias};
    }

    // Each case of a table gets an empty scene; `scene` keeps naming it.
    void FreshScene() { holder.emplace(); }

    // Must stay declared before the reference, since members are initialised in declaration order.
    // FreshScene rebuilds the Scene in the optional's own storage, which is why the reference goes
    // on working, but pointers to objects of the old scene are dead after it.
    std::optional<Scene> holder{std::in_place};
    Scene& scene = *holder;
};

TEST_F(WorldEffectsTest, DriftMovesAtTheScaledPaceAndRestsOnlyPastABound) {
    struct Expect {
        float value;
        bool running;
    };
    // Each move is pace times speedGame, with no factor for the step length: 0.5 * 0.5 = 0.25
    // upward, and -0.25 * 2 = -0.5 downward. The second case therefore lands on -1.0 in its first
    // move, still running, and ends on the one after. These fractions are exact in binary, so
    // landing on a bound is not blurred by rounding.
    const struct {
        const char* name;
        float start, pace, speedGame;
        std::vector<Expect> steps; // after each physics step
    } cases[] = {
        // The first step only draws; landing on 1.0 keeps going; passing it clamps and ends;
        // the next step draws again, pointing outward, and ends once more.
        {"upward to the top",
         0.0f,
         0.5f,
         0.5f,
         {{0.0f, true},
          {0.25f, true},
          {0.5f, true},
          {0.75f, true},
          {1.0f, true},
          {1.0f, false},
          {1.0f, true},
          {1.0f, false}}},
        {"downward to the bottom",
         -0.5f,
         -0.25f,
         2.0f,
         {{-0.5f, true}, {-1.0f, true}, {-1.0f, false}, {-1.0f, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene has to be replaced before MakeDrift, because the drift lives in it.
        FreshScene();
        Modules.speedGame = c.speedGame;
        CurvedController* drift = MakeDrift(c.start, -1.0f, 1.0f, c.pace);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            Step();
            for (float v : Curvature()) EXPECT_FLOAT_EQ(v, c.steps[i].value);
            for (bool r : Running(drift)) EXPECT_EQ(r, c.steps[i].running);
            // The scaled move stays readable in every step, also in those where the drift has just
            // ended.
            EXPECT_FLOAT_EQ(drift->valueXBias, c.pace * c.speedGame);
        }
    }
}

TEST_F(WorldEffectsTest, RandomDriftNeverLeavesItsBounds) {
    auto* c = scene.CreateObject("Curved")->AddComponent<CurvedController>();
    // The four ranges differ, and those of yBend and yBias overlap no other, so bounds applied to
    // the wrong value would show up.
    c->minXBend = -0.2f, c->maxXBend = 0.2f;
    c->minYBend = -2.0f, c->maxYBend = -1.0f;
    c->minXBias = 0.0f, c->maxXBias = 0.1f;
    c->minYBias = 7.95f, c->maxYBias = 8.05f;
    Modules.speedGame = 3.0f;
    const RenderSettings& r = RenderSettings::Current();
    bool movedX = false;
    for (int i = 0; i < 2000; ++i) {
        Step();
        // The checks begin with the first step, which only draws a move, so the starting values
        // must lie within the bounds too.
        ASSERT_GE(r.xBend, -0.2f);
        ASSERT_LE(r.xBend, 0.2f);
        ASSERT_GE(r.yBend, -2.0f);
        ASSERT_LE(r.yBend, -1.0f);
        ASSERT_GE(r.xBias, 0.0f);
        ASSERT_LE(r.xBias, 0.1f);
        ASSERT_GE(r.yBias, 7.95f);
        ASSERT_LE(r.yBias, 8.05f);
        movedX = movedX || r.xBend != 0.0f;
    }
    // Without this, a drift that never moved would pass the bounds checks.
    EXPECT_TRUE(movedX);
}

TEST_F(WorldEffectsTest, DriftFreezesOutsidePlayAndGoesOnAfter) {
    CurvedController* drift = MakeDrift(0.0f, -1.0f, 1.0f, 0.125f);
    Step(3); // draw, then two moves
    // Two moves of 0.125 make 0.25. The factor speedGame stays in the expectation because this
    // test leaves it at its reset value.
    EXPECT_FLOAT_EQ(RenderSettings::Current().yBend, 0.25f * Modules.speedGame);
    for (StatusGame s :
         {StatusGame::pause, StatusGame::over, StatusGame::bonusEffect, StatusGame::flyScene}) {
        Modules.statusGame = s;
        Step(5);
        EXPECT_FLOAT_EQ(RenderSettings::Current().yBend, 0.25f * Modules.speedGame);
    }
    Modules.statusGame = StatusGame::play;
    Step();
    // One step after play returns, the value is already one move further: 0.25 + 0.125 = 0.375. A
    // drift that drew afresh on resuming would spend this step drawing and still show 0.25.
    EXPECT_FLOAT_EQ(RenderSettings::Current().yBend, 0.375f * Modules.speedGame);
    EXPECT_TRUE(drift->mesRunYBend);
}

TEST_F(WorldEffectsTest, CurvedWorldOffHidesTheDriftUntilShown) {
    Modules.curvedWorld = 0;
    CurvedController* drift = MakeDrift(0.5f, -1.0f, 1.0f, 0.1f);
    Step(10);
    // The drift switches off its own object when the curved world is off, so ten steps start no
    // run and leave the values at 0.5. The check of myCurved shows that its setup has happened all
    // the same.
    EXPECT_FALSE(drift->gameObject().activeSelf());
    EXPECT_FALSE(RenderSettings::Current().curvedWorld) << "the saved choice decides the drawing";
    EXPECT_EQ(drift->myCurved, &RenderSettings::Current());
    EXPECT_EQ(Running(drift), std::vector<bool>(4, false));
    EXPECT_EQ(Curvature(), std::vector<float>(4, 0.5f));

    // Showing the object is enough to start the drift, although curvedWorld is still 0. The first
    // step only draws, so all four run while the values have not moved yet.
    drift->gameObject().SetActive(true);
    Step();
    EXPECT_EQ(Running(drift), std::vector<bool>(4, true));
    EXPECT_EQ(Curvature(), std::vector<float>(4, 0.5f));
}

TEST_F(WorldEffectsTest, FogDrawsInAndBackdropFadesWithHeight) {
    // The numbers fit a full height of 50. At 25 half is left: 70 * 0.5 = 35, 130 * 0.5 = 65 and
    // alpha 0.5. At 50 the start and the alpha reach 0, while the end stops at 30 so that the fog
    // keeps some depth.
    const struct {
        float height, start, end, alpha;
    } cases[] = {
        {0.0f, 70.0f, 130.0f, 1.0f},
        {25.0f, 35.0f, 65.0f, 0.5f},
        {50.0f, 0.0f, 30.0f, 0.0f},
        {80.0f, 0.0f, 30.0f, 0.0f}, // above the top: stays at the minimum, never below alpha 0
    };
    Modules.statusGame = StatusGame::flyScene;
    GameObject* hero = scene.CreateObject("Hero");
    Modules.mainCharacter = hero;
    auto* backdrop = scene.CreateObject("City")->AddComponent<MeshRenderer>();
    auto* fog = scene.CreateObject("Camera")->AddComponent<ChangeHeightFog>();
    fog->matBGFakeCity = backdrop;
    // The origin's alpha of 0.9 differs from the alpha of 1 expected at height 0: in flight the
    // height alone sets the alpha, and only the colour channels come from here.
    fog->colorOrigin = {0.8f, 0.6f, 0.4f, 0.9f};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        hero->transform().SetPosition({0.0f, c.height, 0.0f});
        Step();
        EXPECT_NEAR(RenderSettings::Current().fogStartDistance, c.start, 1e-4f);
        EXPECT_NEAR(RenderSettings::Current().fogEndDistance, c.end, 1e-4f);
        EXPECT_FLOAT_EQ(backdrop->color.a, c.alpha);
        EXPECT_FLOAT_EQ(backdrop->color.r, 0.8f);
        EXPECT_FLOAT_EQ(backdrop->color.b, 0.4f);
    }

    // Called with the hero still at height 80, so the values must come back without regard to the
    // height, this time including the origin's alpha of 0.9.
    fog->ResetValue();
    EXPECT_FLOAT_EQ(RenderSettings::Current().fogStartDistance, 70.0f);
    EXPECT_FLOAT_EQ(RenderSettings::Current().fogEndDistance, 130.0f);
    EXPECT_EQ(backdrop->color, glm::vec4(0.8f, 0.6f, 0.4f, 0.9f));
}

TEST_F(WorldEffectsTest, FogIsLeftAloneOutsideTheFlightOrWithoutAHero) {
    const struct {
        const char* name;
        StatusGame status;
        bool hero;
        float maxHeight;
    } cases[] = {
        {"playing", StatusGame::play, true, 50.0f},
        {"paused", StatusGame::pause, true, 50.0f},
        {"no hero", StatusGame::flyScene, false, 50.0f},
        {"zero height scale", StatusGame::flyScene, true, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreshScene();
        // The settings outlive FreshScene, so they are reset here to keep one case from passing or
        // failing on another's fog.
        RenderSettings::Current() = RenderSettings{};
        Modules.statusGame = c.status;
        GameObject* hero = scene.CreateObject("Hero");
        // At this height a working fog would show 35 and 65, so finding 70 and 130 below proves
        // that it did nothing.
        hero->transform().SetPosition({0.0f, 25.0f, 0.0f});
        Modules.mainCharacter = c.hero ? hero : nullptr;
        auto* backdrop = scene.CreateObject("City")->AddComponent<MeshRenderer>();
        auto* fog = scene.CreateObject("Camera")->AddComponent<ChangeHeightFog>();
        fog->matBGFakeCity = backdrop;
        // With a zero scale, the hero's height cannot be turned into a fraction of it, and the
        // expected result is that nothing changes.
        fog->maxHeight = c.maxHeight;
        Step(3);
        EXPECT_FLOAT_EQ(RenderSettings::Current().fogStartDistance, 70.0f);
        EXPECT_FLOAT_EQ(RenderSettings::Current().fogEndDistance, 130.0f);
        EXPECT_EQ(backdrop->color, glm::vec4(1.0f));
    }
}

TEST_F(WorldEffectsTest, SkyTurnsWithTheClockExceptOnLowEffects) {
    auto* sky = scene.CreateObject("Sky")->AddComponent<RotateSkyBox>();
    sky->speed = 2.0f;
    const RenderSettings& r = RenderSettings::Current();
    Step(50);
    // The angle is speed times the scene's clock, not a sum of small turns: after one second it is
    // about 2.
    EXPECT_NEAR(r.skyRotation, 2.0f * static_cast<float>(scene.time().time), 1e-3f);
    EXPECT_GT(r.skyRotation, 1.9f);

    Modules.reducedEffect = 2;
    const float stopped = r.skyRotation;
    Step(50);
    EXPECT_FLOAT_EQ(r.skyRotation, stopped);

    // Back on medium: the sky jumps to where the clock says, not where it stopped.
    Modules.reducedEffect = 1;
    Step();
    EXPECT_NEAR(r.skyRotation, 2.0f * static_cast<float>(scene.time().time), 1e-3f);
    // The clock ran on through the second spent on low effects, so the angle catches up by about 2
    // in a single step.
    EXPECT_GT(r.skyRotation, stopped + 1.9f);
}

TEST_F(WorldEffectsTest, FenceLightsCycleThroughTheirColours) {
    const glm::vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1}, yellow{1, 1, 0, 1};
    const struct {
        const char* name;
        bool withYellow;
        std::vector<glm::vec4> shown;
    } cases[] = {
        {"with yellow", true, {green, yellow, red, green, yellow, red}},
        {"without yellow", false, {green, red, green, red}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreshScene();
        auto light = [&](glm::vec4 colour) {
            auto* m = scene.CreateObject("Light")->AddComponent<MeshRenderer>();
            m->color = colour;
            return m;
        };
        GameObject* fenceObject = scene.CreateObject("Fence");
        auto* mesh = fenceObject->AddComponent<MeshRenderer>();
        mesh->color = yellow; // whatever it showed, the first change is green
        auto* fence = fenceObject->AddComponent<ChangeLightFence>();
        fence->lightRed = light(red);
        fence->lightGreen = light(green);
        if (c.withYellow) fence->lightYellow = light(yellow);
        // Set to false on purpose: the first step must turn it to true by itself, which is what
        // makes green the first change whatever the mesh showed.
        fence->lightRedNow = false;
        // A wait of 100 seconds keeps the timed change from cutting in between the direct calls
        // below.
        fence->timeChange = {100.0f, 100.0f};
        Step();
        EXPECT_TRUE(fence->lightRedNow);
        EXPECT_TRUE(fence->IsInvoking("UpdateNewLight"));
        // Each list holds two full rounds, so the return from red to green is covered. With no
        // yellow light set, green is followed directly by red.
        for (const glm::vec4& colour : c.shown) {
            fence->UpdateNewLight();
            EXPECT_EQ(mesh->color, colour);
        }
    }
}

TEST_F(WorldEffectsTest, FenceLightChangesOnItsOwnAfterTheWait) {
    GameObject* fenceObject = scene.CreateObject("Fence");
    auto* mesh = fenceObject->AddComponent<MeshRenderer>();
    auto* green = scene.CreateObject("Green")->AddComponent<MeshRenderer>();
    green->color = {0, 1, 0, 1};
    green->texture = "lamp";
    auto* fence = fenceObject->AddComponent<ChangeLightFence>();
    fence->lightGreen = green;
    // Equal ends fix the wait at 0.1, which is five steps. Four steps reach 0.08 and show no
    // change; eight reach 0.16, past the first change but short of a second one at about 0.2.
    // Checking on either side of the fifth step avoids depending on rounding.
    fence->timeChange = {0.1f, 0.1f};
    Step(4);
    EXPECT_EQ(mesh->color, glm::vec4(1.0f));
    Step(4);
    EXPECT_EQ(mesh->color, green->color);
    EXPECT_EQ(mesh->texture, "lamp");
    EXPECT_FALSE(fence->lightRedNow);
    // The change has to book the next one, or the lights would stop after green.
    EXPECT_TRUE(fence->IsInvoking("UpdateNewLight"));
}

TEST_F(WorldEffectsTest, SpinnerTurnsAboutItsOwnZ) {
    const struct {
        float speed, tiltX, expectedZ;
    } cases[] = {
        {90.0f, 0.0f, 90.0f},
        {-45.0f, 0.0f, 315.0f},
        {90.0f, 30.0f, 90.0f}, // tilted: still about its own axis, the tilt stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        FreshScene();
        GameObject* g = scene.CreateObject("Spinner");
        g->transform().SetEulerAngles({c.tiltX, 0.0f, 0.0f});
        g->AddComponent<RotateQuads>()->speedRotate = c.speed;
        // One second of turning makes the angle equal the speed, in steps of 90 * 0.02 = 1.8
        // degrees. A turn of -45 is read back as 315, and the tolerance leaves room for rounding
        // added up over fifty steps.
        Step(50);
        const glm::vec3 e = g->transform().eulerAngles();
        EXPECT_NEAR(e.z, c.expectedZ, 0.05f);
        EXPECT_NEAR(e.x, c.tiltX, 0.05f);
    }
}

} // namespace
} // namespace zarnivo
