/*
 * Sends a score post and waits for its reply, keeping the race tallies consistent meanwhile. They
 * leave the shared counters before the first wait and return only on refusal.
 */
#include "online/ScoreRequest.h"

#include "online/ScoreReplies.h"

namespace zarnivo {

Task AwaitReply(HttpHandle request, float requestTime, float maxTime) {
    float elapsed = 0;
    while (!request->done && elapsed < maxTime) {
        // Adds the nominal step, not measured time: steps of 0.5 with a maximum of 2 give at most
        // four timed waits.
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

Task PostScore(HttpClient& http, std::string url, ScorePost post, RaceTallies& tallies, float requestTime,
               float maxTime, bool& statusPost) {
    statusPost = false;
    if (post.idUser == "Null") {
        statusPost = true;
        co_return;
    }
    const RaceTallies sent = tallies;
    tallies = RaceTallies{};
    post.win = sent.win;
    post.lose = sent.lose;
    post.fail = sent.fail;
    const HttpHandle request = http.PostForm(url, PostScoreForm(post));
    Task wait = AwaitReply(request, requestTime, maxTime);
    co_await wait;
    statusPost = IsDone(ReplyText(*request));
    if (!statusPost) {
        // Added rather than assigned, because races may have finished during the wait: 2 sent and
        // refused plus 1 new makes 3.
        tallies.win += sent.win;
        tallies.lose += sent.lose;
        tallies.fail += sent.fail;
    }
}

} // namespace zarnivo
