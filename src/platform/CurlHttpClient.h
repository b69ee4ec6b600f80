#pragma once

#include "platform/HttpClient.h"

#include <memory>
#include <string>
#include <vector>

namespace zarnivo {

struct CurlLibrary;

// HTTP through libcurl's multi interface: every request is a transfer that Poll() moves on
// without blocking, so the game loop drives them all between two frames. Without libcurl every
// request fails at once, as offline.
class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(HttpLimits limits = {}, std::string userAgent = "Zarnivo");
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpHandle PostForm(const std::string& url, const HttpForm& form) override;
    HttpHandle GetText(const std::string& url) override;
    HttpHandle GetBytes(const std::string& url) override;
    void Poll() override;

    // Transfers still running (for tests and the log).
    std::size_t pending() const { return transfers_.size(); }

    struct Transfer;

private:
    HttpHandle Start(const std::string& url, const std::string* postBody, std::size_t maxBytes);
    void Finish(Transfer& transfer, int result);
    void Remove(Transfer& transfer);

    HttpLimits limits_;
    std::string userAgent_;
    const CurlLibrary* curl_ = nullptr; // null when the library cannot be loaded
    void* multi_ = nullptr;             // null without the library
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

} // namespace zarnivo
