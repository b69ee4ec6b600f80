#pragma once

#include "platform/TempDir.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace zarnivo {

// The real score service, with its social graph, on a free loopback port and a database
// of its own, for as long as the object lives.
class GraphServer {
public:
    GraphServer() {
        // It is built next to the game, in its own folder of the build tree.
        const std::string program =
            (std::filesystem::path(ZARNIVO_BINARY).parent_path() / "server" / "scored" / "zarnivo-scored").string();
        const std::string db = dir_.File("scored.sqlite");
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::execl(program.c_str(), program.c_str(), "--listen", "127.0.0.1:0", "--db", db.c_str(), "--log", "",
                    "--threads", "2", "--login-rate", "0", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        // "zarnivo-scored listening on 127.0.0.1:PORT"
        std::string line;
        char c = 0;
        while (::read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
        ::close(out[0]);
        const std::size_t colon = line.rfind(':');
        if (line.rfind("zarnivo-scored listening on", 0) == 0 && colon != std::string::npos)
            port_ = std::stoi(line.substr(colon + 1));
    }
    ~GraphServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    GraphServer(const GraphServer&) = delete;
    GraphServer& operator=(const GraphServer&) = delete;

    bool running() const { return port_ > 0; }
    std::string graphUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/graph/"; }

private:
    TempDir dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

} // namespace zarnivo
