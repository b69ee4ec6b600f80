#include "app/VideoModule.h"

#include "platform/Log.h"
#include "platform/TempDir.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace zarnivo {
namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the game's log got while `load` ran.
template <typename Load>
std::string Logged(const TempDir& dir, Load load) {
    const std::string path = dir.File("zarnivo.log");
    std::string error;
    EXPECT_TRUE(Log::OpenFile(path, error)) << error;
    load();
    Log::CloseFile();
    return ReadAll(path);
}

// No module, or a file in its place that is no module: the game gets no recorder (its
// record button never becomes ready) and one line in the log saying so.
TEST(VideoModule, WithoutAWorkingModuleThereIsNoRecorderAndOneLogLine) {
    struct Case {
        const char* name;
        const char* contents; // null: no file
    };
    for (const Case& c : {Case{"missing", nullptr}, Case{"not a library", "#!/bin/sh\n"}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string file = dir.File("zarnivo_video.so");
        if (c.contents) std::ofstream(file) << c.contents;
        std::unique_ptr<WindowVideoRecorder> recorder;
        const std::string log =
            Logged(dir, [&] { recorder = LoadVideoRecorder({file}, FfmpegVideoRecorder::Config{}); });
        EXPECT_EQ(recorder, nullptr);
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find("gameplay videos cannot be recorded"), std::string::npos) << log;
    }
}

// The first module that is there makes the recorder; what the module logs reaches the
// game's own log (a folder under a file cannot be made, so recording is not ready).
TEST(VideoModule, TheModuleFoundMakesARecorderThatLogsThroughTheGame) {
    TempDir dir;
    std::ofstream(dir.File("taken")) << "a file, not a folder";
    FfmpegVideoRecorder::Config config;
    config.folder = dir.File("taken/Videos");
    std::vector<bool> ready;
    const std::string log = Logged(dir, [&] {
        auto recorder = LoadVideoRecorder({dir.File("none/zarnivo_video.so"), ZARNIVO_VIDEO_MODULE}, config);
        ASSERT_NE(recorder, nullptr);
        recorder->onReadyForRecording = [&](bool enabled) { ready.push_back(enabled); };
        recorder->Poll();
    });
    EXPECT_EQ(ready, std::vector<bool>{false});
    EXPECT_NE(log.find("gameplay videos cannot be recorded: cannot write " + config.folder), std::string::npos)
        << log;
}

} // namespace
} // namespace zarnivo
