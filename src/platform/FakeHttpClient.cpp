/*
 * Plays scripted HTTP replies against a test's clock. The request methods go through Start, which
 * picks the reply at once, so answers must be scripted before the request is made. Poll then
 * decides whether each request is answered, timed out or still waiting, and fills in the object
 * shared with the caller. Requests are held weakly: once a caller lets go, the next Poll drops the
 * entry.
 */
#include "platform/FakeHttpClient.h"

namespace zarnivo {
namespace {

// Cuts the query first, since it may hold slashes itself: "/a/Get.php?x=1/2" gives "Get.php".
std::string ScriptName(const std::string& url) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

FakeHttpClient::~FakeHttpClient() {
    for (const Pending& p : pending_)
        if (const std::shared_ptr<HttpRequest> request = p.request.lock()) {
            request->done = true;
            request->error = "HTTP client closed";
        }
}

void FakeHttpClient::Answer(const std::string& urlOrScript, FakeHttpReply reply) {
    answers_[urlOrScript].push_back(std::move(reply));
}

void FakeHttpClient::Answer(const std::string& urlOrScript, const std::string& body) {
    FakeHttpReply reply;
    reply.body = body;
    Answer(urlOrScript, std::move(reply));
}

HttpHandle FakeHttpClient::PostForm(const std::string& url, const HttpForm& form) {
    return Start(Sent{"POST", url, form, EncodeForm(form)}, limits.maxTextBytes);
}

HttpHandle FakeHttpClient::GetText(const std::string& url) {
    return Start(Sent{"GET", url, {}, {}}, limits.maxTextBytes);
}

HttpHandle FakeHttpClient::GetBytes(const std::string& url) {
    return Start(Sent{"GET", url, {}, {}}, limits.maxPictureBytes);
}

FakeHttpReply FakeHttpClient::TakeAnswer(const std::string& url) {
    auto found = answers_.find(url);
    if (found == answers_.end()) found = answers_.find(ScriptName(url));
    if (found == answers_.end() || found->second.empty()) {
        FakeHttpReply missing;
        missing.error = "no scripted reply";
        return missing;
    }
    std::deque<FakeHttpReply>& queue = found->second;
    // Copied, not moved, because the last answer stays queued for later requests.
    FakeHttpReply reply = queue.front();
    if (queue.size() > 1) queue.pop_front();
    return reply;
}

HttpHandle FakeHttpClient::Start(Sent request, std::size_t maxBytes) {
    auto handle = std::make_shared<HttpRequest>();
    handle->url = request.url;
    Pending pending;
    pending.request = handle;
    pending.reply = TakeAnswer(request.url);
    pending.maxBytes = maxBytes;
    // With pollCount at 4, a delay of 0 is ready at poll 5, the very next one, and a delay of 2 at
    // poll 7.
    pending.readyAtPoll = pollCount + 1 + pending.reply.delayPolls;
    pending.startedAt = clock();
    pending_.push_back(std::move(pending));
    sent.push_back(std::move(request));
    return handle;
}

void FakeHttpClient::Poll() {
    ++pollCount;
    const double now = clock();
    for (std::size_t i = 0; i < pending_.size();) {
        Pending& p = pending_[i];
        const std::shared_ptr<HttpRequest> request = p.request.lock();
        const bool timedOut = now - p.startedAt >= limits.timeoutSeconds;
        // An answer slower than the time-out never arrives, as with the real client.
        const bool answered = pollCount >= p.readyAtPoll && now - p.startedAt >= p.reply.delaySeconds &&
                              p.reply.delaySeconds < limits.timeoutSeconds;
        if (request && !timedOut && !answered) {
            ++i;
            continue;
        }
        if (request) {
            request->done = true;
            // An answer that is due wins over the time-out: with a limit of 10 seconds and a delay
            // of 4, a first poll at 12 seconds still delivers it.
            if (!answered) {
                request->error = "timed out";
            } else if (!p.reply.error.empty()) {
                request->error = p.reply.error;
            } else if (p.reply.body.size() > p.maxBytes) {
                // A body of exactly the limit passes.
                request->error = "reply larger than " + std::to_string(p.maxBytes) + " bytes";
            } else {
                // Status and body are kept for failures too: a 404 has its body, with ok false and
                // the error "HTTP 404".
                request->status = p.reply.status;
                request->body = p.reply.body;
                request->ok = p.reply.status >= 200 && p.reply.status < 300;
                if (!request->ok) request->error = "HTTP " + std::to_string(p.reply.status);
            }
        }
        // The next entry moves into this place, so the index stays.
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

} // namespace zarnivo
