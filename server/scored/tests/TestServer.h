#pragma once
// Test helpers: the real zarnivo-scored started on a free loopback port, a small HTTP
// client, and a throwaway PostgreSQL cluster.
#include <boost/asio/io_context.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace scoredtest {

using Fields = std::vector<std::pair<std::string, std::string>>;

struct Reply {
    int status = 0;
    std::string body;
};

// A temporary folder removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class ScoredProcess {
public:
    // Starts the program with `--listen 127.0.0.1:0 --db db --log <temp file>` and the extra
    // arguments, and waits for it to say which port it took.
    ScoredProcess(const std::string& db, std::vector<std::string> extra = {});
    ~ScoredProcess();
    ScoredProcess(const ScoredProcess&) = delete;
    ScoredProcess& operator=(const ScoredProcess&) = delete;

    unsigned short port() const { return port_; }
    bool running() const;
    // Stops it with SIGTERM; true when it exited cleanly.
    bool Stop();
    std::string LogText() const;

private:
    TempDir dir_;
    int pid_ = -1;
    unsigned short port_ = 0;
};

// One keep-alive connection.
class Client {
public:
    explicit Client(unsigned short port);
    Reply Send(const std::string& method, const std::string& target, const std::string& body = {});
    Reply Post(const std::string& script, const Fields& fields);

private:
    boost::asio::io_context io_;
    boost::beast::tcp_stream stream_;
};

// Sends raw bytes and returns whatever comes back before the server closes (or 5 s pass).
std::string RawExchange(unsigned short port, const std::string& bytes);

// One request on a fresh connection.
Reply PostOnce(unsigned short port, const std::string& script, const Fields& fields);

// The nine fields of a score post, as the game sends them.
Fields ScoreForm(const std::string& device, const std::string& name, const std::string& score,
                 const std::string& country = "Null", int win = 0, int lose = 0, int fail = 0,
                 const std::string& avatar = "Null");

// A PostgreSQL cluster of its own in a temporary folder, reachable only through a unix
// socket in that folder. Started once for the whole test program.
class PostgresCluster {
public:
    // Null with `why` set when no cluster can be started here.
    static PostgresCluster* Get(std::string& why);
    // A connection string for a new, empty database.
    std::string NewDatabase();
    ~PostgresCluster();

private:
    PostgresCluster() = default;
    std::filesystem::path dir_;
    std::string runAs_;
    int databases_ = 0;
    bool started_ = false;
};

} // namespace scoredtest
