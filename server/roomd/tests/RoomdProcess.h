#pragma once

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zarnivo {

// A zarnivo-roomd of the test's own on a loopback port, its log in a temporary file.
class RoomdProcess {
public:
    // Port 0 takes any free port; the service names it in its first line.
    explicit RoomdProcess(std::vector<std::string> args = {}, int port = 0) : args_(std::move(args)) {
        char pattern[] = "/tmp/zarnivo-roomd-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("no temporary directory");
        dir_ = pattern;
        Start(port);
    }
    ~RoomdProcess() {
        Kill(SIGKILL);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    RoomdProcess(const RoomdProcess&) = delete;
    RoomdProcess& operator=(const RoomdProcess&) = delete;

    int port() const { return port_; }

    // Starts it again on the same port with a fresh log.
    void Start(int port) {
        const std::string log = (dir_ / "roomd.log").string();
        // A restart must not read the last run's "listening" line as its own.
        std::filesystem::remove(log);
        std::vector<std::string> argv = {ZARNIVO_ROOMD, "--listen", "127.0.0.1:" + std::to_string(port)};
        argv.insert(argv.end(), args_.begin(), args_.end());
        pid_ = fork();
        if (pid_ == 0) {
            if (!freopen(log.c_str(), "w", stdout)) _exit(127);
            std::vector<char*> cargs;
            for (auto& a : argv) cargs.push_back(a.data());
            cargs.push_back(nullptr);
            execv(cargs[0], cargs.data());
            _exit(127);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string text = Log();
            const auto at = text.find("listening on 127.0.0.1:");
            if (at != std::string::npos) {
                port_ = std::atoi(text.c_str() + at + 23);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        throw std::runtime_error("zarnivo-roomd did not start: " + Log());
    }

    // SIGTERM lets it log its counters and end; SIGKILL is a crash.
    void Kill(int signal) {
        if (pid_ <= 0) return;
        ::kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    std::string Log() const {
        std::ifstream in(dir_ / "roomd.log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The value of one counter in the last stats line ("malformed", "throttled", ...).
    long Counter(const std::string& name) const {
        const std::string text = Log();
        const auto line = text.rfind(" stats ");
        if (line == std::string::npos) return -1;
        const auto at = text.find(" " + name + "=", line);
        if (at == std::string::npos) return -1;
        return std::atol(text.c_str() + at + name.size() + 2);
    }

private:
    std::vector<std::string> args_;
    std::filesystem::path dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

} // namespace zarnivo
