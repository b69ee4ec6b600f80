// zarnivo-scored: the score service the game posts its scores to and reads its boards,
// missions and challenges from.
#include "DailyRecords.h"
#include "GraphService.h"
#include "HttpServer.h"
#include "RequestLog.h"
#include "ScoreService.h"
#include "ScoreStorage.h"

#include <CLI/CLI.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace asio = boost::asio;
using namespace zarnivo::scored;

namespace {

// The SQLite file lives with the user's other data, as the game's own save does.
std::string DefaultDatabase() {
    // The data directory is picked in order: XDG_DATA_HOME, then .local/share under HOME, then the
    // working directory. A variable that is set but empty counts as unset, because the second half
    // of each condition looks at its first character.
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local/share";
    else
        base = ".";
    base /= "zarnivo";
    std::error_code ec;
    // With an error_code the call cannot throw over a directory it fails to make. The code is not
    // read, so the path is returned either way.
    std::filesystem::create_directories(base, ec);
    return (base / "scored.sqlite").string();
}

// Splits at the last colon, so "[::1]:8731" gives the host "[::1]" and the port "8731". The
// brackets are then taken off, because make_address reads the bare address. It reads numeric
// addresses and looks up no names, so "localhost:8731" is refused. The endpoint is written only on
// success.
bool ParseListen(const std::string& text, asio::ip::tcp::endpoint& endpoint) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos) return false;
    std::string host = text.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    boost::system::error_code ec;
    const auto address = asio::ip::make_address(host, ec);
    if (ec) return false;
    const std::string port = text.substr(colon + 1);
    // Digits and length are checked before std::stoul, which would otherwise throw on "abc" and
    // read "80x" as 80. Five digits still allow 99999, which the range check below turns away.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const unsigned long p = std::stoul(port);
    if (p > 65535) return false;
    endpoint = {address, static_cast<unsigned short>(p)};
    return true;
}

