// The desktop game in its window at 1280 × 720 on Mesa's software renderer, under a virtual
// X display, while the autoplay bot plays. The game writes each frame's logic, drawing and
// whole time to the file named by ZARNIVO_FRAME_LOG; this reads it back and reports the
// median frame rate and the 1 % low (the rate of the slowest hundredth of frames) against
// the targets (90 and 60 fps, both must hold), and where a frame's time goes, at each effects
// level. Each figure comes twice: on every core the bench may use, and pinned to two of them
// (the first two it may use, or ZARNIVO_BENCH_CORES="8,9"), which is what the targets are for.
// The game, Xvfb and the software renderer's threads all share the pinned cores.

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
#include <sched.h>
#include <sys/resource.h>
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

// The two cores of the pinned runs: ZARNIVO_BENCH_CORES, else the first two this process may use.
bool PinnedCores(cpu_set_t& set, std::string& names) {
    cpu_set_t mine;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof mine, &mine) != 0) return false;
    std::vector<int> cores;
    if (const char* chosen = std::getenv("ZARNIVO_BENCH_CORES"); chosen && *chosen) {
        for (const char* p = chosen; *p;) {
            char* end = nullptr;
            const long core = std::strtol(p, &end, 10);
            if (end == p || core < 0 || core >= CPU_SETSIZE) return false;
            cores.push_back(static_cast<int>(core));
            p = *end == ',' ? end + 1 : end;
            if (*end && *end != ',') return false;
        }
    } else {
        for (int core = 0; core < CPU_SETSIZE && cores.size() < 2; ++core)
            if (CPU_ISSET(core, &mine)) cores.push_back(core);
    }
    if (cores.size() != 2) return false;
    for (int core : cores) {
        CPU_SET(core, &set);
        names += (names.empty() ? "" : ",") + std::to_string(core);
    }
    return true;
}

// Runs the game to its end; `cpuSeconds` gets the CPU time of it and everything it started.
std::string RunGame(const std::string& prefs, const std::string& frameLog, const cpu_set_t* cores,
                    double& cpuSeconds) {
    // The virtual screen is larger than the window: a window keeps clear of the screen's
    // edges (room for its title bar), and on a screen of its own size it would shrink.
    std::vector<std::string> args = {"xvfb-run",    "-a",
                                     "-s",          "-screen 0 1400x800x24",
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
        if (cores && sched_setaffinity(0, sizeof *cores, cores) != 0) _exit(126);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return "lost the game";
    cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 126) return "cannot pin the game to its cores";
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

// state.range(0): the effects level; state.range(1): 1 pinned to two cores, 0 on all.
void BM_DesktopFrameRate(benchmark::State& state) {
    const bool pinned = state.range(1) != 0;
    cpu_set_t cores;
    std::string coreNames = "all cores";
    if (pinned) {
        std::string names;
        if (!PinnedCores(cores, names)) {
            state.SkipWithError("no two cores to pin to (ZARNIVO_BENCH_CORES takes two, e.g. 8,9)");
            return;
        }
        coreNames = "cores " + names;
    }
    char folder[] = "/tmp/zarnivo-fps-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    const std::string prefs = std::string(folder) + "/save.db";
    const std::string log = std::string(folder) + "/frames.txt";
    std::vector<Frame> frames;
    double cpuSeconds = 0.0;
    for (auto _ : state) {
        std::string error;
        if (!WriteSave(prefs, static_cast<int>(state.range(0)), error) ||
            !(error = RunGame(prefs, log, pinned ? &cores : nullptr, cpuSeconds)).empty()) {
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
    const double slowTime = Percentile(whole, 0.99);
    const double median = 1000.0 / Percentile(whole, 0.5);
    const double low = 1000.0 / slowTime;
    // Whether the slowest frames are slow in the game's logic or in the drawing.
    double slowLogic = 0.0, slowDraw = 0.0;
    int slow = 0;
    for (const Frame& f : frames)
        if (f.whole >= slowTime) {
            slowLogic += f.logic;
            slowDraw += f.draw;
            ++slow;
        }
    state.counters["fps_median"] = median;
    state.counters["fps_1pct_low"] = low;
    state.counters["logic_ms"] = logic / n;
    state.counters["draw_ms"] = draw / n;
    static const char* const kLevels[] = {"high", "medium", "low"};
    std::printf(
        "desktop 1280x720 on llvmpipe, %s effects, %s, %zu frames: median %.1f fps, 1%% low %.1f fps (targets "
        "%.0f and %.0f fps: %s); per frame %.2f ms logic, %.2f ms drawing; slowest 1%% %.2f ms logic, %.2f ms "
        "drawing; %.1f s of CPU\n",
        kLevels[state.range(0)], coreNames.c_str(), frames.size(), median, low, kTargetMedianFps, kTargetLowFps,
        median >= kTargetMedianFps && low >= kTargetLowFps ? "met" : "MISSED", logic / n, draw / n,
        slowLogic / slow, slowDraw / slow, cpuSeconds);
}
// Every level pinned to two cores (what the targets are for), the default level on all cores too.
BENCHMARK(BM_DesktopFrameRate)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1});

} // namespace
} // namespace zarnivo
