#include "e2e/RunWatch.h"
#include "platform/TempDir.h"
#include "support/RunGame.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace zarnivo {
namespace {

// The real game binary, headless, for ten simulated minutes on a fresh install.
class LongRun : public ::testing::Test {
protected:
    ProcessResult Play(const std::string& args) {
        return RunGame("--headless --prefs " + dir.File("save.db") +
                       " --device-id 0123456789abcdef0123456789abcdef --now 2026-12-22T10:00:00 --seconds 600"
                       " --trace " +
                       trace + " " + args + " 2>" + dir.File("err.txt"));
    }
    std::string Errors() const {
        std::ifstream in(dir.File("err.txt"));
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempDir dir;
    std::string trace = dir.File("trace.jsonl");
};

class AutoplaySeeds : public LongRun, public ::testing::WithParamInterface<int> {};

// Each seed is its own test, so the runs share the machine's cores. Seeds 15 and 19 used to
// lock up in their first minutes.
TEST_P(AutoplaySeeds, TenMinutesOfRunsNeverFreeze) {
    const ProcessResult r = Play("--autoplay --seed " + std::to_string(GetParam()));
    ASSERT_EQ(r.exitCode, 0) << Errors();
    std::ifstream in(trace);
    const RunWatch w = RunWatch::Read(in);
    EXPECT_EQ(w.badLine, "");
    EXPECT_GE(w.lastSample, 599.0);
    EXPECT_TRUE(w.frozenAt.empty()) << "frozen from t = " << w.frozenAt.front() << " s";
    EXPECT_GE(w.gameOvers, 1) << "the bot is not that good: runs end and new ones start";
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplaySeeds, ::testing::Range(10, 22),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Seed" + std::to_string(info.param);
                         });

// A new player taps Play and never swipes: the first-run guide's road keeps coming under
// him for as long as he waits, and nothing ends the run.
TEST_F(LongRun, AnIdleFirstRunKeepsRunningForTenMinutes) {
    const std::string script = dir.File("tap.txt");
    std::ofstream(script) << "6.0 tap\n";
    const ProcessResult r = Play("--input " + script + " --state");
    ASSERT_EQ(r.exitCode, 0) << Errors();
    std::ifstream in(trace);
    std::vector<std::string> statuses;
    int playSamples = 0;
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(e.is_object()) << line;
        ASSERT_NE(e["ev"], "gameover") << line;
        if (e["ev"] == "status") statuses.push_back(e["to"].get<std::string>());
        if (e["ev"] != "sample" || e["status"] != "play") continue;
        ++playSamples;
        ASSERT_GT(e["y"].get<double>(), -1.0) << "fell off the road: " << line;
        ASSERT_EQ(e["x"].get<double>(), 0.0) << line;
    }
    EXPECT_EQ(statuses, (std::vector<std::string>{"start", "play"}));
    EXPECT_GE(playSamples, 590);
    const nlohmann::json state = nlohmann::json::parse(LastLine(r.out), nullptr, false);
    ASSERT_TRUE(state.is_object()) << r.out;
    EXPECT_EQ(state["statusGame"], "play");
    EXPECT_EQ(state["gameGuide"], "YES");
    EXPECT_EQ(state["scorePlayer"], 0.0) << "the guide scores nothing";
    EXPECT_EQ(state["speedAddMoreUse"], 1.0) << "the road is moving";
    EXPECT_GT(state["speedGame"].get<double>(), 0.9) << "ten minutes of the speed curve";
}

} // namespace
} // namespace zarnivo
