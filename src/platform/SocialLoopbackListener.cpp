#include "platform/SocialLoopbackListener.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zarnivo {
namespace {

// Counted from the accept, not from the last byte, so a client that trickles data gains no extra
// time.
constexpr auto kClientTimeout = std::chrono::seconds(10);

void Reply(int fd, const char* status, const std::string& page) {
    std::string wire = std::string("HTTP/1.1 ") + status +
                       "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
                       "Connection: close\r\nContent-Length: " +
                       std::to_string(page.size()) + "\r\n\r\n" + page;
    const char* at = wire.data();
    std::size_t left = wire.size();
    // The reply is a few hundred bytes: a fresh socket takes it whole or not at all.
    while (left > 0) {
        // MSG_NOSIGNAL turns a connection the browser has already dropped into an error return;
        // without it SIGPIPE could end the game.
        const ssize_t sent = ::send(fd, at, left, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent <= 0) break;
        at += sent;
        left -= static_cast<std::size_t>(sent);
    }
}

} // namespace

SocialLoopbackListener::~SocialLoopbackListener() {
    Close();
}

bool SocialLoopbackListener::Open(std::string& error) {
    Close();
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::string("no socket for the login: ") + std::strerror(errno);
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname below overwrites this address with the port
    // really bound.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        error = std::string("cannot listen on the loopback address for the login: ") + std::strerror(errno);
        ::close(fd);
        return false;
    }
    // Set only once every step has succeeded, so after a failed Open() isOpen() stays false.
    listener_ = fd;
    port_ = ntohs(address.sin_port);
    return true;
}

std::string SocialLoopbackListener::RedirectUri() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

std::optional<std::string> SocialLoopbackListener::Poll() {
    if (listener_ < 0) return std::nullopt;
    const auto now = std::chrono::steady_clock::now();
    for (;;) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) break;
        clients_.push_back({fd, {}, now});
    }
    std::optional<std::string> found;
    for (Client& client : clients_) {
        char buffer[2048];
        for (;;) {
            const ssize_t got = ::recv(client.fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (got <= 0) break;
            client.request.append(buffer, static_cast<std::size_t>(got));
            // Checked after each append, so a request holds at most 8192 + 2048 bytes before its
            // client is dropped below.
            if (client.request.size() > kMaxRequest) break;
        }
        const bool whole = client.request.find("\r\n\r\n") != std::string::npos;
        if (!whole && client.request.size() <= kMaxRequest && now - client.since < kClientTimeout) continue;
        // "GET /?code=...&state=... HTTP/1.1"
        const std::string line = client.request.substr(0, client.request.find("\r\n"));
        const std::size_t target = line.find(' ');
        // For "GET /?code=a HTTP/1.1" target is 3 and end is 12, which makes the path "/?code=a"
        // and the result "code=a".
        const std::size_t end = target == std::string::npos ? target : line.find(' ', target + 1);
        const std::string path =
            end == std::string::npos ? std::string() : line.substr(target + 1, end - target - 1);
        const std::size_t query = path.find('?');
        if (whole && !found && line.rfind("GET ", 0) == 0 && query != std::string::npos) {
            Reply(client.fd, "200 OK",
                  "<!doctype html><meta charset=utf-8><title>Zarnivo</title>"
                  "<p>You are logged in. You can close this page and go back to the game.</p>");
            found = path.substr(query + 1);
        } else if (whole) {
            Reply(client.fd, "404 Not Found", "<!doctype html><title>Not found</title>");
        }
        ::close(client.fd);
        client.fd = -1;
    }
    // Removed only after the loop, since erasing inside it would invalidate the iteration.
    std::erase_if(clients_, [](const Client& c) { return c.fd < 0; });
    return found;
}

void SocialLoopbackListener::Close() {
    for (Client& client : clients_) ::close(client.fd);
    clients_.clear();
    if (listener_ >= 0) ::close(listener_);
    listener_ = -1;
    port_ = 0;
}

} // namespace zarnivo
