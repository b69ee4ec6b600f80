// The long haul: twenty seeds of the autoplay bot, an hour of simulated play each, on fresh
// installs, as whole processes a few at a time. Prints, per seed, the game overs and any
// stretch of play that froze (score and position the same for 30 s). Any frozen run makes
// the benchmark fail.

#include "../tests/e2e/RunWatch.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zarnivo {
namespace {

// A small process pool plays the seeds: StartRun forks one game per seed, and the benchmark loop
// keeps the slots filled and reaps children in whatever order they finish. Each child leaves a
// trace file, which is read through RunWatch only after the pool has drained, so parsing stays out
// of the measured time. Exit codes are kept by seed and joined with the trace results to print the
// table in seed order. The temporary folder must outlive that reading and is removed afterwards.
constexpr int kSeeds = 20;
constexpr int kSeconds = 3600;

// The game sits next to the bench folder in the same build.
std::string GameBinary() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "zarnivo").string();
}

// The parent gets the child's pid, or a negative value when fork fails; the child never returns
// from here. Seed 7 uses seed7.db and seed7.jsonl, so games running at the same time share no
// files.
pid_t StartRun(const std::string& folder, int seed) {
    const std::string game = GameBinary();
    const std::string base = folder + "/seed" + std::to_string(seed);
    std::vector<std::string> args = {game,
                                     "--headless",
                                     "--autoplay",
                                     "--seconds",
                                     std::to_string(kSeconds),
                                     "--seed",
                                     std::to_string(seed),
                                     "--prefs",
                                     base + ".db",
                                     "--device-id",
                                     "0123456789abcdef0123456789abcdef",
                                     "--now",
                                     "2026-12-22T10:00:00",
                                     "--trace",
                                     base + ".jsonl"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // The child's standard output is discarded to keep it out of the table, while its standard
        // error still reaches the terminal.
        if (!std::freopen("/dev/null", "w", stdout)) _exit(127);
        execv(game.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

void BM_AutoplaySoak(benchmark::State& state) {
    char folder[] = "/tmp/zarnivo-soak-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    // hardware_concurrency may return 0 when the count is unknown, and a single core halves to 0,
    // so the floor of 1 keeps the pool able to start anything. With 8 threads, 4 games run at
    // once.
    const int parallel = std::max(1u, std::thread::hardware_concurrency() / 2);
    int frozen = 0, gameOvers = 0, failed = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::map<pid_t, int> running; // child -> seed
        std::map<int, int> exitOf;
        // seed is the next one to start and done counts reaped children, so the loop header has no
        // step of its own.
        for (int seed = 1, done = 0; done < kSeeds;) {
            // Free slots are filled first; the loop reaches the blocking wait only when the pool
            // is full or no seeds are left to start.
            if (seed <= kSeeds && static_cast<int>(running.size()) < parallel) {
                const pid_t pid = StartRun(folder, seed);
                if (pid > 0)
                    running[pid] = seed;
                else
                    exitOf[seed] = -1;
                ++seed;
                continue;
            }
            // A seed whose fork failed is never added to done, so done may stay below kSeeds. This
            // exit ends the loop once nothing is left to wait for.
            if (running.empty()) break;
            int status = 0;
            const pid_t pid = wait(&status);
            if (pid <= 0 || !running.count(pid)) continue;
            // A child killed by a signal has no exit code and is recorded as -1, like a failed
            // start. The seed must be looked up before its pid is erased.
            exitOf[running[pid]] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            running.erase(pid);
            ++done;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());

        std::printf("%-6s %-6s %-10s %s\n", "seed", "exit", "gameovers", "frozen from (s)");
        for (int seed = 1; seed <= kSeeds; ++seed) {
            std::ifstream trace(std::string(folder) + "/seed" + std::to_string(seed) + ".jsonl");
            const RunWatch w = RunWatch::Read(trace);
            // A zero exit code is not enough: the trace must also reach at least second 3599 and
            // contain no bad line, so a truncated trace counts as incomplete.
            const bool complete = exitOf[seed] == 0 && w.lastSample >= kSeconds - 1 && w.badLine.empty();
            std::string at;
            // Times are cut to whole seconds and joined, so 120.7 and 900.2 print as "120, 900".
            for (double t : w.frozenAt) at += (at.empty() ? "" : ", ") + std::to_string(static_cast<int>(t));
            std::printf("%-6d %-6d %-10d %s%s\n", seed, exitOf[seed], w.gameOvers,
                        at.empty() ? "-" : at.c_str(), complete ? "" : "  (run incomplete)");
            frozen += static_cast<int>(w.frozenAt.size());
            gameOvers += w.gameOvers;
            failed += complete ? 0 : 1;
        }
        std::printf("%d seeds x %d s: %d frozen, %d game overs, %d incomplete\n", kSeeds, kSeconds, frozen,
                    gameOvers, failed);
    }
    std::filesystem::remove_all(folder);
    state.counters["frozen"] = frozen;
    state.counters["game_overs"] = gameOvers;
    // The error is raised after the table and totals are printed, so the failing seeds can still
    // be seen.
    if (frozen > 0 || failed > 0) state.SkipWithError("frozen or incomplete runs");
}
BENCHMARK(BM_AutoplaySoak)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

} // namespace
} // namespace zarnivo
