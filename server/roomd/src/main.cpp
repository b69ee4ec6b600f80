// zarnivo-roomd: the realtime room service of the race (lobby, rooms of two, relay).
#include "RoomServer.h"

#include <CLI/CLI.hpp>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <enet/enet.h>

namespace {

std::atomic<bool> stopping{false};

// Does no more than set the flag, as little else is allowed in a signal handler; Run sees it on
// its next pass and returns normally.
void Stop(int) { stopping = true; }

} // namespace

int main(int argc, char** argv) {
    zarnivo::RoomServerOptions options;
    std::string listen = "127.0.0.1:8732";
    CLI::App app{"zarnivo-roomd: lobby, rooms and relay for the race between two games"};
    app.add_option("--listen", listen, "HOST:PORT to listen on (port 0: any free one)")->capture_default_str();
    app.add_option("--max-rooms", options.limits.maxRooms, "rooms open at once before new ones are refused")
        ->capture_default_str()
        ->check(CLI::Range(1, 100000));
    app.add_option("--send-rate", options.limits.sendRate, "updates per second of every networked object")
        ->capture_default_str()
        ->check(CLI::Range(1, 60));
    app.add_option("--idle-timeout", options.idleTimeoutMs, "milliseconds before a silent peer is let go")
        ->capture_default_str()
        ->check(CLI::Range(200, 600000));
    CLI11_PARSE(app, argc, argv);

    // The last colon separates the port, so colons in the host part stay with the host.
    const auto colon = listen.rfind(':');
    try {
        if (colon == std::string::npos) throw std::invalid_argument("no port");
        options.host = listen.substr(0, colon);
        std::size_t used = 0;
        options.port = std::stoi(listen.substr(colon + 1), &used);
        // stoi stops at the first character that is no digit, so "80x" would pass as 80; comparing
        // the 2 characters used with the 3 given refuses it. Empty or non-numeric text makes stoi
        // throw and ends in the same message.
        if (used != listen.size() - colon - 1 || options.port < 0 || options.port > 65535)
            throw std::invalid_argument("bad port");
    } catch (const std::exception&) {
        std::fprintf(stderr, "zarnivo-roomd: --listen wants HOST:PORT, not \"%s\"\n", listen.c_str());
        return 2;
    }

    if (enet_initialize() != 0) {
        std::fprintf(stderr, "zarnivo-roomd: ENet does not start\n");
        return 1;
    }
    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);
    int status = 0;
    {
        // The inner block destroys the server, and with it the ENet host, before ENet itself is
        // shut down below.
        zarnivo::RoomServer server(options);
        std::string error;
        if (server.Start(error))
            server.Run(stopping);
        else {
            std::fprintf(stderr, "zarnivo-roomd: %s\n", error.c_str());
            // Recorded rather than returned at once, so a failed start also passes through the
            // shutdown of ENet.
            status = 1;
        }
    }
    enet_deinitialize();
    return status;
}
