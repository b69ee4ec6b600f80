// The desktop game in its window at 1280 × 720 on Mesa's software renderer, under a virtual
// X display, while the autoplay bot plays. The game writes each frame's logic, drawing and
// whole time to the file named by ZARNIVO_FRAME_LOG; this reads it back and reports the
// median frame rate and the 1 % low (the rate of the slowest hundredth of frames) against
// the targets (90 and 60 fps), and where a frame's time goes, at each effects level.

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
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zarnivo {
namespace {

// The median frame rate and the rate of the slowest hundredth the game must keep.
constexpr double kTargetMedianFps = 90.0;
constexpr double kTargetLowFps = 60.0;
constexpr const char* kDevice = "0123456789abcdef0123456789abcdef";
// Frames the game runs from the launch, of which it logs those after the loading screen (at 60 a
// second), and the first of them left out of the figures: the menu, until the bot's tap
// has the run under way.
constexpr const char* kFrames = "2400";
constexpr std::size_t kWarmUpFrames = 180;

std::string GameBinary() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "zarnivo").string();
}

// A player past the first-run guide, so the bot runs the real track, at one effects level
// (0 High: sun shadows and smoothed edges, 1 Medium: sun shadows, 2 Low: neither).
bool WriteSave(const std::string& prefs, int effectsLevel, std::string& error) {
    auto store = SqliteKeyValueStore::Open(prefs, error);
    if (!store) return false;
    const Platform previous = Platform::Current();
    Platform::Current().store = store.get();
    SaveLoadData::khoaBiMat = SaveLoadData::DeviceKey(kDevice, GameSettings{}.cipherKey);
    SaveLoadData::SaveData("SaveGameGuide", "NO", true);
    SaveLoadData::SaveData("SaveReducedEffect", std::to_string(effectsLevel), true);
    Platform::Current() = previous;
    return true;
}

std::string RunGame(const std::string& prefs, const std::string& frameLog) {
    std::vector<std::string> args = {"xvfb-run",    "-a",
                                     "-s",          "-screen 0 1280x720x24",
                                     GameBinary(),  "--autoplay",
                                     "--frames",    kFrames,
                                     "--seed",      "1",
                                     "--screen",    "1280x720",
                                     "--prefs",     prefs,
                                     "--device-id", kDevice,
                                     "--now",       "2026-12-22T10:00:00"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return "cannot start the game";
    if (pid == 0) {
        setenv("ZARNIVO_FRAME_LOG", frameLog.c_str(), 1);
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

struct Frame {
    double logic, draw, whole;
};

std::vector<Frame> ReadFrames(const std::string& path) {
    std::vector<Frame> frames;
    std::ifstream in(path);
    std::size_t seen = 0;
    for (Frame f{}; in >> f.logic >> f.draw >> f.whole;)
        if (++seen > kWarmUpFrames) frames.push_back(f);
    return frames;
}

double Percentile(std::vector<double> values, double fraction) {
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

void BM_DesktopFrameRate(benchmark::State& state) {
    char folder[] = "/tmp/zarnivo-fps-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    const std::string prefs = std::string(folder) + "/save.db";
    const std::string log = std::string(folder) + "/frames.txt";
    std::vector<Frame> frames;
    for (auto _ : state) {
        std::string error;
        if (!WriteSave(prefs, static_cast<int>(state.range(0)), error) || !(error = RunGame(prefs, log)).empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        frames = ReadFrames(log);
        if (frames.empty()) {
            state.SkipWithError("the game wrote no frame times");
            break;
        }
        double wall = 0.0;
        for (const Frame& f : frames) wall += f.whole / 1000.0;
        state.SetIterationTime(wall);
    }
    std::filesystem::remove_all(folder);
    if (frames.empty()) return;
    std::vector<double> whole;
    double logic = 0.0, draw = 0.0;
    for (const Frame& f : frames) {
        whole.push_back(f.whole);
        logic += f.logic;
        draw += f.draw;
    }
    const double n = static_cast<double>(frames.size());
    const double median = 1000.0 / Percentile(whole, 0.5);
    const double low = 1000.0 / Percentile(whole, 0.99);
    state.counters["fps_median"] = median;
    state.counters["fps_1pct_low"] = low;
    state.counters["logic_ms"] = logic / n;
    state.counters["draw_ms"] = draw / n;
    static const char* const kLevels[] = {"high", "medium", "low"};
    std::printf(
        "desktop 1280x720 on llvmpipe, %s effects, %zu frames: median %.1f fps, 1%% low %.1f fps (targets "
        "%.0f and %.0f fps: %s); per frame %.2f ms logic, %.2f ms drawing\n",
        kLevels[state.range(0)], frames.size(), median, low, kTargetMedianFps, kTargetLowFps,
        median >= kTargetMedianFps && low >= kTargetLowFps ? "met" : "MISSED", logic / n, draw / n);
}
BENCHMARK(BM_DesktopFrameRate)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->DenseRange(0, 2);

} // namespace
} // namespace zarnivo
