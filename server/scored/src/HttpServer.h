#pragma once
// HTTP/1.1 in front of the score service: keep-alive, no Nagle delay, and a time limit on
// every phase of a request so slow or silent clients cost a socket and nothing more.
#include "RequestLog.h"
#include "ScoreService.h"

#include <algorithm>
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <chrono>
#include <memory>
#include <vector>

namespace zarnivo::scored {

struct ServerTimeouts {
    std::chrono::milliseconds header{10'000}; // from the first byte of a request to its blank line
    std::chrono::milliseconds body{10'000};   // for the body, and for writing the reply
    std::chrono::milliseconds idle{30'000};   // a kept-alive connection waiting for its next request
};

class HttpServer {
public:
    // Bodies and headers beyond this are refused: the largest real form is well under 1 KiB.
    static constexpr std::size_t kBodyLimit = 8 * 1024;
    static constexpr std::size_t kHeaderLimit = 8 * 1024;
    static constexpr int kMaxConnections = 20'000;

    // Each loop is run by one thread of its own; connections are dealt out to the loops in
    // turn and stay on theirs, so requests never wait on a lock shared between threads.
    HttpServer(const std::vector<boost::asio::io_context*>& loops,
               const boost::asio::ip::tcp::endpoint& endpoint, ScoreService& service, RequestLog& log,
               ServerTimeouts timeouts);

    // Waits for database work still running; call after the loops stopped, before they go.
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    boost::asio::ip::tcp::endpoint LocalEndpoint() const;

    // What every connection uses; kept alive by the connections still open at shutdown.
    struct Shared {
        Shared(ScoreService& s, RequestLog& l, ServerTimeouts t, std::size_t threads)
            : service(s), log(l), timeouts(t), blocking(std::max<std::size_t>(16, 2 * threads)) {}
        ScoreService& service;
        RequestLog& log;
        ServerTimeouts timeouts;
        // Database work, off the event loops; more threads than loops, so that posts waiting
        // on one commit can be written together by the next.
        boost::asio::thread_pool blocking;
        std::atomic<int> connections{0};
    };

private:
    void Accept();

    std::vector<boost::asio::io_context*> loops_;
    std::size_t next_ = 0;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer retry_;
    std::shared_ptr<Shared> shared_;
};

} // namespace zarnivo::scored
