// The desktop game in its window on Mesa's software renderer under a virtual X display while
// the autoplay bot plays, once as it is and once recording a gameplay video from the menu on
// (the press comes at 5.5 s). The game writes each frame's times to the file named by
// ZARNIVO_FRAME_LOG; this reads them back and compares the median frame rate of the two,
// after the same warm-up, against the target: recording costs at most 10 % of the rate.
// The two kinds of run alternate, three of each, so that a change in the machine's load
// hits both alike; the figures are the medians of the three.
//
// Pin it to two cores, the renderer's threads and the encoder's with it:
//   taskset -c 10,11 build/release/bench/video_record_bench

#include "core/SaveLoadData.h"
#include "platform/GameSettings.h"
#include "platform/Platform.h"
#include "platform/SqliteKeyValueStore.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zarnivo {
namespace {

constexpr double kMostCost = 0.10;
constexpr const char* kDevice = "0123456789abcdef0123456789abcdef";
constexpr const char* kFrames = "2400";
// Main-scene frames left out: the menu, the press of the record button, the bot's tap.
constexpr std::size_t kWarmUpFrames = 600;
constexpr int kRounds = 3;

std::string GameBinary() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "zarnivo").string();
}

// A player past the first-run guide, so the bot runs the real track.
bool WriteSave(const std::string& prefs, std::string& error) {
    std::filesystem::remove(prefs);
    auto store = SqliteKeyValueStore::Open(prefs, error);
    if (!store) return false;
    const Platform previous = Platform::Current();
    Platform::Current().store = store.get();
    SaveLoadData::khoaBiMat = SaveLoadData::DeviceKey(kDevice, GameSettings{}.cipherKey);
    SaveLoadData::SaveData("SaveGameGuide", "NO", true);
    Platform::Current() = previous;
    return true;
}

std::string RunGame(const std::string& folder, const std::string& size, bool record) {
    const std::string script = folder + "/input.txt";
    std::ofstream(script) << (record ? "5.5 button ButtonRecord\n" : "");
    std::vector<std::string> args = {"xvfb-run",    "-a",         "-s",     "-screen 0 1280x1024x24",
                                     GameBinary(),  "--autoplay", "--input", script,
                                     "--frames",    kFrames,      "--seed",  "1",
                                     "--screen",    size,         "--prefs", folder + "/save.db",
                                     "--device-id", kDevice,      "--now",   "2026-12-22T10:00:00"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return "cannot start the game";
    if (pid == 0) {
        setenv("ZARNIVO_FRAME_LOG", (folder + "/frames.txt").c_str(), 1);
        setenv("XDG_VIDEOS_DIR", (folder + "/videos").c_str(), 1);
        setenv("XDG_STATE_HOME", (folder + "/state").c_str(), 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return "lost the game";
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return "xvfb-run or the game is missing";
    return "the game failed (status " + std::to_string(status) + ")";
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// The median frame rate of the frames after the warm-up; 0 when there are none.
double FrameRate(const std::string& path) {
    std::ifstream in(path);
    std::vector<double> whole;
    std::size_t seen = 0;
    for (double logic, draw, total; in >> logic >> draw >> total;)
        if (++seen > kWarmUpFrames) whole.push_back(total);
    return whole.empty() ? 0.0 : 1000.0 / Median(whole);
}

// What the game's log says of the recording: "N frames, D dropped".
std::string RecordingLine(const std::string& folder) {
    std::ifstream in(folder + "/state/zarnivo/zarnivo.log");
    std::stringstream text;
    text << in.rdbuf();
    std::smatch m;
    const std::string log = text.str();
    return std::regex_search(log, m, std::regex("\\d+ frames, \\d+ dropped")) ? m.str() : "no video saved";
}

void BM_RecordingFrameRate(benchmark::State& state) {
    const std::string size = state.range(0) == 0 ? "1280x720" : "480x800";
    char pattern[] = "/tmp/zarnivo-video-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    const std::string folder = pattern;
    std::vector<double> plain, recording;
    std::string lastVideo;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            for (const bool record : {false, true}) {
                std::string error;
                std::filesystem::remove_all(folder + "/state");
                std::filesystem::remove_all(folder + "/videos");
                if (!WriteSave(folder + "/save.db", error) || !(error = RunGame(folder, size, record)).empty()) {
                    state.SkipWithError(error.c_str());
                    std::filesystem::remove_all(folder);
                    return;
                }
                const double fps = FrameRate(folder + "/frames.txt");
                (record ? recording : plain).push_back(fps);
                if (record) lastVideo = RecordingLine(folder);
            }
        }
    }
    std::filesystem::remove_all(folder);
    if (plain.empty() || recording.empty()) return;
    const double without = Median(plain), with = Median(recording);
    const double cost = 1.0 - with / without;
    state.counters["fps_plain"] = without;
    state.counters["fps_recording"] = with;
    state.counters["cost_pct"] = cost * 100.0;
    std::string each;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        char pair[64];
        std::snprintf(pair, sizeof pair, "%s%.1f/%.1f", i ? ", " : "", plain[i], recording[i]);
        each += pair;
    }
    std::printf("window %s on llvmpipe, median of %d: %.1f fps plain, %.1f fps recording (%+.1f %%; at most "
                "%.0f %%: %s); runs plain/recording: %s; last video: %s\n",
                size.c_str(), kRounds, without, with, -cost * 100.0, kMostCost * 100.0,
                cost <= kMostCost ? "met" : "MISSED", each.c_str(), lastVideo.c_str());
}
BENCHMARK(BM_RecordingFrameRate)->Unit(benchmark::kMillisecond)->Iterations(1)->DenseRange(0, 1);

} // namespace
} // namespace zarnivo
