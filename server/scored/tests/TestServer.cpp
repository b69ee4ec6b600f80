/*
 * Runs the server program as a child process, talks HTTP to it over loopback, and sets up a
 * private PostgreSQL cluster for tests that need one. ScoredProcess learns the port from the
 * child's standard output, and the client helpers then connect to that port. Its log lives in its
 * own temporary folder, so the text must be fetched before the object is destroyed.
 * PostgresCluster is shared by the whole test program and hands out connection strings that serve
 * as the `db` argument of ScoredProcess.
 */
#include "TestServer.h"

#include "FormDecoder.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <libpq-fe.h>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. It is passed to posix_spawn so that the child
// inherits the environment.
extern char** environ;

namespace scoredtest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zarnivo-scored-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs the string's own writable buffer.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports a failed removal through `ec`, which is ignored, instead of
    // throwing out of a destructor.
    std::filesystem::remove_all(path_, ec);
}

ScoredProcess::ScoredProcess(const std::string& db, std::vector<std::string> extra) {
    std::vector<std::string> args = {SCORED_BINARY,
                                     "--listen",
                                     "127.0.0.1:0",
                                     "--db",
                                     db,
                                     "--log",
                                     (dir_.path() / "requests.log").string(),
                                     "--threads",
                                     "4"};
    args.insert(args.end(), extra.begin(), extra.end());
    // These pointers lead into the strings of `args`, which must not change until the spawn is
    // done. The list ends with a null pointer, as posix_spawn requires.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copy of the write end, or a child that dies early would never show
    // as end of file and the loop below would wait out its 20 seconds.
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        throw std::runtime_error("cannot start " + args[0]);
    }
    // "zarnivo-scored listening on 127.0.0.1:PORT"
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd fd{out[0], POLLIN, 0};
        // The wait is cut into steps of 100 ms so that the deadline is checked again while the
        // child is silent.
        if (poll(&fd, 1, 100) <= 0) continue;
        char buf[256];
        const ssize_t n = read(out[0], buf, sizeof buf);
        // End of file means the child closed its output or exited, so no complete line will
        // follow.
        if (n <= 0) break;
        line.append(buf, static_cast<std::size_t>(n));
    }
    close(out[0]);
    const std::size_t colon = line.rfind(':');
    if (line.find("listening on") == std::string::npos || colon == std::string::npos) {
        // A constructor that throws gets no destructor call, so the child has to be stopped here
        // or it would outlive the test.
        Stop();
        throw std::runtime_error("zarnivo-scored did not start: " + line);
    }
    port_ = static_cast<unsigned short>(std::stoi(line.substr(colon + 1)));
}

ScoredProcess::~ScoredProcess() {
    Stop();
}

bool ScoredProcess::running() const {
    if (pid_ <= 0) return false;
    int status = 0;
    // With WNOHANG, waitpid returns 0 at once while the child has not ended.
    return waitpid(pid_, &status, WNOHANG) == 0;
}

