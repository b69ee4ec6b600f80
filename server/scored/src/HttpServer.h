#pragma once
// HTTP/1.1 in front of the score service: keep-alive, no Nagle delay, and a time limit on
// every phase of a request so slow or silent clients cost a socket and nothing more.
#include "RequestLog.h"
#include "ScoreService.h"

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <memory>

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

    HttpServer(boost::asio::io_context& io, const boost::asio::ip::tcp::endpoint& endpoint, ScoreService& service,
               RequestLog& log, ServerTimeouts timeouts);

    boost::asio::ip::tcp::endpoint LocalEndpoint() const;

private:
    void Accept();

    struct Shared {
        ScoreService& service;
        RequestLog& log;
        ServerTimeouts timeouts;
        std::atomic<int> connections{0};
    };
    boost::asio::io_context& io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer retry_;
    std::shared_ptr<Shared> shared_;
};

} // namespace zarnivo::scored
