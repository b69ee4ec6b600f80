#pragma once

#include "platform/HttpClient.h"

#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zarnivo {

// A scripted answer of the fake client.
struct FakeHttpReply {
    long status = 200;
    std::string body;
    // A transport failure instead of a reply: the request completes with this error and
    // no status.
    std::string error;
    // How long the answer takes: it completes at the first Poll() that comes at least this
    // many polls and this many seconds (by the fake's clock) after the request was made.
    int delayPolls = 0;
    double delaySeconds = 0;

    // An answer that never comes; the request ends at the client's time-out instead.
    static FakeHttpReply Never() {
        FakeHttpReply reply;
        reply.delaySeconds = std::numeric_limits<double>::infinity();
        return reply;
    }
};

// An HTTP client for tests: it answers from a script and remembers every request.
//
// Answers are found by the exact URL first, then by the last path segment (the script
// name, "GetScoreVK.php"), the query left out. Each key holds a queue of answers: every
// request takes the front one, and the last one stays to answer all later requests.
// A request nobody scripted fails at the next Poll() with the error "no scripted reply".
class FakeHttpClient final : public HttpClient {
public:
    struct Sent {
        std::string method; // "POST" or "GET"
        std::string url;
        HttpForm form;
        std::string body; // the encoded form, as it would go on the wire
    };

    explicit FakeHttpClient(HttpLimits limits = {}) : limits(limits) {}
    // Like the real client, ends what is still pending with "HTTP client closed".
    ~FakeHttpClient() override;
    FakeHttpClient(const FakeHttpClient&) = delete;
    FakeHttpClient& operator=(const FakeHttpClient&) = delete;

    // Adds an answer to the queue of a URL or script name.
    void Answer(const std::string& urlOrScript, FakeHttpReply reply);
    void Answer(const std::string& urlOrScript, const std::string& body);

    HttpHandle PostForm(const std::string& url, const HttpForm& form) override;
    HttpHandle GetText(const std::string& url) override;
    HttpHandle GetBytes(const std::string& url) override;
    void Poll() override;

    // Requests that have not completed yet, including ones whose callers let go.
    std::size_t pending() const { return pending_.size(); }

    HttpLimits limits;
    // Seconds as the test sees them; delays in seconds and the time-out are measured by it.
    std::function<double()> clock = [] { return 0.0; };
    std::vector<Sent> sent;
    int pollCount = 0;

private:
    struct Pending {
        std::weak_ptr<HttpRequest> request;
        FakeHttpReply reply;
        std::size_t maxBytes = 0;
        int readyAtPoll = 0;
        double startedAt = 0;
    };

    HttpHandle Start(Sent sent, std::size_t maxBytes);
    FakeHttpReply TakeAnswer(const std::string& url);

    std::map<std::string, std::deque<FakeHttpReply>> answers_;
    std::vector<Pending> pending_;
};

} // namespace zarnivo
