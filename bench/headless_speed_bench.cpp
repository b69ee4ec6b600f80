// The headless game against its targets, as whole processes on one core: ten simulated
// minutes of the autoplay bot (wall time, times real time, peak memory), the boot from
// launch to the first menu frame, the exit from the end of the last frame to the end of the
// process, the allocations per frame once the menu is up, and whether an hour of play costs
// as much per frame at its end as at its start. The game itself says when each phase ended
// (`--timings`, on the monotonic clock this program reads too). When `godot3-server` is
// installed, the small Godot runner beside the source tree plays its own 600 s on the same
// core for comparison; nothing is installed here.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zarnivo {
namespace {

constexpr double kTenMinutes = 600.0;
constexpr double kHour = 3600.0;
constexpr int kRepeats = 3;
// The targets of the headless game.
constexpr double kTargetSpeed = 1000.0; // times real time
constexpr double kTargetPeerRatio = 40.0;
constexpr double kTargetMiB = 64.0;
constexpr double kTargetBootMs = 50.0;
constexpr double kTargetExitMs = 10.0;
constexpr double kFlatTolerance = 1.10; // last tenth of an hour at most 10 % dearer per frame

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double NowNs() {
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count());
}

// The game sits next to the bench folder in the same build.
std::string GameBinary() {
    return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "zarnivo").string();
}

// The one core the runs are pinned to: the last one this program may use (so that
// `taskset -c 14 headless_speed_bench` pins them to 14).
int PinnedCore() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) return 0;
    for (int cpu = CPU_SETSIZE - 1; cpu >= 0; --cpu)
        if (CPU_ISSET(cpu, &set)) return cpu;
    return 0;
}

std::optional<std::string> OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const fs::path candidate = fs::path(dir.empty() ? "." : dir) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return std::nullopt;
}

// The peer runner: shared/peers/godot-runner beside the source tree or one of its parents.
std::optional<std::string> PeerProject() {
    for (fs::path at = fs::path(ZARNIVO_SOURCE_DIR).parent_path();; at = at.parent_path()) {
        const fs::path project = at / "shared" / "peers" / "godot-runner";
        if (fs::exists(project / "project.godot")) return project.string();
        if (at == at.parent_path()) return std::nullopt;
    }
}