// Waits without a time limit for the child to end. Clearing pid_ makes a second call return false
// without a signal, so the destructor does nothing after an explicit Stop. Death by a signal or a
// nonzero exit code also gives false.
bool ScoredProcess::Stop() {
    if (pid_ <= 0) return false;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A log file that cannot be opened gives an empty string.
std::string ScoredProcess::LogText() const {
    std::ifstream in(dir_.path() / "requests.log");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// stream_ is built on io_, so io_ must stay declared before it in the class.
Client::Client(unsigned short port) : stream_(io_) {
    stream_.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
}

Reply Client::Send(const std::string& method, const std::string& target, const std::string& body) {
    // 11 stands for HTTP/1.1, where connections stay open by default, so the next Send can use the
    // same stream.
    http::request<http::string_body> req{http::string_to_verb(method), target, 11};
    req.set(http::field::host, "127.0.0.1");
    if (method == "POST") req.set(http::field::content_type, "application/x-www-form-urlencoded");
    req.body() = body;
    // Sets Content-Length from the body, so it has to come after the body is assigned.
    req.prepare_payload();
    stream_.expires_after(std::chrono::seconds(10));
    http::write(stream_, req);
    beast::flat_buffer buffer;
    http::response<http::string_body> res;
    http::read(stream_, buffer, res);
    return {static_cast<int>(res.result_int()), res.body()};
}

Reply Client::Post(const std::string& script, const Fields& fields) {
    return Send("POST", "/" + script, zarnivo::scored::FormDecoder::Encode(fields));
}

Reply PostOnce(unsigned short port, const std::string& script, const Fields& fields) {
    Client client(port);
    return client.Post(script, fields);
}

// Reads until an error ends the loop, normally the end of file when the server closes. The request
// should therefore ask for that, as HTTP/1.0 or with "Connection: close".
std::string RawExchange(unsigned short port, const std::string& bytes) {
    asio::io_context io;
    beast::tcp_stream stream(io);
    stream.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    stream.expires_after(std::chrono::seconds(5));
    boost::system::error_code ec;
    asio::write(stream, asio::buffer(bytes), ec);
    std::string reply;
    char buf[4096];
    for (;;) {
        const std::size_t n = stream.read_some(asio::buffer(buf), ec);
        reply.append(buf, n);
        if (ec) break;
    }
    return reply;
}

Fields ScoreForm(const std::string& device, const std::string& name, const std::string& score,
                 const std::string& country, int win, int lose, int fail, const std::string& avatar) {
    return {{"table", "useZarnivo"},
            {"idUser", device},
            {"name", name},
            {"avatar", avatar},
            {"score", score},
            {"country", country},
            {"win", std::to_string(win)},
            {"lose", std::to_string(lose)},
            {"fail", std::to_string(fail)}};
}

namespace {

// system returns a wait status, not an exit code; -1 here means that the command did not exit
// normally.
int Run(const std::string& command) {
    const int rc = std::system(command.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

} // namespace

// Only the first call does the work; later calls repeat its outcome, a failure included, so each
// test can ask again cheaply.
PostgresCluster* PostgresCluster::Get(std::string& why) {
    static PostgresCluster* cluster = nullptr;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        const std::string bin = PG_BIN_DIR;
        if (!std::filesystem::exists(bin + "/initdb") || !std::filesystem::exists(bin + "/pg_ctl")) {
            failure = "PostgreSQL is not installed in " + bin;
        } else {
            auto* c = new PostgresCluster;
            // The folder also holds the server's unix socket, whose path may be only about a
            // hundred bytes long, so it sits directly under /tmp.
            std::string pattern = "/tmp/zarnivo-pg-XXXXXX";
            if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
            c->dir_ = pattern;
            // initdb refuses to run as root: run the server as the postgres user then.
            if (geteuid() == 0) {
                c->runAs_ = "runuser -u postgres -- ";
                // mkdtemp makes a folder that only its owner can enter, so it must belong to
                // postgres before initdb runs as that user.
                if (Run("chown postgres " + c->dir_.string()) != 0)
                    failure = "cannot hand the folder to postgres";
            }
            const std::string data = (c->dir_ / "data").string();
            const std::string log = (c->dir_ / "server.log").string();
            // Each step runs only while `failure` is empty, so the first thing that went wrong is
            // what `why` reports.
            if (failure.empty() &&
                Run(c->runAs_ + bin + "/initdb -D " + data + " -A trust -U zarnivo -E UTF8 --no-sync >" +
                    c->dir_.string() + "/initdb.out 2>&1") != 0)
                failure = "initdb failed (see " + c->dir_.string() + "/initdb.out)";
            // With -w, pg_ctl returns once the server accepts connections, so NewDatabase can
            // connect at once. No TCP address is opened, so 5432 only names the socket file and
            // cannot clash with another server. Without fsync a crash may lose data, which is fine
            // for a throwaway cluster.
            if (failure.empty() && Run(c->runAs_ + bin + "/pg_ctl -D " + data + " -l " + log +
                                       " -w -o \"-k " + c->dir_.string() +
                                       " -p 5432 -c listen_addresses='' -c fsync=off -c "
                                       "max_connections=200\" start >/dev/null") != 0)
                failure = "pg_ctl start failed (see " + log + ")";
            if (failure.empty()) {
                c->started_ = true;
                cluster = c;
            } else {
                delete c;
            }
            // Stop the server however the test program ends.
            std::atexit([] { delete cluster; });
        }
    }
    why = failure;
    return cluster;
}

// CREATE DATABASE needs a connection to an existing database, hence "postgres" first. The process
// id and a counter form the name: process 4711 gets scored_4711_1, then scored_4711_2.
std::string PostgresCluster::NewDatabase() {
    const std::string base = "postgresql://zarnivo@/";
    const std::string where = "?host=" + dir_.string() + "&port=5432";
    const std::string name = "scored_" + std::to_string(getpid()) + "_" + std::to_string(++databases_);
    PGconn* conn = PQconnectdb((base + "postgres" + where).c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish frees it.
        const std::string why = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error(why);
    }
    PGresult* res = PQexec(conn, ("CREATE DATABASE " + name).c_str());
    const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
    PQclear(res);
    PQfinish(conn);
    if (!ok) throw std::runtime_error("CREATE DATABASE failed");
    return base + name + where;
}

PostgresCluster::~PostgresCluster() {
    // An immediate stop skips the shutdown checkpoint, as the data is about to be deleted. With -w
    // the server is given time to end before its folder goes.
    if (started_)
        Run(runAs_ + std::string(PG_BIN_DIR) + "/pg_ctl -D " + (dir_ / "data").string() +
            " -m immediate -w stop >/dev/null 2>&1");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

} // namespace scoredtest
