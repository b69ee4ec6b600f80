#include "platform/TempDir.h"
#include "support/RunGame.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace zarnivo {
namespace {

std::vector<nlohmann::json> ReadTrace(const std::string& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class DesktopLaunch : public ::testing::Test {
protected:
    // The game with `args`; `prefix` goes before the binary (a virtual display, a timeout).
    ProcessResult Launch(const std::string& args, const std::string& prefix = "timeout 60") {
        return RunCommand(prefix + " " + ZARNIVO_BINARY + " --prefs " + dir.File("save.db") +
                          " --device-id 0123456789abcdef0123456789abcdef " + args + " 2>" + dir.File("err.txt"));
    }
    std::string Errors() const {
        std::ifstream in(dir.File("err.txt"));
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string Script(const std::string& text) {
        const std::string path = dir.File("input.txt");
        std::ofstream(path) << text;
        return path;
    }

    TempDir dir;
};

TEST_F(DesktopLaunch, VersionHelpAndUnknownOptions) {
    const ProcessResult version = Launch("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "zarnivo " ZARNIVO_VERSION "\n");

    // A player reads the controls and where the save is before the developer options.
    const ProcessResult help = Launch("--help");
    EXPECT_EQ(help.exitCode, 0);
    const auto at = [&](const char* text) { return help.out.find(text); };
    ASSERT_NE(at("Controls"), std::string::npos) << help.out;
    ASSERT_NE(at("zarnivo/prefs.db"), std::string::npos) << help.out;
    ASSERT_NE(at("Report problems to"), std::string::npos) << help.out;
    ASSERT_NE(at("--headless"), std::string::npos) << help.out;
    EXPECT_LT(at("zarnivo/prefs.db"), at("--headless"));
    EXPECT_LT(at("Controls"), at("--headless"));

    const ProcessResult unknown = Launch("--headless --no-such-option");
    EXPECT_EQ(unknown.exitCode, 109);
    EXPECT_EQ(Errors().rfind("zarnivo: ", 0), 0u) << Errors();
    EXPECT_NE(Errors().find("--no-such-option"), std::string::npos) << Errors();
}

// The input script, --seconds, --at and the trace all count from the launch: a tap written
// for 7.0 s lands at 7.0 s on the trace, and a run told to stop at 8.5 s (or a picture
// asked for then) takes its last once-a-second sample at 8 s, in a plain headless run and
// in a screenshot alike.
TEST_F(DesktopLaunch, ScriptTraceSecondsAndAtShareOneClock) {
    const std::string script = Script("7.0 tap\n");
    for (const std::string& mode :
         std::vector<std::string>{"--headless --seconds 8.5", "--screenshot " + dir.File("p.png") + " --at 8.5"}) {
        SCOPED_TRACE(mode);
        std::filesystem::remove(dir.File("save.db"));
        const std::string trace = dir.File("t.jsonl");
        const ProcessResult r = Launch(mode + " --screen 120x160 --input " + script + " --trace " + trace);
        ASSERT_EQ(r.exitCode, 0) << Errors();
        const std::vector<nlohmann::json> lines = ReadTrace(trace);
        ASSERT_FALSE(lines.empty());
        double tapAnswered = -1.0, lastSample = -1.0;
        for (const auto& e : lines) {
            if (tapAnswered < 0 && e["ev"] == "sound" && e["clip"] == "PoStart") tapAnswered = e["t"];
            if (e["ev"] == "sample") lastSample = e["t"];
        }
        EXPECT_GE(tapAnswered, 7.0);
        EXPECT_LT(tapAnswered, 7.1);
        EXPECT_EQ(lastSample, 8.0);
    }
}

// The player's settings file in $XDG_CONFIG_HOME/zarnivo is read when present (here a
// broken one stops the launch, naming it), and --settings overrides it.
TEST_F(DesktopLaunch, TheUsersSettingsFileIsReadUnlessTheCommandLineNamesOne) {
    std::filesystem::create_directories(dir.File("config/zarnivo"));
    std::ofstream(dir.File("config/zarnivo/settings.toml")) << "this is = = not toml\n";
    const std::string env = "XDG_CONFIG_HOME=" + dir.File("config") + " timeout 60";
    const ProcessResult own = Launch("--headless", env);
    EXPECT_EQ(own.exitCode, 1);
    EXPECT_NE(Errors().find("config/zarnivo/settings.toml"), std::string::npos) << Errors();
    const ProcessResult given =
        Launch("--headless --settings " ZARNIVO_SOURCE_DIR "/data/settings.toml", env);
    EXPECT_EQ(given.exitCode, 0) << Errors();
}

// The back key on the menu opens the settings, whose QUIT GAME ends the launch long before
// the ten minutes asked for, headless and in a window alike.
TEST_F(DesktopLaunch, QuitFromTheSettingsEndsTheGame) {
    const std::string script = Script("5.5 back\n6.0 button ButtonQuitGame\n");
    const std::string trace = dir.File("t.jsonl");
    const ProcessResult headless = Launch("--headless --seconds 600 --input " + script + " --trace " + trace);
    ASSERT_EQ(headless.exitCode, 0) << Errors();
    EXPECT_LT(ReadTrace(trace).back()["t"].get<double>(), 6.1);

    if (std::system("command -v xvfb-run >/dev/null") != 0) GTEST_SKIP() << "no xvfb-run for the window";
    std::filesystem::remove(dir.File("save.db"));
    const ProcessResult window = Launch("--input " + script + " --trace " + trace,
                                        "XDG_STATE_HOME=" + dir.File("state") +
                                            " LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null timeout 60 xvfb-run -a");
    ASSERT_EQ(window.exitCode, 0) << Errors(); // 124: the window stayed open
    EXPECT_LT(ReadTrace(trace).back()["t"].get<double>(), 6.5);
    // The window's launch is written down in the player's state folder.
    std::ifstream log(dir.File("state/zarnivo/zarnivo.log"));
    std::ostringstream logText;
    logText << log.rdbuf();
    EXPECT_NE(logText.str().find("info: zarnivo " ZARNIVO_VERSION " starts"), std::string::npos) << logText.str();
}

} // namespace
} // namespace zarnivo