struct Process {
    bool ok = false;
    std::string failure;
    double startNs = 0, endNs = 0; // around fork and the child's end
    double peakMiB = 0;
    std::string out, err;
    double wallSeconds() const { return (endNs - startNs) / 1e9; }
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs a program pinned to one core with its output in files of `folder`.
Process Run(const std::vector<std::string>& args, int core, const std::string& folder) {
    Process p;
    const std::string outPath = folder + "/out.txt", errPath = folder + "/err.txt";
    std::vector<std::string> owned = args;
    std::vector<char*> argv;
    for (std::string& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);
    p.startNs = NowNs();
    const pid_t pid = fork();
    if (pid < 0) {
        p.failure = "cannot fork";
        return p;
    }
    if (pid == 0) {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(core, &set);
        sched_setaffinity(0, sizeof(set), &set);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    const pid_t waited = wait4(pid, &status, 0, &usage);
    p.endNs = NowNs();
    if (waited != pid) {
        p.failure = "lost the child";
        return p;
    }
    p.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // kibibytes on Linux
    p.out = ReadAll(outPath);
    p.err = ReadAll(errPath);
    p.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (WIFSIGNALED(status))
        p.failure = "killed by signal " + std::to_string(WTERMSIG(status));
    else if (!p.ok)
        p.failure = "exit code " + std::to_string(WEXITSTATUS(status)) + ": " + p.err;
    return p;
}

// "key=value" pairs of the first line of `text` that starts with `prefix`.
std::map<std::string, double> Values(const std::string& text, const std::string& prefix) {
    std::map<std::string, double> values;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const auto at = line.find(prefix);
        if (at == std::string::npos) continue;
        std::istringstream pairs(line.substr(at + prefix.size()));
        for (std::string pair; pairs >> pair;)
            if (const auto eq = pair.find('='); eq != std::string::npos)
                values[pair.substr(0, eq)] = std::strtod(pair.c_str() + eq + 1, nullptr);
        break;
    }
    return values;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

const char* Verdict(bool met) {
    return met ? "met" : "MISSED";
}

// One timed run of the game on a fresh save.
struct GameRun {
    Process process;
    std::map<std::string, double> timings;
    double bootMs = 0, exitMs = 0; // from launch, to the process's end
};

GameRun PlayGame(double seconds, int core, const std::string& folder) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    GameRun run;
    run.process = Run({GameBinary(), "--headless", "--autoplay", "--seconds", std::to_string(seconds),
                       "--seed", "1", "--prefs", folder + "/save.db", "--device-id",
                       "0123456789abcdef0123456789abcdef", "--now", "2026-12-22T10:00:00", "--timings"},
                      core, folder);
    run.timings = Values(run.process.err, "timings: ");
    if (run.process.ok && !run.timings.count("menu_ns")) {
        run.process.ok = false;
        run.process.failure = "no timings line: " + run.process.err;
    }
    if (run.process.ok) {
        run.bootMs = (run.timings["menu_ns"] - run.process.startNs) / 1e6;
        run.exitMs = (run.process.endNs - run.timings["frames_end_ns"]) / 1e6;
    }
    return run;
}

void BM_HeadlessSpeed(benchmark::State& state) {
    const int core = PinnedCore();
    char folderTemplate[] = "/tmp/zarnivo-speed-XXXXXX";
    if (!mkdtemp(folderTemplate)) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    const std::string folder = folderTemplate;
    for (auto _ : state) {
        std::vector<double> walls, boots, exits, bootsInMain, exitsInMain, allocations, peaks;
        for (int i = 0; i < kRepeats; ++i) {
            const GameRun run = PlayGame(kTenMinutes, core, folder + "/run");
            if (!run.process.ok) {
                state.SkipWithError(("the game did not finish its run: " + run.process.failure).c_str());
                return;
            }
            walls.push_back(run.process.wallSeconds());
            boots.push_back(run.bootMs);
            exits.push_back(run.exitMs);
            bootsInMain.push_back(run.timings.at("boot_ms"));
            exitsInMain.push_back(run.timings.at("exit_ms"));
            peaks.push_back(run.process.peakMiB);
            if (run.timings.count("allocations_per_frame"))
                allocations.push_back(run.timings.at("allocations_per_frame"));
        }
        const double wall = Median(walls), speed = kTenMinutes / wall;
        const double peak = *std::max_element(peaks.begin(), peaks.end());
        const double boot = Median(boots), exit = Median(exits);
        state.SetIterationTime(wall);
        state.counters["wall_s"] = wall;
        state.counters["times_real_time"] = speed;
        state.counters["peak_MiB"] = peak;
        state.counters["boot_ms"] = boot;
        state.counters["exit_ms"] = exit;
        std::printf(
            "headless autoplay %.0f s on cpu %d, median of %d: %.3f s wall, %.0fx real time (target >= "
            "%.0fx: %s); peak %.1f MiB (target <= %.0f: %s)\n",
            kTenMinutes, core, kRepeats, wall, speed, kTargetSpeed, Verdict(speed >= kTargetSpeed), peak,
            kTargetMiB, Verdict(peak <= kTargetMiB));
        std::printf(
            "boot, launch to the first menu frame: %.1f ms (%.1f ms of it from main) (target <= %.0f ms: "
            "%s)\n",
            boot, Median(bootsInMain), kTargetBootMs, Verdict(boot <= kTargetBootMs));
        std::printf(
            "exit, end of the last frame to the end of the process: %.1f ms (%.1f ms of it to the end of "
            "main) (target <= %.0f ms: %s)\n",
            exit, Median(exitsInMain), kTargetExitMs, Verdict(exit <= kTargetExitMs));
        if (!allocations.empty()) {
            state.counters["allocations_per_frame"] = Median(allocations);
            std::printf("allocations per frame once the menu is up: %.2f (target 0: %s)\n",
                        Median(allocations), Verdict(Median(allocations) == 0));
        }

        // The peer, when its engine is installed: one run, as it takes seconds.
        const auto godot = OnPath("godot3-server");
        const auto project = PeerProject();
        if (!godot || !project) {
            std::printf("peer: skipped (%s)\n", !godot
                                                    ? "godot3-server is not installed"
                                                    : "no shared/peers/godot-runner beside the source tree");
        } else {
            fs::create_directories(folder + "/peer");
            const Process peer = Run({*godot, "--path", *project, "--fixed-fps", "60", "--frame-delay", "0"},
                                     core, folder + "/peer");
            const std::string said = peer.out + "\n" + peer.err;
            const auto at = said.find("wall_s=");
            const double peerWall =
                at == std::string::npos ? 0.0 : std::strtod(said.c_str() + at + 7, nullptr);
            if (!peer.ok || peerWall <= 0) {
                std::printf("peer: failed (%s)\n",
                            peer.ok ? "no wall_s= in its output" : peer.failure.c_str());
            } else {
                const double ratio = peerWall / wall;
                state.counters["peer_wall_s"] = peerWall;
                state.counters["peer_ratio"] = ratio;
                std::printf(
                    "peer (godot3-server, %.0f s): %.2f s wall by its own clock, %.2f s as a process; we "
                    "are %.1fx faster (target >= %.0fx: %s)\n",
                    kTenMinutes, peerWall, peer.wallSeconds(), ratio, kTargetPeerRatio,
                    Verdict(ratio >= kTargetPeerRatio));
            }
        }

        // An hour of play: the frames at its end cost what those at its start did.
        const GameRun hour = PlayGame(kHour, core, folder + "/hour");
        if (!hour.process.ok) {
            state.SkipWithError(("the hour's run did not finish: " + hour.process.failure).c_str());
            return;
        }
        const double first = hour.timings.at("first_tenth_median_ms");
        const double last = hour.timings.at("last_tenth_median_ms");
        const double growth = first > 0 ? last / first : 0.0;
        state.counters["hour_growth"] = growth;
        std::printf(
            "%.0f s run: %.2f s wall, peak %.1f MiB; median frame of the first tenth %.4f ms, of the last "
            "tenth %.4f ms (x%.2f; flat within %.0f %%: %s); means %.4f and %.4f ms\n",
            kHour, hour.process.wallSeconds(), hour.process.peakMiB, first, last, growth,
            (kFlatTolerance - 1) * 100, Verdict(growth > 0 && growth <= kFlatTolerance),
            hour.timings.at("first_tenth_ms_per_frame"), hour.timings.at("last_tenth_ms_per_frame"));
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
BENCHMARK(BM_HeadlessSpeed)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace
} // namespace zarnivo
