#pragma once

#include "platform/HttpForm.h"

#include <cstddef>
#include <memory>
#include <string>

namespace zarnivo {

// One request as its caller sees it. The client fills it in while the caller polls `done`;
// once done, nothing changes any more.
struct HttpRequest {
    std::string url;
    bool done = false;
    // Done, delivered whole, and answered with a 2xx status.
    bool ok = false;
    // The reply's HTTP status; 0 when no reply arrived.
    long status = 0;
    // The reply's bytes (a text reply is the same bytes). Kept for a non-2xx reply too, so a
    // refusal can be looked at; empty after a transport failure.
    std::string body;
    // Why the request is not ok ("timed out", "reply larger than ...", "HTTP 404", ...).
    std::string error;
};

// The caller's hold on a request. Dropping the last handle of a pending request tells the
// client that nobody waits for it any more: the transfer is dropped at the next Poll().
using HttpHandle = std::shared_ptr<const HttpRequest>;

// Limits every request lives within.
struct HttpLimits {
    // A request that has not completed after this long fails as timed out. The game itself
    // never gives up on a request; this only keeps one that never answers from living on.
    double timeoutSeconds = 120.0;
    // Text replies (rankings, records, geocoding) are small; pictures may be larger.
    std::size_t maxTextBytes = 256 * 1024;
    std::size_t maxPictureBytes = 4 * 1024 * 1024;
};

// The game's HTTP: form posts and plain GETs, only http and https, certificates verified.
// Requests run while the game loop calls Poll() once a frame; there are no threads and
// no callbacks, the caller looks at its handle.
class HttpClient {
public:
    virtual ~HttpClient() = default;

    // A POST of the form, URL-encoded, with a text reply.
    virtual HttpHandle PostForm(const std::string& url, const HttpForm& form) = 0;
    // A GET with a text reply.
    virtual HttpHandle GetText(const std::string& url) = 0;
    // A GET of bytes, such as a picture, under the larger size limit.
    virtual HttpHandle GetBytes(const std::string& url) = 0;
    // Moves every pending request on and completes the ones that have finished.
    virtual void Poll() = 0;
};

} // namespace zarnivo
