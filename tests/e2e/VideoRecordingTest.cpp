#include "platform/TempDir.h"
#include "support/RunGame.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

namespace zarnivo {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game in a window on a virtual display while the bot plays: the player presses
// record on the menu at 6 s and shares at 16 s, in the run, then quits. The video is in the videos
// folder, ten seconds of H.264 with every frame the game says it wrote, the title, game,
// date and score attached, and its folder was handed to the desktop's opener.
TEST(VideoRecording, ARecordedAutoplayRunPlaysBackAsAVideo) {
    if (std::system("command -v xvfb-run >/dev/null && command -v ffprobe >/dev/null") != 0)
        GTEST_SKIP() << "needs xvfb-run and ffprobe";
    TempDir dir;
    // The desktop's opener stands in as a script that writes down what it was given.
    std::filesystem::create_directories(dir.path() / "bin");
    const std::string opener = dir.File("bin/xdg-open");
    std::ofstream(opener) << "#!/bin/sh\necho \"$1\" >> '" << dir.File("opened.txt") << "'\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const std::string script = dir.File("input.txt");
    // The run ends through the settings dialog's quit: the window's frame count is no clock.
    std::ofstream(script) << "6.0 button ButtonRecord\n16.0 button ButtonUploadVideo\n"
                             "16.5 button ButtonSettingClick\n17.0 button ButtonQuitGame\n";

    const std::string env = "PATH='" + dir.File("bin") + "':\"$PATH\" HOME='" + dir.path().string() +
                            "' XDG_VIDEOS_DIR='" + dir.File("videos") + "' XDG_STATE_HOME='" + dir.File("state") +
                            "' LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null ";
    const ProcessResult r = RunCommand(env + "timeout 240 xvfb-run -a -s '-screen 0 800x800x24' " ZARNIVO_BINARY
                                             " --autoplay --input '" + script + "' --seconds 120 --screen 360x600" +
                                       " --prefs '" + dir.File("save.db") +
                                       "' --device-id 0123456789abcdef0123456789abcdef --now 2026-12-22T10:00:00"
                                       " --state 2>'" + dir.File("err.txt") + "'");
    ASSERT_EQ(r.exitCode, 0) << ReadFile(dir.File("err.txt"));

    // The game's log says where the video went and how many frames it holds.
    const std::string log = ReadFile(dir.File("state/zarnivo/zarnivo.log"));
    std::smatch saved;
    ASSERT_TRUE(std::regex_search(log, saved, std::regex("gameplay video saved: (.*\\.mp4), (\\d+) frames, (\\d+) dropped")))
        << log;
    const std::string file = saved[1];
    const long frames = std::stol(saved[2]);
    EXPECT_EQ(std::filesystem::path(file).parent_path(), dir.path() / "videos" / "Zarnivo");
    EXPECT_EQ(ReadFile(dir.File("opened.txt")), (dir.path() / "videos" / "Zarnivo").string() + "\n");

    const ProcessResult probed = RunCommand("ffprobe -v error -count_frames -show_entries "
                                            "stream=codec_name,width,height,nb_read_frames:format=duration:format_tags "
                                            "-of json '" + file + "'");
    ASSERT_EQ(probed.exitCode, 0);
    const nlohmann::json probe = nlohmann::json::parse(probed.out);
    const nlohmann::json& stream = probe["streams"][0];
    EXPECT_EQ(stream["codec_name"], "h264");
    EXPECT_EQ(stream["width"], 360);
    EXPECT_EQ(stream["height"], 600);
    EXPECT_EQ(std::stol(stream.value("nb_read_frames", "-1")), frames);
    const double duration = std::stod(probe["format"]["duration"].get<std::string>());
    // Ten seconds of the wall's clock; the game's runs slower only while a frame takes
    // longer than a tenth of a second, which a busy machine may make it.
    EXPECT_GE(duration, 9.4);
    EXPECT_LE(duration, 13.0);
    // At most one frame per slot of 1/30 s; a busy machine drops some, but a video it is.
    EXPECT_LE(frames, std::lround(duration * 30.0) + 1);
    EXPECT_GE(frames, std::lround(duration * 3.0));
    const nlohmann::json& tags = probe["format"]["tags"];
    EXPECT_EQ(tags["title"], "Zarnivo");
    EXPECT_EQ(tags["game"], "Zarnivo");
    EXPECT_EQ(tags["date"], "2026-12-22T10:00:00");
    const nlohmann::json state = nlohmann::json::parse(LastLine(r.out));
    EXPECT_EQ(tags["score"], std::to_string(state["totalScore"].get<long>()));

    // A frame from the middle is a picture of the run, not an empty screen: its pixels vary.
    const ProcessResult middle =
        RunCommand("ffmpeg -v error -ss 5 -i '" + file + "' -frames:v 1 -s 90x150 -f rawvideo -pix_fmt gray -");
    ASSERT_EQ(middle.out.size(), 90u * 150u);
    double sum = 0.0, squares = 0.0;
    for (const char c : middle.out) {
        const double v = static_cast<unsigned char>(c);
        sum += v;
        squares += v * v;
    }
    const double n = static_cast<double>(middle.out.size());
    EXPECT_GT(std::sqrt(squares / n - (sum / n) * (sum / n)), 20.0);
}

} // namespace
} // namespace zarnivo
