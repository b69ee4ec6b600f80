/*
 * Checks how a rigid body moves from step to step under velocity, gravity, forces, sleep, frozen
 * axes, spin and placement by a script. The tests set a body up in a scene with a physics world,
 * tick it by kStep, then read the transform and velocity back. The expected numbers also fix the
 * order of work within a step. The last test plays a longer run twice, each time in a new scene,
 * and compares the recorded positions and events as text.
 */
#include "engine/physics/PhysicsFixture.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <glm/gtc/constants.hpp>

namespace zarnivo::physics_test {
namespace {

using RigidbodyTest = PhysicsFixture;

// A lone body in empty space, set up by a script, then stepped.
TEST_F(RigidbodyTest, MotionFollowsModeForcesAndConstraints) {
    // The numbers assume steps of 0.02 s and a velocity that changes before the position does.
    // Under gravity the speed is 1 and then 2 times 9.81 * 0.02, so two steps fall 1 + 2 = 3 times
    // 9.81 * 0.02 * 0.02. Moving first would give 0 + 1.
    const struct {
        const char* name;
        std::function<void(Rigidbody&)> setup;
        int steps;
        glm::vec3 position; // start is the origin
        glm::vec3 velocity;
        bool sleeping;
    } cases[] = {
        {"gravity", [](Rigidbody&) {}, 2, {0, -9.81f * 0.02f * 0.02f * 3, 0}, {0, -9.81f * 0.04f, 0}, false},
        {"no gravity keeps its velocity",
         [](Rigidbody& b) {
             b.useGravity = false;
             b.SetVelocity({1, 0, 2});
         },
         5,
         {0.1f, 0, 0.2f},
         {1, 0, 2},
         false},
        {"kinematic ignores gravity and forces",
         [](Rigidbody& b) {
             b.isKinematic = true;
             b.AddForce({0, 100, 0}, ForceMode::VelocityChange);
         },
         5,
         {0, 0, 0},
         {0, 0, 0},
         false},
        {"velocity change",
         [](Rigidbody& b) {
             b.useGravity = false;
             b.AddForce({0, -7, 0}, ForceMode::VelocityChange);
         },
         1,
         {0, -0.14f, 0},
         {0, -7, 0},
         false},
        {"impulse is divided by the mass",
         [](Rigidbody& b) {
             b.useGravity = false;
             b.mass = 2;
             b.AddForce({4, 0, 0}, ForceMode::Impulse);
         },
         1,
         {0.04f, 0, 0},
         {2, 0, 0},
         false},
        {"force acts over one step only",
         [](Rigidbody& b) {
             b.useGravity = false;
             b.mass = 2;
             // A force counts for the length of one step: 10 / 2 * 0.02 = 0.1. If it still acted
             // in the second step, the velocity would read 0.2.
             b.AddForce({0, 0, 10}, ForceMode::Force);
         },
         2,
         {0, 0, 0.1f * 0.02f * 2},
         {0, 0, 0.1f},
         false},
        {"massless body takes no infinite speed",
         [](Rigidbody& b) {
             b.useGravity = false;
             b.mass = 0;
             // Dividing by a mass of zero would give infinity. A speed of 1 from an impulse of
             // 1e-6 means the divisor is held at 1e-6.
             b.AddForce({1e-6f, 0, 0}, ForceMode::Impulse);
         },
         1,
         {0.02f, 0, 0},
         {1, 0, 0},
         false},
        {"frozen axes do not move",
         [](Rigidbody& b) {
             // Gravity stays on, so freezing y has to hold back the fall too. A frozen axis also
             // reports no velocity: the 3 along x reads 0, while z moves 1 * 5 * 0.02 = 0.1.
             b.freezePositionX = true;
             b.freezePositionY = true;
             b.SetVelocity({3, 0, 1});
         },
         5,
         {0, 0, 0.1f},
         {0, 0, 1},
         false},
        {"sleep stops it",
         [](Rigidbody& b) {
             b.SetVelocity({0, -5, 0});
             // Comes after SetVelocity because it has to clear a velocity that is already there.
             b.Sleep();
         },
         5,
         {0, 0, 0},
         {0, 0, 0},
         true},
        {"waking lets it fall again",
         [](Rigidbody& b) {
             b.Sleep();
             b.WakeUp();
         },
         2,
         {0, -9.81f * 0.02f * 0.02f * 3, 0},
         {0, -9.81f * 0.04f, 0},
         false},
        {"a velocity change wakes it",
         [](Rigidbody& b) {
             b.Sleep();
             b.useGravity = false;
             b.AddForce({0, 0, 5}, ForceMode::VelocityChange);
         },
         1,
         {0, 0, 0.1f},
         {0, 0, 5},
         false},
        {"moving to a place wakes it",
         [](Rigidbody& b) {
             b.Sleep();
             b.useGravity = false;
             // The step carries out the move and leaves no velocity behind; 2 units in 0.02 s
             // would otherwise read as 100 a second.
             b.MovePosition({2, 0, 0});
         },
         1,
         {2, 0, 0},
         {0, 0, 0},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        PhysicsWorld w(s);
        GameObject* g = s.CreateObject("body");
        g->AddComponent<BoxCollider>();
        Rigidbody* body = g->AddComponent<Rigidbody>();
        c.setup(*body);
        for (int i = 0; i < c.steps; ++i) s.Tick(kStep);
        const glm::vec3 p = g->transform().position();
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(p[a], c.position[a], 1e-5f) << "position axis " << a;
            EXPECT_NEAR(body->velocity()[a], c.velocity[a], 1e-4f) << "velocity axis " << a;
        }
        EXPECT_EQ(body->IsSleeping(), c.sleeping);
    }
}

// A change to the transform alone has to end the sleep, or a body moved in mid-air would hang
// there.
TEST_F(RigidbodyTest, ScriptMovingASleepingBodyWakesIt) {
    Rigidbody* body = Body("hero", {0, 5, 0});
    body->Sleep();
    Step(3);
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_EQ(body->transform().position(), glm::vec3(0, 5, 0));
    body->transform().SetPosition({1, 5, 0}); // the hero script sets its own position
    Step();
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_LT(body->transform().position().y, 5.0f);
}

// 50 steps of 0.02 s make one second, so the quarter turn about y takes forward from +z to +x. A
// frozen body keeps facing +z although its angular velocity is set.
TEST_F(RigidbodyTest, SpinTurnsTheBodyUnlessRotationIsFrozen) {
    for (bool frozen : {false, true}) {
        Scene s;
        PhysicsWorld w(s);
        GameObject* g = s.CreateObject("wheel");
        Rigidbody* body = g->AddComponent<Rigidbody>();
        body->useGravity = false;
        body->freezeRotation = frozen;
        body->SetAngularVelocity({0, glm::half_pi<float>(), 0}); // a quarter turn a second
        for (int i = 0; i < 50; ++i) s.Tick(kStep);
        const glm::vec3 forward = g->transform().forward();
        const glm::vec3 expected = frozen ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
        EXPECT_NEAR(glm::length(forward - expected), 0.0f, 1e-3f) << (frozen ? "frozen" : "spinning");
    }
}

// At 10 units a second the last two steps end at 0.2 and 0.4. A factor of 0.5 gives 0.3 and a
// factor of 0 the older position; without interpolation the factor changes nothing.
TEST_F(RigidbodyTest, InterpolationBlendsTheLastStepOnlyWhenAsked) {
    for (bool interpolate : {true, false}) {
        Scene s;
        PhysicsWorld w(s);
        GameObject* g = s.CreateObject("hero");
        Rigidbody* body = g->AddComponent<Rigidbody>();
        body->useGravity = false;
        body->interpolation = interpolate;
        body->SetVelocity({0, 0, 10});
        s.Tick(kStep);
        s.Tick(kStep);
        const float now = g->transform().position().z;
        ASSERT_NEAR(now, 0.4f, 1e-5f);
        EXPECT_NEAR(body->InterpolatedPosition(0.5f).z, interpolate ? 0.3f : now, 1e-5f);
        EXPECT_NEAR(body->InterpolatedPosition(0.0f).z, interpolate ? 0.2f : now, 1e-5f);
        g->transform().SetPosition({0, 0, 7}); // a script placed it since: draw it there
        EXPECT_EQ(body->InterpolatedPosition(0.5f), glm::vec3(0, 0, 7));
    }
}

// A run in miniature: a body dropped on a moving track, lane moves by script, a box to hit,
// coins to pass. Everything printed exactly (hex floats) must repeat.
std::string ScriptedRun() {
    Scene s;
    PhysicsWorld w(s);
    std::string trace;
    struct Tracer final : Component {
        ZARNIVO_COMPONENT(Tracer)
        std::string* out = nullptr;
        void Line(const char* what, const Collision& c) {
            *out += std::string(what) + " " + (c.gameObject ? c.gameObject->name : "-");
            for (const ContactPoint& p : c.contacts) {
                char buf[96];
                std::snprintf(buf, sizeof buf, " (%a %a %a)", p.point.x, p.point.y, p.point.z);
                *out += buf;
            }
            *out += "\n";
        }
        void OnCollisionEnter(const Collision& c) override { Line("enter", c); }
        void OnCollisionExit(const Collision& c) override { Line("exit", c); }
        void OnTriggerEnter(BoxCollider& other) override {
            *out += "trigger " + other.gameObject().name + "\n";
        }
    };
    GameObject* track = s.CreateObject("track");
    for (int i = 0; i < 12; ++i) {
        GameObject* tile = s.CreateObject("tile" + std::to_string(i), track);
        tile->transform().SetLocalPosition({0, 0, 10.0f * static_cast<float>(i)});
        tile->transform().SetLocalScale({15, 1, 10});
        tile->AddComponent<BoxCollider>();
        // Every third item is a car in the middle lane, the others coin rows across the track.
        const bool car = i % 3 == 0;
        GameObject* item = s.CreateObject((car ? "car" : "coin") + std::to_string(i), track);
        item->transform().SetLocalPosition({0, 1, 10.0f * static_cast<float>(i) + 3});
        item->transform().SetLocalScale({car ? 1.0f : 15.0f, 1, 1});
        // Coins span the full 15 units of the track, so the hero meets them in whichever lane it
        // is.
        item->AddComponent<BoxCollider>()->isTrigger = !car;
    }
    GameObject* hero = s.CreateObject("hero");
    hero->transform().SetLocalPosition({0, 4, 0});
    s.CreateObject("heroBox", hero)->AddComponent<BoxCollider>();
    Rigidbody* body = hero->AddComponent<Rigidbody>();
    // The track moves past the hero, so z is held; otherwise a car would push the hero along.
    body->freezePositionZ = true;
    hero->AddComponent<Tracer>()->out = &trace;
    for (int frame = 0; frame < 400; ++frame) {
        track->transform().Translate({0, 0, -0.3f});
        const float lane = static_cast<float>((frame / 60) % 3 - 1) * 5.0f;
        const glm::vec3 p = hero->transform().position();
        // At 0.2 a frame a change of 5 takes 25 frames and the way from 5 back to -5 takes 50,
        // both within the 60 frames of a lane. Car 3 starts at z 33 and comes 0.3 nearer each
        // frame, touching at about frame 107, when the hero has been in the middle lane since
        // about frame 85. Writing p.y back unchanged lets the fall go on.
        hero->transform().SetPosition({p.x + glm::clamp(lane - p.x, -0.2f, 0.2f), p.y, p.z});
        s.Tick(kStep);
        char buf[96];
        std::snprintf(buf, sizeof buf, "%a %a %a\n", hero->transform().position().x,
                      hero->transform().position().y, hero->transform().position().z);
        trace += buf;
    }
    return trace;
}

// The searches matter because two runs in which nothing happened would match as well. The second
// run shares the process with the first, so state left over between runs can show up as a
// difference.
TEST_F(RigidbodyTest, SameScriptedRunGivesTheSameTrace) {
    const std::string first = ScriptedRun();
    EXPECT_NE(first.find("enter tile"), std::string::npos);
    EXPECT_NE(first.find("exit tile"), std::string::npos);
    EXPECT_NE(first.find("trigger coin"), std::string::npos);
    EXPECT_NE(first.find("enter car"), std::string::npos);
    EXPECT_EQ(ScriptedRun(), first);
}

} // namespace
} // namespace zarnivo::physics_test
