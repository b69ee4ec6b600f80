#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

namespace zarnivo {

// The game's one seeded random source. Its own generator (not <random>'s distributions)
// so a seed gives the same run on every compiler and platform.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);

    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float between the two bounds.
    float Range(float a, float b);
    // Uniform float between the two components of a pair.
    float Range(glm::vec2 pair) { return Range(pair.x, pair.y); }
    // A chance in percent: r drawn from 0..99, true when r < percent.
    bool Chance(float percent) { return static_cast<float>(Range(0, 100)) < percent; }
    // Uniform in [0, 1).
    float Value();

    std::uint32_t NextU32();

    // The generator of the running game; `--seed` seeds it.
    static Random& Shared();

private:
    std::uint32_t s_[4] = {};
};

} // namespace zarnivo