// Fractions of a second survive down to a whole millisecond: 0.5 becomes 500, and anything finer
// is cut off.
std::chrono::milliseconds Millis(double seconds) {
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0));
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"zarnivo-scored: scores, boards, missions and challenges for Zarnivo"};
    std::string listen = "127.0.0.1:8731";
    std::string db;
    std::string missions;
    std::string logPath = "-";
    // hardware_concurrency may return 0 when the count is unknown. The default must be at least 1,
    // since main runs the first loop itself.
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    ServiceLimits limits;
    double headerTimeout = 10, bodyTimeout = 10, idleTimeout = 30;
    double loginRate = 1;
    app.add_option("--listen", listen, "HOST:PORT to serve on (port 0 picks a free one)")
        ->capture_default_str();
    // A connection string with a password belongs in the environment (or in libpq's password
    // file), not on a command line every user can list.
    app.add_option("--db", db,
                   "SQLite file, or a postgresql://… connection string (default: the user's data dir)")
        ->envname("ZARNIVO_SCORED_DB");
    app.add_option("--missions", missions,
                   "TOML file of mission and challenge records (default: made up per day)");
    // The number is also the count of event loops made below, one per thread, with the main thread
    // among them. The range keeps loops.front() valid.
    app.add_option("--threads", threads, "threads serving requests")
        ->check(CLI::Range(1, 256))
        ->capture_default_str();
    app.add_option("--log", logPath, "request log file, \"-\" for standard error, \"\" for none")
        ->capture_default_str();
    app.add_option("--client-rate", limits.clientRate, "requests a second per client address, 0 for no limit")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    app.add_option("--device-rate", limits.deviceRate, "score posts a second per device, 0 for no limit")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    app.add_option("--login-rate", loginRate,
                   "social logins a second per client address (burst ten times that), 0 for no limit")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    app.add_option("--header-timeout", headerTimeout, "seconds for a request's header")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--body-timeout", bodyTimeout, "seconds for a request's body and its reply")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--idle-timeout", idleTimeout, "seconds a kept-alive connection may wait")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    // On --help or a bad option this macro returns from main with CLI11's own exit code, so
    // nothing below has been opened by then.
    CLI11_PARSE(app, argc, argv);
    // Bursts follow from the parsed rates, so they are worked out only after parsing. A client
    // rate of 5 allows a burst of 10. A device rate of 0.5 would give 2.5 and is lifted to 5,
    // while a rate of 2 gives 10.
    limits.clientBurst = limits.clientRate * 2;
    limits.deviceBurst = std::max(5.0, limits.deviceRate * 5);

    // Every open connection is a descriptor: take all the system allows.
    if (rlimit files{}; getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        // A process may raise its soft limit up to the hard one without privileges. If the call
        // fails, the old limit simply stays.
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    asio::ip::tcp::endpoint endpoint;
    // Bad settings end with status 2 before the database is touched. Failures thrown while setting
    // up or serving end with status 1.
    if (!ParseListen(listen, endpoint)) {
        std::cerr << "zarnivo-scored: --listen wants HOST:PORT, such as 127.0.0.1:8731\n";
        return 2;
    }
    // -1 stands for no log when the path is empty. The check below therefore looks at the path as
    // well, to tell that case from a failed open.
    int logFd = -1;
    if (logPath == "-")
        logFd = STDERR_FILENO;
    else if (!logPath.empty())
        logFd = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0640);
    if (!logPath.empty() && logFd < 0) {
        std::cerr << "zarnivo-scored: cannot write the log " << logPath << "\n";
        return 2;
    }

    // Order of declaration matters here: locals are destroyed in reverse, so the server goes
    // first, then the loops it was given, then the service, the log, the graph and the storage.
    // Moving a line up or down can leave an object referring to one already gone.
    try {
        DailyRecords records =
            missions.empty() ? DailyRecords(Catalogue{}) : DailyRecords::FromFile(missions);
        // Reached with an empty name only if neither the option nor the environment variable gave
        // one, so no data directory is made when another database is in use.
        if (db.empty()) db = DefaultDatabase();
        auto storage = OpenStorage(db, threads);
        GraphStore graphStore(OpenGraphDatabase(db));
        GraphService graph(graphStore, loginRate);
        RequestLog log(logFd);
        ScoreService service(*storage, std::move(records), limits);
        // Attached before the server exists and before a loop runs, so no request can arrive ahead
        // of the graph.
        service.SetGraph(&graph);

        // An io_context can be neither copied nor moved, so each lives on the heap and the vector
        // of plain pointers refers to it. The hint 1 fits a context that a single thread runs.
        std::vector<std::unique_ptr<asio::io_context>> owned;
        std::vector<asio::io_context*> loops;
        for (int i = 0; i < threads; ++i) {
            owned.push_back(std::make_unique<asio::io_context>(1));
            loops.push_back(owned.back().get());
        }
        // The first loop also carries the flush timer and the signals, and the main thread runs
        // it.
        asio::io_context& io = *loops.front();
        HttpServer server(loops, endpoint, service, log,
                          {Millis(headerTimeout), Millis(bodyTimeout), Millis(idleTimeout)});

        // Log lines reach the file at least every fifth of a second.
        asio::steady_timer flush(io);
        // Each expiry writes the log out and arms the timer again from the handler, so the calls
        // do not nest. It is a std::function because a lambda held in an auto variable cannot name
        // itself. A cancelled wait reports an error and ends the chain.
        std::function<void()> flushSoon = [&] {
            flush.expires_after(std::chrono::milliseconds(200));
            flush.async_wait([&](boost::system::error_code ec) {
                if (ec) return;
                log.Flush();
                flushSoon();
            });
        };
        flushSoon();
        asio::signal_set signals(io, SIGINT, SIGTERM);
        signals.async_wait([&](boost::system::error_code, int) {
            // stop() may be called from another thread and makes run() return even though work is
            // pending. It has to reach each loop, or the joins below would wait forever.
            for (asio::io_context* loop : loops) loop->stop();
        });

        // Asked of the server rather than taken from the parsed option, because port 0 there means
        // the system picks one.
        const auto bound = server.LocalEndpoint();
        log.Note("listening on " + bound.address().to_string() + ":" + std::to_string(bound.port()));
        // Tests and scripts read the port from this line.
        std::printf("zarnivo-scored listening on %s:%u\n", bound.address().to_string().c_str(), bound.port());
        // Standard output into a pipe is buffered in blocks, so without the flush a script waiting
        // for the port would not see the line.
        std::fflush(stdout);

        // The loops other than the first have nothing to do until a connection is dealt to them.
        std::vector<asio::executor_work_guard<asio::io_context::executor_type>> keepRunning;
        // run() returns at once when a loop has no work, which would end a worker before its first
        // connection. The guards need no reset at shutdown, since stop() takes effect in spite of
        // them.
        for (asio::io_context* loop : loops) keepRunning.push_back(asio::make_work_guard(*loop));
        std::vector<std::thread> workers;
        // Starts at 1 because loop 0 belongs to this thread; with --threads 1 there are no
        // workers. The pointer is captured by value, so a thread does not depend on the loop
        // variable.
        for (int i = 1; i < threads; ++i)
            workers.emplace_back([loop = loops[static_cast<std::size_t>(i)]] { loop->run(); });
        io.run();
        // The workers must be finished before the block ends and the server and services they use
        // are destroyed. A std::thread destroyed while joinable would also end the program.
        for (auto& w : workers) w.join();
        log.Note("stopped");
    } catch (const std::exception& e) {
        std::cerr << "zarnivo-scored: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
