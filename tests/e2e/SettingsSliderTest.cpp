// The sensitivity slider as a player moves it: a finger dragged along it in the real game
// stores the new sensitivity, and the next run's swipes need the shorter stroke it gives.

#include "platform/TempDir.h"
#include "support/RunGame.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace zarnivo {
namespace {

// The lane the hero is in at each whole second of the trace.
int LaneAt(const std::string& tracePath, double t) {
    std::ifstream trace(tracePath);
    for (std::string line; std::getline(trace, line);) {
        const auto event = nlohmann::json::parse(line);
        if (event["ev"] == "sample" && std::abs(event["t"].get<double>() - t) < 1e-6) return event["lane"].get<int>();
    }
    ADD_FAILURE() << "no sample at " << t;
    return 99;
}

TEST(SettingsSlider, ADragAlongTheSliderStoresItAndShortensTheSwipe) {
    TempDir dir;
    // A 480 × 800 screen is the canvas itself: the settings panel is centred, the slider's
    // row 184 below the middle (y 216) and the slider spans x 294..386, so 73 % is x 361.
    std::ofstream(dir.File("input.txt")) << "6.5 button ButtonSettingClick\n"
                                            "7.5 down 300 216\n"
                                            "7.55 move 330 218\n"
                                            "7.6 move 361 214\n"
                                            "7.65 up 361 214\n"
                                            "8.0 back\n"
                                            "9.0 tap\n"
                                            // 44 pixels: short of the 45 that 73 asks for.
                                            "13.0 down 240 300\n"
                                            "13.05 move 218 300\n"
                                            "13.1 move 196 300\n"
                                            "13.15 up 196 300\n"
                                            // 46 pixels: enough at 73, not at the 48 of the default 60.
                                            "15.0 down 240 300\n"
                                            "15.05 move 218 300\n"
                                            "15.1 move 194 300\n"
                                            "15.15 up 194 300\n";
    const ProcessResult r = RunGame("--headless --seed 1 --seconds 17 --state --device-id "
                                    "0123456789abcdef0123456789abcdef --prefs " +
                                    dir.File("p.db") + " --input " + dir.File("input.txt") + " --trace " +
                                    dir.File("t.jsonl") + " 2>/dev/null");
    ASSERT_EQ(r.exitCode, 0);
    const auto state = nlohmann::json::parse(LastLine(r.out));
    EXPECT_EQ(state["valueSensitivity"], 73);
    EXPECT_EQ(state["statusGame"], "play");
    EXPECT_EQ(LaneAt(dir.File("t.jsonl"), 14.0), 0) << "a 44-pixel stroke moved the hero";
    EXPECT_EQ(LaneAt(dir.File("t.jsonl"), 16.0), -1) << "a 46-pixel stroke did not";
}

} // namespace
} // namespace zarnivo
