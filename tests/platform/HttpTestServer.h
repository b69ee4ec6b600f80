#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zarnivo {

// A tiny HTTP/1.1 server on a free loopback port, one thread per connection, for tests of
// the HTTP client. Every connection carries one request and is closed after the answer.
class HttpTestServer {
public:
    struct Request {
        std::string method;
        std::string target;
        std::map<std::string, std::string> headers; // names in lower case
        std::string body;
    };
    struct Response {
        int status = 200;
        std::string body;
        // Waits this long before answering.
        int delayMs = 0;
        // Never answers; the connection stays open until the client leaves.
        bool hang = false;
        // Without a length the body runs until the connection closes.
        bool declareLength = true;
        std::vector<std::string> extraHeaders;
    };
    using Handler = std::function<Response(const Request&)>;

    static Response Reply(int status, std::string body) {
        Response response;
        response.status = status;
        response.body = std::move(body);
        return response;
    }

    explicit HttpTestServer(Handler handler);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    // "http://127.0.0.1:PORT" followed by `path`.
    std::string url(const std::string& path) const;
    std::vector<Request> requests() const;

private:
    void AcceptLoop();
    void Serve(int fd);
    bool Wait(int fd, int ms) const; // false when the server stops or the peer left

    Handler handler_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::vector<Request> requests_;
};

} // namespace zarnivo
