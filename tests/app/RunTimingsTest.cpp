/*
 * Plays the same short game twice, once with timings and once without, and compares what the two
 * runs leave behind. Each run is a separate process that writes its preferences, trace and
 * standard error to files in a temporary directory, which the test then reads back. The timings
 * are checked for their order and sums, not for speed.
 */
#include "platform/TempDir.h"
#include "support/RunGame.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>

namespace zarnivo {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// "timings: a=1 b=2" from a run's standard error, as numbers by key.
std::map<std::string, double> TimingsLine(const std::string& err) {
    std::map<std::string, double> values;
    const auto at = err.find("timings: ");
    if (at == std::string::npos) return values;
    // Skips the nine characters of "timings: " and takes the rest of that line. If no newline
    // follows, the length comes out huge and substr stops at the end of the text.
    std::istringstream in(err.substr(at + 9, err.find('\n', at) - at - 9));
    // Splits at spaces, then at the first "=": "a=1 b=2" gives a → 1 and b → 2. A word without "="
    // is passed over.
    for (std::string pair; in >> pair;)
        if (const auto eq = pair.find('='); eq != std::string::npos)
            values[pair.substr(0, eq)] = std::stod(pair.substr(eq + 1));
    return values;
}

// A benchmark's timings come on standard error and change nothing of the run itself.
TEST(RunTimingsTest, TimedRunSaysWhenEachPhaseEndedAndPlaysTheSame) {
    TempDir dir;
    // Seed, clock and device id are the same for both runs, and each name gets its own files, so
    // neither run sees the other's preferences and --timings is the only real difference.
    const auto run = [&](const std::string& name, const std::string& extra) {
        const std::string common = "--headless --autoplay --seed 3 --seconds 8 --device-id "
                                   "0123456789abcdef0123456789abcdef --now 2026-12-22T10:00:00 --state";
        return RunGame(common + " --prefs " + dir.File(name + ".db") + " --trace " +
                       dir.File(name + ".jsonl") + " " + extra + " 2>" + dir.File(name + ".err"));
    };
    const ProcessResult plain = run("plain", "");
    const ProcessResult timed = run("timed", "--timings");
    ASSERT_EQ(plain.exitCode, 0);
    ASSERT_EQ(timed.exitCode, 0);
    EXPECT_EQ(timed.out, plain.out) << "the state line";
    EXPECT_EQ(ReadFile(dir.File("timed.jsonl")), ReadFile(dir.File("plain.jsonl")));
    EXPECT_EQ(TimingsLine(ReadFile(dir.File("plain.err"))).size(), 0u);

    const auto t = TimingsLine(ReadFile(dir.File("timed.err")));
    ASSERT_EQ(t.size(), 13u) << ReadFile(dir.File("timed.err"));
    // 8 seconds at 60 frames a second.
    EXPECT_EQ(t.at("frames"), 480);
    EXPECT_LT(t.at("start_ns"), t.at("menu_ns"));
    EXPECT_LT(t.at("menu_ns"), t.at("frames_end_ns"));
    EXPECT_LE(t.at("frames_end_ns"), t.at("end_ns"));
    // The phase lengths must agree with the raw nanosecond marks: dividing by 1e6 gives
    // milliseconds, with 0.01 allowed for rounding.
    EXPECT_NEAR(t.at("boot_ms"), (t.at("menu_ns") - t.at("start_ns")) / 1e6, 0.01);
    EXPECT_NEAR(t.at("exit_ms"), (t.at("end_ns") - t.at("frames_end_ns")) / 1e6, 0.01);
    // Eight seconds at 60 frames a second less the loading screen and the first menu frame.
    EXPECT_GT(t.at("menu_frames"), 60);
    // Fewer than 280 menu frames, so more than 200 of the 480 must fall outside that count.
    EXPECT_LT(t.at("menu_frames"), 480 - 200);
    EXPECT_GT(t.at("first_tenth_ms_per_frame"), 0);
    EXPECT_GT(t.at("last_tenth_ms_per_frame"), 0);
    EXPECT_GT(t.at("first_tenth_median_ms"), 0);
    EXPECT_GT(t.at("last_tenth_median_ms"), 0);
    EXPECT_EQ(t.count("allocations_per_frame"), 1u) << "the game counts its allocations";
}

} // namespace
} // namespace zarnivo
