/*
 * Datagrams from both directions are read on one worker thread, which the constructor starts and
 * the destructor stops and joins. Run receives them, Forward queues them with a due time, and Run
 * sends them from the front of the queue once that time has passed. A client's link is made at its
 * first datagram and lasts as long as the proxy. While the thread runs, it alone touches the links
 * and the queue, so they need no lock; the two flags set from outside are atomic.
 */
#pragma once

// A UDP relay on a loopback port in front of one zarnivo-roomd, for tests of bad links: it
// can hold every datagram back for a while (a far region) or stop forwarding altogether
// (a link that drops without a goodbye). One upstream socket per client address, so the
// service sees each client as its own peer.

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zarnivo {

class UdpProxy {
public:
    UdpProxy(int targetPort, int delayMs = 0) : delay_(std::chrono::milliseconds(delayMs)) {
        listen_ = Bind(0);
        sockaddr_in address{};
        socklen_t length = sizeof address;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        target_ = Loopback(targetPort);
        // Started last, when the sockets, port and target it reads are already set.
        thread_ = std::thread([this] { Run(); });
    }
    // The thread is joined before the sockets are closed, as Run uses them until it ends;
    // datagrams still held are discarded.
    ~UdpProxy() {
        stop_ = true;
        thread_.join();
        close(listen_);
        for (auto& [key, link] : links_) close(link.upstream);
    }
    UdpProxy(const UdpProxy&) = delete;
    UdpProxy& operator=(const UdpProxy&) = delete;

    int port() const { return port_; }
    // False: every datagram either way is dropped from now on.
    void SetForwarding(bool on) { forwarding_ = on; }

private:
    using Clock = std::chrono::steady_clock;
    struct Link {
        sockaddr_in client{};
        int upstream = -1;
    };
    // The socket decides which address the receiver sees: the client's upstream towards the
    // service, listen_ towards the client, whose replies thus come from the port it sent to.
    struct Held {
        Clock::time_point due;
        int socket;
        sockaddr_in to;
        std::vector<std::uint8_t> bytes;
    };

    static sockaddr_in Loopback(int port) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    }
    static int Bind(int port) {
        const int s = socket(AF_INET, SOCK_DGRAM, 0);
        const sockaddr_in a = Loopback(port);
        if (s < 0 || bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0)
            throw std::runtime_error("the proxy cannot bind");
        return s;
    }
    static std::uint64_t Key(const sockaddr_in& a) {
        return static_cast<std::uint64_t>(a.sin_addr.s_addr) << 16 | a.sin_port;
    }

    // With one delay for all, the queue is in order of due time and its front is the next to go:
    // at 100 ms, arrivals at 0 and 30 ms leave at 100 and 130 ms.
    void Forward(int socket, const sockaddr_in& to, std::vector<std::uint8_t> bytes) {
        if (!forwarding_) return;
        held_.push_back({Clock::now() + delay_, socket, to, std::move(bytes)});
    }

    void Run() {
        std::vector<std::uint8_t> buffer(65536);
        while (!stop_) {
            std::vector<pollfd> fds{{listen_, POLLIN, 0}};
            std::vector<Link*> owners{nullptr};
            for (auto& [key, link] : links_) {
                fds.push_back({link.upstream, POLLIN, 0});
                // std::map keeps its entries in place, so these pointers hold even when a new
                // client is added further down.
                owners.push_back(&link);
            }
            // The 1 ms limit bounds how long a due datagram or a stop waits when nothing arrives.
            poll(fds.data(), fds.size(), 1);
            for (std::size_t i = 0; i < fds.size(); ++i) {
                if (!(fds[i].revents & POLLIN)) continue;
                sockaddr_in from{};
                socklen_t length = sizeof from;
                const ssize_t n = recvfrom(fds[i].fd, buffer.data(), buffer.size(), 0,
                                           reinterpret_cast<sockaddr*>(&from), &length);
                if (n < 0) continue;
                std::vector<std::uint8_t> bytes(buffer.begin(), buffer.begin() + n);
                if (!owners[i]) {
                    Link& link = links_[Key(from)];
                    if (link.upstream < 0) {
                        link.client = from;
                        link.upstream = Bind(0);
                    }
                    Forward(link.upstream, target_, std::move(bytes));
                } else {
                    Forward(listen_, owners[i]->client, std::move(bytes));
                }
            }
            const Clock::time_point now = Clock::now();
            while (!held_.empty() && held_.front().due <= now) {
                const Held& h = held_.front();
                // Checked again, so that datagrams already queued when forwarding is switched off
                // are dropped too.
                if (forwarding_)
                    sendto(h.socket, h.bytes.data(), h.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&h.to),
                           sizeof h.to);
                held_.pop_front();
            }
        }
    }

    Clock::duration delay_;
    int listen_ = -1;
    int port_ = 0;
    sockaddr_in target_{};
    std::map<std::uint64_t, Link> links_;
    std::deque<Held> held_;
    std::atomic<bool> forwarding_{true};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace zarnivo
