// Two headless games race each other through a real zarnivo-roomd on loopback.

#include "support/RunGame.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace zarnivo {
namespace {

// The service sits beside the game in the build tree.
std::string RoomdBinary() {
    return (std::filesystem::path(ZARNIVO_BINARY).parent_path() / "server" / "roomd" / "zarnivo-roomd").string();
}

} // namespace
} // namespace zarnivo

#define ZARNIVO_ROOMD ::zarnivo::RoomdBinary()
#include "../../server/roomd/tests/RoomdProcess.h"

namespace zarnivo {
namespace {

std::vector<std::string> RaceLines(const std::filesystem::path& trace) {
    std::ifstream in(trace);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (line.find("\"ev\":\"race\"") != std::string::npos) lines.push_back(line);
    return lines;
}

int CountWith(const std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    for (const std::string& l : lines) n += l.find(part) != std::string::npos;
    return n;
}

TEST(RaceEndToEnd, TwoGamesMatchCountDownTogetherAndTheOneWhoStaysInWins) {
    RoomdProcess roomd;
    char pattern[] = "/tmp/zarnivo-race-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    std::ofstream(dir / "settings.toml") << "roomServiceHost = \"127.0.0.1\"\nroomServicePort = " << roomd.port()
                                          << "\nscoreServiceUrl = \"http://127.0.0.1:9/\"\n";
    // The menu is up about five seconds in; a game keeps to the clock once it is connected.
    // Each plays long enough for a slow start and a run that ends on its first obstacle.
    // The second player also leaves the middle lane where both would hit the same obstacle
    // at the same moment of their runs, so it stays in the race seconds longer.
    std::ofstream(dir / "a.txt") << "6.0 button ButtonOnlineClick\n";
    std::ofstream(dir / "b.txt") << "6.0 button ButtonOnlineClick\n18.0 swipe left\n";
    const auto game = [&](const char* who, int seed) {
        const std::string d = dir.string() + "/";
        return std::string(ZARNIVO_BINARY) + " --headless --online --seconds 42 --seed " + std::to_string(seed) +
               " --settings " + d + "settings.toml --prefs " + d + who + ".db --input " + d + who + ".txt --trace " +
               d + who + ".jsonl --device-id race-" + who + " >/dev/null 2>&1";
    };
    // The second one starts once the first has opened its room, however slow the machine.
    ProcessResult first, second;
    std::thread runA([&] { first = RunCommand(game("a", 3)); });
    for (int i = 0; i < 600 && roomd.Log().find("created by peer") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::thread runB([&] { second = RunCommand(game("b", 11)); });
    runA.join();
    runB.join();
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(second.exitCode, 0);

    const std::vector<std::string> a = RaceLines(dir / "a.jsonl");
    const std::vector<std::string> b = RaceLines(dir / "b.jsonl");
    std::string story = roomd.Log();
    for (const auto* lines : {&a, &b})
        for (const std::string& l : *lines) story += l + "\n";
    SCOPED_TRACE(story);
    for (const auto* lines : {&a, &b}) {
        for (int count = 3; count >= 0; --count)
            EXPECT_EQ(CountWith(*lines, "\"state\":\"count\",\"count\":" + std::to_string(count)), 1) << count;
        EXPECT_EQ(CountWith(*lines, "\"state\":\"run\""), 1);
    }
    const int winsA = CountWith(a, "\"state\":\"win\""), winsB = CountWith(b, "\"state\":\"win\"");
    const int lossesA = CountWith(a, "\"state\":\"lose\""), lossesB = CountWith(b, "\"state\":\"lose\"");
    EXPECT_EQ(winsA + winsB, 1);
    EXPECT_EQ(lossesA + lossesB, 1);
    EXPECT_EQ(winsA, lossesB);
    const auto& winner = winsA ? a : b;
    EXPECT_EQ(CountWith(winner, "YOU\\nWIN"), 1);
    EXPECT_EQ(CountWith(winsA ? b : a, "YOU\\nLOSE"), 1);
    // Both end on the result dialog.
    EXPECT_EQ(CountWith(a, "\"state\":\"result\""), 1);
    EXPECT_EQ(CountWith(b, "\"state\":\"result\""), 1);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

} // namespace
} // namespace zarnivo
