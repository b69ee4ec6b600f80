#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace zarnivo {

// The one-shot loopback address a browser login comes back to: a listening socket on
// 127.0.0.1 at a port the system picks, polled once a frame without ever blocking. The
// first request that carries a query is answered with a short page and handed over; other
// requests (a browser's icon, say) get "not found".
class SocialLoopbackListener {
public:
    SocialLoopbackListener() = default;
    ~SocialLoopbackListener();
    SocialLoopbackListener(const SocialLoopbackListener&) = delete;
    SocialLoopbackListener& operator=(const SocialLoopbackListener&) = delete;

    bool Open(std::string& error);
    bool isOpen() const { return listener_ >= 0; }
    // "http://127.0.0.1:PORT/"
    std::string RedirectUri() const;
    // The query of the request that came back ("code=...&state=..."), once it came.
    std::optional<std::string> Poll();
    void Close();

private:
    struct Client {
        int fd = -1;
        std::string request;
        std::chrono::steady_clock::time_point since;
    };
    // A request line and its headers are small; a browser sends well under this.
    static constexpr std::size_t kMaxRequest = 8 * 1024;

    int listener_ = -1;
    int port_ = 0;
    std::vector<Client> clients_;
};

} // namespace zarnivo
