// Every coin taken is heard, and a quick run of coins climbs in pitch.

#include "support/RunGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace zarnivo {
namespace {

TEST(CoinSound, ARunOfCoinsPlaysTheCoinClipAtARisingPitch) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zarnivo-coins-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const ProcessResult r = RunGame("--headless --autoplay --seed 3 --seconds 40 --prefs " + (dir / "p.db").string() +
                                    " --trace " + (dir / "t.jsonl").string());
    ASSERT_EQ(r.exitCode, 0);

    std::ifstream trace(dir / "t.jsonl");
    std::vector<float> pitches;
    int coins = 0;
    for (std::string line; std::getline(trace, line);) {
        const auto event = nlohmann::json::parse(line);
        if (event["ev"] == "pickup" && event["kind"] == "coin") ++coins;
        if (event["ev"] == "sound" && event["clip"] == "EatCoin") pitches.push_back(event["pitch"].get<float>());
    }
    std::filesystem::remove_all(dir);
    ASSERT_GT(coins, 10);
    // At most one coin sound every 0.1 s: nearly every coin is heard.
    EXPECT_GE(pitches.size() * 10, static_cast<std::size_t>(coins) * 8);
    ASSERT_GE(pitches.size(), 6u);
    // The first coin starts the ramp low; within a run of coins each step is 0.04 up to 0.95.
    EXPECT_FLOAT_EQ(pitches[0], 0.75f);
    const std::vector<float> ramp{0.75f, 0.79f, 0.83f, 0.87f, 0.91f, 0.95f};
    EXPECT_NE(std::search(pitches.begin(), pitches.end(), ramp.begin(), ramp.end(),
                          [](float a, float b) { return std::abs(a - b) < 1e-4f; }),
              pitches.end());
    for (float p : pitches) {
        EXPECT_GE(p, 0.75f - 1e-4f);
        EXPECT_LE(p, 0.95f + 1e-4f);
    }
}

} // namespace
} // namespace zarnivo
