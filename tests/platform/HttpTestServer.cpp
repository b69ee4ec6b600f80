/*
 * Serves scripted HTTP replies on loopback. One thread accepts connections and starts a further
 * thread for each, which reads a request, records it, asks the handler and sends the reply.
 * `stop_` ends everything: the waits use short poll time-outs so that they notice it soon.
 * `mutex_` guards the recorded requests and the list of threads, but the handler runs outside it,
 * so a handler can be called from several threads at once.
 */
#include "platform/HttpTestServer.h"

#include <arpa/inet.h>
#include <cctype>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace zarnivo {
namespace {

std::string Lower(std::string text) {
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool SendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, so the loop goes on from what was sent.
        // MSG_NOSIGNAL turns a write to a departed client into an error instead of a SIGPIPE that
        // would kill the test process.
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

const char* Reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

HttpTestServer::HttpTestServer(Handler handler) : handler_(std::move(handler)) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, and getsockname below reads back which one it
    // was.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listenFd_, 64) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("test HTTP server cannot listen on loopback");
    port_ = ntohs(address.sin_port);
    // Started last, when the socket already listens and `port_` is set, so clients can connect as
    // soon as the constructor returns.
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

HttpTestServer::~HttpTestServer() {
    stop_ = true;
    // Joined first: after this nobody adds to `connections_`, so the loop below can walk it
    // without the lock.
    acceptThread_.join();
    for (std::thread& t : connections_) t.join();
    ::close(listenFd_);
}

std::string HttpTestServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<HttpTestServer::Request> HttpTestServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void HttpTestServer::AcceptLoop() {
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        // The new thread owns `fd` and closes it after Serve, whichever way Serve returns.
        connections_.emplace_back([this, fd] {
            Serve(fd);
            ::close(fd);
        });
    }
}

bool HttpTestServer::Wait(int fd, int ms) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!stop_ && std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 10) > 0) {
            char byte;
            // Peeking leaves any data in place. A result of 0 means that the peer has closed its
            // side.
            if (::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0) return false; // client left
        }
    }
    return !stop_;
}

void HttpTestServer::Serve(int fd) {
    std::string data;
    std::size_t headerEnd = std::string::npos;
    std::size_t contentLength = 0;
    for (;;) {
        // Complete once the header, the four bytes of the blank line and the declared body are
        // there: a header of 100 bytes with a length of 20 needs 124.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength) break;
        pollfd p{fd, POLLIN, 0};
        if (stop_) return;
        if (::poll(&p, 1, 20) <= 0) continue;
        char buffer[4096];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        data.append(buffer, static_cast<std::size_t>(n));
        // Searches everything received so far, as the blank line may be split between two reads.
        if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
            const std::string head = Lower(data.substr(0, headerEnd));
            const std::size_t at = head.find("\r\ncontent-length:");
            // 17 is the length of the text searched for, line break included. stoul skips the
            // space before the number and stops at the end of the line.
            if (at != std::string::npos) contentLength = std::stoul(head.substr(at + 17));
        }
    }

    Request request;
    const std::string head = data.substr(0, headerEnd);
    std::size_t lineEnd = head.find("\r\n");
    const std::string first = head.substr(0, lineEnd);
    request.method = first.substr(0, first.find(' '));
    // Takes what lies between the first and the last space: in "GET /fine HTTP/1.1" those are at 3
    // and 9, which leaves the 5 characters "/fine".
    request.target = first.substr(request.method.size() + 1, first.rfind(' ') - request.method.size() - 1);
    // Each round starts at the line break before a header, and the last header has none after it,
    // which ends the loop. A repeated name overwrites the earlier value.
    while (lineEnd != std::string::npos && lineEnd < head.size()) {
        const std::size_t next = head.find("\r\n", lineEnd + 2);
        const std::string line =
            head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos) {
            const std::size_t valueStart = line.find_first_not_of(' ', colon + 1);
            request.headers[Lower(line.substr(0, colon))] =
                valueStart == std::string::npos ? "" : line.substr(valueStart);
        }
        lineEnd = next;
    }
    request.body = data.substr(headerEnd + 4, contentLength);
    {
        std::lock_guard lock(mutex_);
        // Recorded before the handler is asked, so tests can see a request whose answer is delayed
        // or never comes.
        requests_.push_back(request);
    }

    const Response response = handler_(request);
    if (response.hang) {
        while (Wait(fd, 1000)) {
        }
        return;
    }
    if (response.delayMs > 0 && !Wait(fd, response.delayMs)) return;
    std::string reply = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) +
                        "\r\nConnection: close\r\nContent-Type: text/plain\r\n";
    // Without this header, closing the sending side below is what tells the client that the body
    // is complete.
    if (response.declareLength) reply += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    for (const std::string& header : response.extraHeaders) reply += header + "\r\n";
    reply += "\r\n" + response.body;
    // The result is ignored because a client may rightly leave early, for example when it refuses
    // a reply that is too large.
    SendAll(fd, reply);
    ::shutdown(fd, SHUT_WR);
}

} // namespace zarnivo
