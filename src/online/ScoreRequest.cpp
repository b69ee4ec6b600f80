#include "online/ScoreRequest.h"

namespace zarnivo {

Task AwaitReply(HttpHandle request, float requestTime, float maxTime) {
    float elapsed = 0;
    while (!request->done && elapsed < maxTime) {
        elapsed += requestTime;
        co_await WaitForSeconds{requestTime};
    }
    // A named awaiter holding a plain pointer (the frame keeps the request alive): GCC 12
    // destroys temporaries inside co_await twice.
    const HttpRequest* pending = request.get();
    WaitUntil completed{[pending] { return pending->done; }};
    co_await completed;
}

std::string ReplyText(const HttpRequest& request) {
    return request.done && request.ok ? request.body : std::string();
}

} // namespace zarnivo
