// Two games race each other through a real zarnivo-roomd on loopback, and post what came
// of it to a real zarnivo-scored.

#include "core/SaveLoadData.h"
#include "platform/Platform.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/TempDir.h"
#include "support/RunGame.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace zarnivo {
namespace {

// The services sit beside the game in the build tree.
std::string ServerBinary(const char* name) {
    return (std::filesystem::path(ZARNIVO_BINARY).parent_path() / "server" / name / ("zarnivo-" + std::string(name)))
        .string();
}

} // namespace
} // namespace zarnivo

#define ZARNIVO_ROOMD ::zarnivo::ServerBinary("roomd")
#include "../../server/roomd/tests/RoomdProcess.h"
#include "../../server/roomd/tests/UdpProxy.h"

namespace zarnivo {
namespace {

// zarnivo-scored on a free loopback port with a fresh database of its own.
class ScoredProcess {
public:
    explicit ScoredProcess(const TempDir& dir) : log_(dir.File("scored.out")) {
        const std::string db = dir.File("scores.db"), requests = dir.File("requests.log");
        pid_ = fork();
        if (pid_ == 0) {
            if (!freopen(log_.c_str(), "w", stdout)) _exit(127);
            const std::string binary = ServerBinary("scored");
            execl(binary.c_str(), binary.c_str(), "--listen", "127.0.0.1:0", "--db", db.c_str(), "--log",
                  requests.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 1000 && port_ == 0; ++i) {
            std::ifstream in(log_);
            std::string text((std::istreambuf_iterator<char>(in)), {});
            if (const auto at = text.find("listening on 127.0.0.1:"); at != std::string::npos)
                port_ = std::atoi(text.c_str() + at + 23);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~ScoredProcess() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    std::string log_;
    pid_t pid_ = -1;
    int port_ = 0;
};

struct Player {
    std::string who;
    int seed;
    std::string script;
    std::vector<std::string> race; // the "race" lines of its trace
    nlohmann::json state;          // the state record it ended with
    int exitCode = -1;
};

class RaceEndToEnd : public ::testing::Test {
protected:
    // A save that has won two races and had no win bonus yet, as this device keeps it.
    void SeedTwoWins(const Player& p) {
        ASSERT_EQ(RunGame("--headless --frames 1 --prefs " + Prefs(p) + " --device-id " + Device(p)).exitCode, 0);
        std::string error;
        auto store = SqliteKeyValueStore::Open(Prefs(p), error);
        ASSERT_TRUE(store) << error;
        const Platform previous = Platform::Current();
        Platform::Current().store = store.get();
        SaveLoadData::khoaBiMat = SaveLoadData::DeviceKey(Device(p), GameSettings{}.cipherKey);
        SaveLoadData::SaveData("SaveBonusWinFirst", "0;0;2", true);
        Platform::Current() = previous;
        SaveLoadData::Configure(GameSettings{});
    }
    std::string Prefs(const Player& p) const { return dir.File(p.who + ".db"); }
    static std::string Device(const Player& p) { return "race-" + p.who + "-0123456789abcdef"; }

    void WriteSettings(const std::string& name, int roomPort, const std::string& scoreUrl) {
        std::ofstream(dir.File(name)) << "roomServiceHost = \"127.0.0.1\"\nroomServicePort = " << roomPort
                                      << "\nscoreServiceUrl = \"" << scoreUrl << "\"\n";
    }
    // `mode`: the game's way of running, headless or rendering offscreen.
    std::string Command(const Player& p, const std::string& settings, const std::string& mode) const {
        std::ofstream(dir.File(p.who + ".txt")) << p.script;
        return std::string(ZARNIVO_BINARY) + " " + mode + " --seed " + std::to_string(p.seed) + " --settings " +
               dir.File(settings) + " --prefs " + Prefs(p) + " --input " + dir.File(p.who + ".txt") + " --trace " +
               dir.File(p.who + ".jsonl") + " --device-id " + Device(p) + " --state 2>/dev/null";
    }
    void Finish(Player& p, const ProcessResult& r) {
        p.exitCode = r.exitCode;
        p.state = nlohmann::json::parse(LastLine(r.out), nullptr, false);
        std::ifstream in(dir.File(p.who + ".jsonl"));
        for (std::string line; std::getline(in, line);)
            if (line.find("\"ev\":\"race\"") != std::string::npos) p.race.push_back(line);
    }
    // The race lines of a state ("win", "count", ...), parsed.
    static std::vector<nlohmann::json> Lines(const Player& p, const std::string& state) {
        std::vector<nlohmann::json> found;
        for (const std::string& l : p.race) {
            nlohmann::json j = nlohmann::json::parse(l, nullptr, false);
            if (j.is_object() && j.value("state", "") == state) found.push_back(j);
        }
        return found;
    }
    static std::string Story(const Player& p) {
        std::string s = p.who + ":\n";
        for (const std::string& l : p.race) s += "  " + l + "\n";
        return s;
    }
    // The service's races board, as the game asks for it.
    std::string RacesBoard(const ScoredProcess& scored) {
        return RunCommand("curl -sf -m 5 --data 'table=useZarnivo' " + scored.url() + "GetDataMultiplayerVK.php").out;
    }

    TempDir dir;
};

// Frames of the game in one second; the two starts may be one frame apart.
constexpr double kFrameMs = 1000.0 / 60.0;

TEST_F(RaceEndToEnd, TwoGamesMatchRaceWatchingEachOtherAndTheOneWhoStaysInWinsAndIsRanked) {
    RoomdProcess roomd;
    ScoredProcess scored(dir);
    ASSERT_NE(scored.port(), 0);
    WriteSettings("settings.toml", roomd.port(), scored.url());
    // The menu is up about five seconds in; a game keeps to the clock once it is connected.
    // The second player also leaves the middle lane where both would hit the same obstacle
    // at the same moment of their runs, so it stays in the race seconds longer. After the
    // result both close it and open the lobby's ranking tab, going through the find dialog
    // within a frame so that the two are not matched for a second race on the way.
    const std::string after = "40.0 button ButtonOkayClick\n41.0 button ButtonOnlineClick\n"
                              "41.02 button ButtonOpenLobby\n43.0 button ButtonRanking\n";
    Player a{"a", 3, "6.0 button ButtonOnlineClick\n" + after, {}, {}, -1};
    Player b{"b", 11, "6.0 button ButtonOnlineClick\n18.0 swipe left\n" + after, {}, {}, -1};
    SeedTwoWins(a);
    SeedTwoWins(b);
    // Both render offscreen, so each films its view for the other.
    const auto game = [&](const Player& p) {
        return Command(p, "settings.toml", "--screenshot " + dir.File(p.who + ".png") + " --at 50 --screen 270x480");
    };
    // The second one starts once the first has opened its room, however slow the machine.
    ProcessResult first, second;
    std::thread runA([&] { first = RunCommand(game(a)); });
    for (int i = 0; i < 600 && roomd.Log().find("created by peer") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::thread runB([&] { second = RunCommand(game(b)); });
    runA.join();
    runB.join();
    Finish(a, first);
    Finish(b, second);
    const std::string board = RacesBoard(scored);
    SCOPED_TRACE(roomd.Log() + Story(a) + Story(b) + "races board:\n" + board);
    EXPECT_EQ(a.exitCode, 0);
    EXPECT_EQ(b.exitCode, 0);

    for (const Player* p : {&a, &b}) {
        const std::vector<nlohmann::json> counts = Lines(*p, "count");
        ASSERT_EQ(counts.size(), 4u) << p->who;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(counts[static_cast<std::size_t>(i)].value("count", -1), 3 - i);
        ASSERT_EQ(Lines(*p, "run").size(), 1u) << p->who;
        // Each showed the other's view, frame after frame, at its size.
        const std::vector<nlohmann::json> view = Lines(*p, "view");
        ASSERT_EQ(view.size(), 1u) << p->who;
        EXPECT_GE(view[0].value("frames", 0), 20) << p->who;
        EXPECT_EQ(view[0].value("width", 0), 60);
        EXPECT_EQ(view[0].value("height", 0), 80);
    }
    const double startA = std::stod(Lines(a, "run")[0].value("wallMs", "0"));
    const double startB = std::stod(Lines(b, "run")[0].value("wallMs", "0"));
    EXPECT_LE(std::abs(startA - startB), kFrameMs) << "the two runs start within one frame";

    const bool aWon = Lines(a, "win").size() == 1;
    const Player& winner = aWon ? a : b;
    const Player& loser = aWon ? b : a;
    ASSERT_EQ(Lines(winner, "win").size(), 1u);
    EXPECT_EQ(Lines(winner, "win")[0].value("text", ""), "YOU\nWIN");
    EXPECT_TRUE(Lines(winner, "lose").empty());
    ASSERT_EQ(Lines(loser, "lose").size(), 1u);
    EXPECT_EQ(Lines(loser, "lose")[0].value("text", ""), "YOU\nLOSE");
    EXPECT_TRUE(Lines(loser, "win").empty());
    // The third win pays its milestone.
    ASSERT_EQ(Lines(winner, "result").size(), 1u);
    EXPECT_EQ(Lines(winner, "result")[0].value("bonus", 0), 1000);
    EXPECT_EQ(Lines(winner, "result")[0].value("title", ""), "WIN 3 TIMES");
    EXPECT_EQ(winner.state.value("totalWin", 0), 3);
    EXPECT_EQ(winner.state.value("bonusWin", 0), 1);
    ASSERT_EQ(Lines(loser, "result").size(), 1u);
    EXPECT_EQ(Lines(loser, "result")[0].value("bonus", -1), 0);
    EXPECT_EQ(loser.state.value("totalWin", 0), 2);

    // The ranking tab posted the tallies first, so each game's board has at least its own row.
    for (const Player* p : {&a, &b}) {
        ASSERT_EQ(Lines(*p, "ranking").size(), 1u) << p->who;
        EXPECT_GE(Lines(*p, "ranking")[0].value("rows", 0), 1) << p->who;
        EXPECT_EQ(p->state.value("winNow", -1) + p->state.value("loseNow", -1) + p->state.value("failNow", -1), 0)
            << p->who << ": the stored post takes its tallies off";
    }
    // The races board: the winner's one win first, then the loser with none.
    std::vector<std::string> rows;
    std::istringstream lines(board);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) rows.push_back(line);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].substr(rows[0].rfind(';')), ";1");
    EXPECT_EQ(rows[1].substr(rows[1].rfind(';')), ";0");
}

TEST_F(RaceEndToEnd, ALinkThatDropsMidRaceWinsForTheOtherAndCountsAsAbandonedOnTheDroppedOne) {
    // The service lets a silent peer go after a second; the dropped game's own link gives up
    // after ten seconds without an answer, which a loaded machine may hear of late.
    RoomdProcess roomd{{"--idle-timeout", "1000"}};
    UdpProxy link(roomd.port());
    // No score service: the tallies stay in the state record.
    WriteSettings("direct.toml", roomd.port(), "http://127.0.0.1:9/");
    WriteSettings("proxied.toml", link.port(), "http://127.0.0.1:9/");
    Player a{"a", 3, "6.0 button ButtonOnlineClick\n", {}, {}, -1};
    Player b{"b", 11, "6.0 button ButtonOnlineClick\n", {}, {}, -1};
    ProcessResult first, second;
    std::thread runA([&] { first = RunCommand(Command(a, "direct.toml", "--headless --online --seconds 60")); });
    for (int i = 0; i < 600 && roomd.Log().find("created by peer") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::thread runB([&] { second = RunCommand(Command(b, "proxied.toml", "--headless --online --seconds 60")); });
    // The guest's sender is the last step before the start; then the guest's link goes.
    const auto objects = [&] {
        const std::string log = roomd.Log();
        int n = 0;
        for (auto at = log.find(" made object "); at != std::string::npos; at = log.find(" made object ", at + 1)) ++n;
        return n;
    };
    for (int i = 0; i < 1200 && objects() < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    link.SetForwarding(false);
    runA.join();
    runB.join();
    Finish(a, first);
    Finish(b, second);
    SCOPED_TRACE(roomd.Log() + Story(a) + Story(b));
    EXPECT_EQ(a.exitCode, 0);
    EXPECT_EQ(b.exitCode, 0);
    const bool aMaster = roomd.Log().find("created by peer") < roomd.Log().find("joined room");
    ASSERT_TRUE(aMaster);
    for (const Player* p : {&a, &b}) ASSERT_EQ(Lines(*p, "run").size(), 1u) << p->who;
    ASSERT_EQ(Lines(a, "win").size(), 1u);
    EXPECT_TRUE(Lines(a, "lose").empty());
    EXPECT_EQ(a.state.value("winNow", 0), 1);
    EXPECT_EQ(a.state.value("failNow", -1), 0);
    // The dropped one hears of it at its own time-out: the race ends there as abandoned.
    EXPECT_EQ(Lines(b, "offline").size(), 1u);
    EXPECT_TRUE(Lines(b, "win").empty());
    EXPECT_EQ(b.state.value("failNow", 0), 1);
    EXPECT_EQ(b.state.value("winNow", -1), 0);
}

TEST_F(RaceEndToEnd, AServiceRestartedUnderTheLobbyShowsNotConnectedOnBothAndBothComeBackOnTheirOwn) {
    RoomdProcess roomd;
    WriteSettings("settings.toml", roomd.port(), "http://127.0.0.1:9/");
    // Each opens the named lobby straight from the find dialog.
    const std::string script = "6.0 button ButtonOnlineClick\n6.02 button ButtonOpenLobby\n";
    Player a{"a", 3, script, {}, {}, -1};
    Player b{"b", 11, script, {}, {}, -1};
    ProcessResult first, second;
    // The games play until they are asked to quit (as a session logging out asks), however
    // long a loaded machine takes to notice the service going and coming back.
    const auto run = [&](const Player& p) {
        return RunCommand("echo $$ > " + dir.File(p.who + ".pid") + "; exec " +
                          Command(p, "settings.toml", "--headless --online --seconds 240"));
    };
    std::thread runA([&] { first = run(a); });
    std::thread runB([&] { second = run(b); });
    const auto inLobby = [&] {
        const std::string log = roomd.Log();
        int n = 0;
        for (auto at = log.find("entered the lobby"); at != std::string::npos; at = log.find("entered the lobby", at + 1))
            ++n;
        return n;
    };
    for (int i = 0; i < 2400 && inLobby() < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    // Both have listed the rooms (a refresh every 3 s), then the service goes and comes back.
    std::this_thread::sleep_for(std::chrono::seconds(4));
    const int port = roomd.port();
    roomd.Kill(SIGKILL);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    roomd.Start(port);
    for (int i = 0; i < 4800 && inLobby() < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    // The lobby looks again every 3 s: time for both to show it again, then both are asked
    // to quit.
    std::this_thread::sleep_for(std::chrono::seconds(5));
    for (const Player* p : {&a, &b}) {
        std::ifstream pidFile(dir.File(p->who + ".pid"));
        pid_t pid = 0;
        if (pidFile >> pid && pid > 0) ::kill(pid, SIGTERM);
    }
    runA.join();
    runB.join();
    Finish(a, first);
    Finish(b, second);
    SCOPED_TRACE(roomd.Log() + Story(a) + Story(b));
    for (const Player* p : {&a, &b}) {
        EXPECT_EQ(p->exitCode, 0);
        std::vector<bool> seen;
        for (const nlohmann::json& l : Lines(*p, "lobby")) seen.push_back(l.value("connected", false));
        EXPECT_EQ(seen, (std::vector<bool>{true, false, true})) << p->who;
    }
    // The restarted service has both back in its lobby.
    EXPECT_EQ(inLobby(), 2);
}

} // namespace
} // namespace zarnivo
