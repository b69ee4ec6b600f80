#include "engine/MathUtil.h"

#include <cmath>
#include <gtest/gtest.h>

namespace zarnivo {
namespace {

TEST(MathUtilTest, SmoothDampArrivesWithoutSwingingPast) {
    struct Case {
        float start, target, smoothTime, dt;
    };
    // Ordinary frames, a frame far longer than the smoothing time, a moving start.
    for (const Case& c : {Case{0, 10, 0.25f, 0.02f}, Case{5, -3, 1.0f, 0.016f}, Case{0, 10, 0.05f, 0.5f},
                          Case{-2, -2.5f, 0.3f, 0.033f}}) {
        float value = c.start, velocity = 0;
        float previousGap = std::abs(c.target - c.start);
        for (float t = 0; t < 10 * c.smoothTime + 2 * c.dt; t += c.dt) {
            value = SmoothDamp(value, c.target, velocity, c.smoothTime, c.dt);
            const float gap = std::abs(c.target - value);
            // Never on the far side of the goal, never moving away from it.
            EXPECT_GE((c.target - value) * (c.target - c.start), 0.0f) << c.start << "->" << c.target;
            EXPECT_LE(gap, previousGap + 1e-6f);
            previousGap = gap;
        }
        EXPECT_NEAR(value, c.target, std::abs(c.target - c.start) * 0.01f) << c.start << "->" << c.target;
    }
}

TEST(MathUtilTest, SmoothDampTakesAboutItsSmoothingTime) {
    // After one smoothing time a good part of the way is covered, but not all of it.
    float value = 0, velocity = 0;
    for (int i = 0; i < 50; ++i) value = SmoothDamp(value, 1.0f, velocity, 1.0f, 0.02f);
    EXPECT_GT(value, 0.4f);
    EXPECT_LT(value, 0.8f);
}

TEST(MathUtilTest, SmoothDampDegenerateSteps) {
    float velocity = 2.0f;
    // No time passes: nothing moves and the spring keeps its speed.
    EXPECT_EQ(SmoothDamp(1.0f, 5.0f, velocity, 0.25f, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 2.0f);
    // No smoothing time: lands on the goal and stays finite.
    velocity = 0;
    const float value = SmoothDamp(1.0f, 5.0f, velocity, 0.0f, 0.02f);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    EXPECT_TRUE(std::isfinite(velocity));
}

TEST(MathUtilTest, SmoothDampVectorMovesEachAxisAlone) {
    glm::vec3 velocity(0.0f);
    glm::vec3 value(0.0f, 4.0f, -1.0f);
    for (int i = 0; i < 200; ++i) value = SmoothDamp(value, {3.0f, 4.0f, -6.0f}, velocity, 0.2f, 0.02f);
    EXPECT_NEAR(value.x, 3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(value.y, 4.0f);
    EXPECT_NEAR(value.z, -6.0f, 1e-3f);
}

TEST(MathUtilTest, MoveTowardsAndLerp) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    for (const Case& c : {Case{0, 10, 3, 3}, Case{0, 2, 3, 2}, Case{5, -5, 4, 1}, Case{1, 1, 0, 1}})
        EXPECT_FLOAT_EQ(MoveTowards(c.current, c.target, c.maxDelta), c.expected)
            << c.current << "->" << c.target;
    const glm::vec3 step = MoveTowards(glm::vec3(0.0f), glm::vec3(3, 4, 0), 2.5f);
    EXPECT_FLOAT_EQ(step.x, 1.5f);
    EXPECT_FLOAT_EQ(step.y, 2.0f);
    EXPECT_EQ(MoveTowards(glm::vec3(1.0f), glm::vec3(1.0f), 1.0f), glm::vec3(1.0f));

    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(Lerp(glm::vec3(0.0f), glm::vec3(2, 4, 6), 0.5f), glm::vec3(1, 2, 3));
}

} // namespace
} // namespace zarnivo
