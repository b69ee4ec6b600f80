/*
 * Checks a particle emitter by stepping a scene in fixed frames and reading back its live
 * particles. Make builds an emitter with known rate, lifetime and speed, then either the scene's
 * wake-up or an explicit Play starts it. From there time moves only through scene.Tick, directly
 * or through Run, so counts and positions can be worked out by hand. A test that needs an opening
 * burst sets its fields before calling Play.
 */
#include "engine/graphics/ParticleSystem.h"

#include "engine/Random.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

namespace zarnivo {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // The object is switched off while the fields are set, so the component wakes with them
    // already in place. With playOnAwake false nothing starts until the test calls Play.
    ParticleSystem* Make(bool playOnAwake = true, int seed = 1) {
        GameObject* g = scene.CreateObject("Sparks");
        g->SetActive(false);
        g->transform().SetPosition({1.0f, 2.0f, 3.0f});
        auto* p = g->AddComponent<ParticleSystem>();
        p->playOnAwake = playOnAwake;
        p->randomSeed = seed;
        p->duration = 1.0f;
        p->emissionRate = 20.0f;
        p->startLifetime = 0.5f;
        p->startSpeed = 4.0f;
        g->SetActive(true);
        return p;
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame. Without it a quotient such as 40.99 for
        // 2.05 s would be cut to 40 frames and stop short of the time asked for.
        for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i) scene.Tick(0.05f);
    }
    Scene scene;
};

TEST_F(ParticleSystemTest, OneCycleEmitsAtItsRateThenDiesOut) {
    ParticleSystem* p = Make();
    p->burstCount = 0;
    for (int i = 0; i < 20; ++i) { // one second in frames of 0.05 s
        scene.Tick(0.05f);
        // Every live particle sits where its speed has carried it from the emitter.
        for (const auto& q : p->particles())
            EXPECT_NEAR(glm::length(q.position - glm::vec3(1, 2, 3)), 4.0f * q.age, 1e-3f);
        const std::size_t now = p->particles().size();
        // After eleven frames 0.55 s have passed. At 20 a second with a life of 0.5 s about ten
        // are alive, and the limit leaves room for one on the boundary.
        if (i == 10) {
            EXPECT_LE(now, 11u) << "each lives half a second";
        }
    }
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->isPlaying()) << "the last particles are still out";
    Run(0.5f);
    EXPECT_TRUE(p->particles().empty());
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleSystemTest, SeededAndApartFromTheGamesRandomSource) {
    Random::Shared().Seed(5);
    // A second generator with the same seed foretells the shared one's first draw. The last check
    // holds only if the emitters took nothing from the shared source.
    const float expectedNext = Random(5).Value();
    ParticleSystem* a = Make();
    ParticleSystem* b = Make();
    ParticleSystem* c = Make(true, 9);
    scene.Tick(0.2f);
    ASSERT_FALSE(a->particles().empty());
    ASSERT_EQ(a->particles().size(), b->particles().size());
    EXPECT_EQ(a->particles()[0].velocity, b->particles()[0].velocity);
    EXPECT_NE(a->particles()[0].velocity, c->particles()[0].velocity);
    EXPECT_EQ(Random::Shared().Value(), expectedNext);
}

TEST_F(ParticleSystemTest, LoopsWithABurstEachCycleUpToTheCap) {
    ParticleSystem* p = Make(false);
    p->loop = true;
    p->emissionRate = 0.0f;
    p->burstCount = 5;
    p->startLifetime = 10.0f;
    p->Play();
    EXPECT_EQ(p->particles().size(), 5u);
    Run(2.05f);
    EXPECT_EQ(p->particles().size(), 15u) << "bursts at 0, 1 and 2 s";
    EXPECT_TRUE(p->isEmitting());
    p->maxParticles = 17;
    // The burst at 3 s would bring 15 to 20, but the cap lets only two more in.
    Run(1.0f);
    EXPECT_EQ(p->particles().size(), 17u);
    p->Clear();
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesStayInTheWorldWhenTheEmitterMoves) {
    ParticleSystem* p = Make();
    scene.Tick(0.1f);
    ASSERT_FALSE(p->particles().empty());
    const glm::vec3 first = p->particles()[0].position;
    const glm::vec3 velocity = p->particles()[0].velocity;
    p->gameObject().transform().SetPosition({50.0f, 0.0f, 0.0f});
    scene.Tick(0.1f);
    EXPECT_NEAR(glm::length(p->particles()[0].position - (first + velocity * 0.1f)), 0.0f, 1e-4f);
    EXPECT_NEAR(p->particles().back().position.x, 50.0f, 1.0f) << "new ones leave from where it is now";
}

TEST_F(ParticleSystemTest, AConeKeepsEveryParticleWithinItsAngleAndTheLookChangesWithAge) {
    ParticleSystem* p = Make(false);
    p->shapeAngle = 20.0f;
    p->shapeDirection = {0.0f, -2.0f, -2.0f}; // down and back, not of unit length
    p->burstCount = 200;
    p->maxParticles = 200;
    p->startColor = {1.0f, 0.9f, 0.3f, 1.0f};
    p->colorOverLifetime = true;
    p->endColor = {0.8f, 0.1f, 0.0f, 0.5f};
    p->startSize = 0.2f;
    p->endSize = 0.6f;
    p->startLifetime = 1.0f;
    p->Play();
    const glm::vec3 axis = glm::normalize(glm::vec3(0.0f, -1.0f, -1.0f));
    float widest = 0.0f;
    for (const auto& q : p->particles()) {
        EXPECT_NEAR(glm::length(q.velocity), 4.0f, 1e-3f);
        // Rounding can lift the dot product just above 1, where acos would return NaN, hence the
        // min.
        widest = std::max(widest, std::acos(std::min(1.0f, glm::dot(glm::normalize(q.velocity), axis))));
    }
    EXPECT_LE(widest, glm::radians(20.0f) + 1e-3f);
    EXPECT_GT(widest, glm::radians(15.0f)) << "the cone is filled, not a single ray";

    scene.Tick(0.25f);
    ASSERT_FALSE(p->particles().empty());
    const auto& q = p->particles().front();
    // A quarter of the one-second life has gone: size is 0.2 + 0.25 * 0.4 = 0.3, and green is 0.9
    // - 0.25 * 0.8 = 0.7.
    EXPECT_NEAR(q.size, 0.3f, 1e-4f);
    EXPECT_NEAR(q.color.r, 0.95f, 1e-4f);
    EXPECT_NEAR(q.color.g, 0.7f, 1e-4f);
    EXPECT_NEAR(q.color.a, 0.875f, 1e-4f);
}

} // namespace
} // namespace zarnivo
