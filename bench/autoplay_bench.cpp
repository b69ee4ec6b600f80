// The whole game, headless, as one process: ten simulated minutes of the autoplay bot,
// timed from the outside. Reports simulated seconds per wall second and the child's peak
// memory against the headless targets (at least 500 times real time, at most 64 MiB).

#include "core/SaveLoadData.h"
#include "platform/GameSettings.h"
#include "platform/Platform.h"
#include "platform/SqliteKeyValueStore.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zarnivo {
namespace {

// Each iteration prepares a save in this process, then forks and executes the game and measures it
// purely as a child: wall time by the steady clock, peak memory from the kernel's report when the
// child is reaped. WriteSave must come before RunGame, since the child opens the same prefs path
// under the same device id. The resulting ChildRun supplies the manual iteration time, and the
// last one feeds the counters and the printed verdict. The simulated length appears both here and
// as "600" in the arguments, and the two must agree for the speed to be right.
constexpr double kSimulatedSeconds = 600.0;
constexpr double kTargetSpeed = 500.0;
constexpr double kTargetMiB = 64.0;
constexpr const char* kDevice = "0123456789abcdef0123456789abcdef";

// The game sits next to the bench folder in the same build.
std::string GameBinary() {
    // A bench running as build/bench/autoplay_bench gives build/zarnivo: the first parent_path
    // drops the program name, the second its folder. The working directory plays no part.
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "zarnivo").string();
}

// A save of a player past the first-run guide, so the bot plays the real track.
bool WriteSave(const std::string& prefs, std::string& error) {
    auto store = SqliteKeyValueStore::Open(prefs, error);
    if (!store) return false;
    // The global platform gets a bare pointer to a store that dies when this function returns, so
    // this copy must be put back before then.
    const Platform previous = Platform::Current();
    Platform::Current().store = store.get();
    SaveLoadData::khoaBiMat = SaveLoadData::DeviceKey(kDevice, GameSettings{}.cipherKey);
    SaveLoadData::SaveData("SaveGameGuide", "NO", true);
    Platform::Current() = previous;
    return true;
}

struct ChildRun {
    bool ok = false;
    std::string failure;
    double wallSeconds = 0.0;
    double peakMiB = 0.0;
};

ChildRun RunGame(const std::string& prefs) {
    ChildRun run;
    const std::string game = GameBinary();
    std::vector<std::string> args = {game,
                                     "--headless",
                                     "--autoplay",
                                     "--seconds",
                                     "600",
                                     "--seed",
                                     "1",
                                     "--prefs",
                                     prefs,
                                     "--device-id",
                                     kDevice,
                                     "--now",
                                     "2026-12-22T10:00:00"};
    // These pointers refer into the strings of args, which must stay unchanged until execv has
    // used them; execv also needs the closing null.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return run;
    if (pid == 0) {
        // execv returns only on failure. _exit then ends the child without running the parent's
        // exit handlers or flushing its copied output buffers, and the parent reports "exit code
        // 127".
        execv(game.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 yields the usage of this one child, so a peak from an earlier iteration cannot leak
    // into the figure.
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // For example, 65536 becomes 64.0 MiB, which still meets the target because the comparison is
    // inclusive.
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // kibibytes on Linux
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (WIFSIGNALED(status))
        run.failure = "killed by signal " + std::to_string(WTERMSIG(status));
    else if (!run.ok)
        run.failure = "exit code " + std::to_string(WEXITSTATUS(status));
    return run;
}

void BM_AutoplayTenMinutes(benchmark::State& state) {
    // mkdtemp writes the unique name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char folder[] = "/tmp/zarnivo-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    const std::string prefs = std::string(folder) + "/save.db";
    ChildRun last;
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ignored;
        // Removing the old save makes each run start from the same state; on the first pass there
        // is no file, and the error code overload keeps that quiet.
        std::filesystem::remove(prefs, ignored);
        std::string error;
        if (!WriteSave(prefs, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.ResumeTiming();
        last = RunGame(prefs);
        if (!last.ok) {
            state.SkipWithError((GameBinary() + " did not finish the run: " + last.failure).c_str());
            break;
        }
        state.SetIterationTime(last.wallSeconds);
    }
    std::filesystem::remove_all(folder);
    if (!last.ok) return;
    // A run of 1.2 s wall gives 600 / 1.2 = 500 times real time, just enough to meet the target.
    const double speed = kSimulatedSeconds / last.wallSeconds;
    state.counters["simulated_per_wall"] = speed;
    state.counters["peak_MiB"] = last.peakMiB;
    std::printf(
        "autoplay %.0f s: %.3f s wall, %.0fx real time (target >= %.0fx: %s), peak %.1f MiB (target <= "
        "%.0f MiB: %s)\n",
        kSimulatedSeconds, last.wallSeconds, speed, kTargetSpeed, speed >= kTargetSpeed ? "met" : "MISSED",
        last.peakMiB, kTargetMiB, last.peakMiB <= kTargetMiB ? "met" : "MISSED");
}
BENCHMARK(BM_AutoplayTenMinutes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
} // namespace zarnivo
