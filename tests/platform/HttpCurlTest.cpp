/*
 * Drives the curl client against a real loopback server and checks what a request handle holds
 * once it is done. Each test starts a server whose handler scripts the replies, starts one or more
 * requests and polls the client, since a request moves forward through Poll. Results are then read
 * from the handle, and from the server's own record where the sent bytes matter. The server is
 * declared before the client, so the client is destroyed first and the server then joins its
 * threads.
 */
#include "platform/CurlHttpClient.h"
#include "platform/HttpTestServer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace zarnivo {
namespace {

using Clock = std::chrono::steady_clock;

// Polls as the game loop would, a frame every millisecond, until the request is done or
// the test gives up on it.
void PollUntilDone(CurlHttpClient& http, const HttpHandle& request, double giveUpSeconds = 10) {
    // A steady clock keeps the limit true when the system time is changed. The double-based
    // duration also allows fractions of a second.
    const auto end = Clock::now() + std::chrono::duration<double>(giveUpSeconds);
    // Giving up is not reported from here. Callers have to check `done` themselves before they
    // trust the other fields.
    while (!request->done && Clock::now() < end) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(CurlHttpClient, PostsTheFormEncodedAndReadsTheReply) {
    HttpTestServer server([](const HttpTestServer::Request&) { return HttpTestServer::Reply(200, "Done"); });
    CurlHttpClient http;
    // The name mixes a space, characters that separate form fields and a letter outside ASCII, so
    // each kind of escaping is needed to get it across whole.
    const HttpHandle post = http.PostForm(server.url("/PostScoreVK.php"),
                                          {{"table", "useZarnivo"}, {"name", "Ana b;&=é"}, {"score", "42"}});
    EXPECT_FALSE(post->done) << "nothing happens before the loop polls";
    PollUntilDone(http, post);

    ASSERT_TRUE(post->done);
    EXPECT_TRUE(post->ok) << post->error;
    EXPECT_EQ(post->status, 200);
    EXPECT_EQ(post->body, "Done");
    EXPECT_EQ(post->error, "");
    // A finished request no longer counts as pending, although `post` still holds it.
    EXPECT_EQ(http.pending(), 0u);

    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].target, "/PostScoreVK.php");
    // The server stores header names in lower case, hence this spelling. A missing header makes
    // at() throw, which fails the test.
    EXPECT_EQ(seen[0].headers.at("content-type"), "application/x-www-form-urlencoded");
    // The space becomes '+', the separators ; & = become %3B %26 %3D, and é becomes its two UTF-8
    // bytes C3 A9. A bare & or = would split the name into further fields. The fields keep the
    // order they were given in.
    EXPECT_EQ(seen[0].body, "table=useZarnivo&name=Ana+b%3B%26%3D%C3%A9&score=42");
}

TEST(CurlHttpClient, ErrorStatusesAreDoneButNotOk) {
    HttpTestServer server([](const HttpTestServer::Request& r) {
        if (r.target == "/missing") return HttpTestServer::Reply(404, "no such script");
        if (r.target == "/broken") return HttpTestServer::Reply(500, "oops");
        return HttpTestServer::Reply(200, "fine");
    });
    CurlHttpClient http;
    // An error status still is a complete answer: status and body are kept, while `ok` is false
    // and `error` names the status.
    const struct {
        const char* path;
        bool ok;
        long status;
        const char* body;
        const char* error;
    } cases[] = {
        {"/fine", true, 200, "fine", ""},
        {"/missing", false, 404, "no such script", "HTTP 404"},
        {"/broken", false, 500, "oops", "HTTP 500"},
    };
    // One client takes all the cases in turn, so a failed request must not disturb the one after
    // it.
    for (const auto& c : cases) {
        const HttpHandle get = http.GetText(server.url(c.path));
        PollUntilDone(http, get);
        ASSERT_TRUE(get->done) << c.path;
        EXPECT_EQ(get->ok, c.ok) << c.path;
        EXPECT_EQ(get->status, c.status) << c.path;
        EXPECT_EQ(get->body, c.body) << c.path;
        EXPECT_EQ(get->error, c.error) << c.path;
    }
}

TEST(CurlHttpClient, ASlowReplyDoesNotHoldUpAFastOne) {
    HttpTestServer server([](const HttpTestServer::Request& r) {
        HttpTestServer::Response response = HttpTestServer::Reply(200, r.target);
        // 700 ms is long next to a loopback exchange and short next to the 5 second time-out, so
        // the order of completion is clear.
        if (r.target == "/slow") response.delayMs = 700;
        return response;
    });
    // The time-out is the only limit: a reply well inside it is waited for.
    CurlHttpClient http(HttpLimits{.timeoutSeconds = 5});
    const HttpHandle slow = http.GetText(server.url("/slow"));
    const HttpHandle fast = http.GetText(server.url("/fast"));
    PollUntilDone(http, fast);
    ASSERT_TRUE(fast->ok) << fast->error;
    // Both were started before the first poll, the slow one first. A client that worked through
    // its requests one by one would have finished this one by now.
    EXPECT_FALSE(slow->done);
    PollUntilDone(http, slow);
    EXPECT_TRUE(slow->ok) << slow->error;
    EXPECT_EQ(slow->body, "/slow");
}

TEST(CurlHttpClient, ARequestThatNeverAnswersEndsAtTheTimeOut) {
    HttpTestServer server([](const HttpTestServer::Request&) {
        HttpTestServer::Response response;
        response.hang = true;
        return response;
    });
    // The limit takes fractions: 0.3 means 300 ms for a server that stays connected and sends
    // nothing.
    CurlHttpClient http(HttpLimits{.timeoutSeconds = 0.3});
    const auto start = Clock::now();
    const HttpHandle post = http.PostForm(server.url("/GetScoreVK.php"), {{"table", "useZarnivo"}});
    PollUntilDone(http, post);
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    ASSERT_TRUE(post->done);
    EXPECT_FALSE(post->ok);
    // No status line ever arrived, so the status keeps the value 0.
    EXPECT_EQ(post->status, 0);
    EXPECT_EQ(post->error, "timed out");
    // The lower bound sits a little under 0.3 to leave room for timer rounding. The upper one is
    // generous for a busy machine, yet below the 10 seconds after which PollUntilDone gives up, so
    // it is the client that must have ended the request.
    EXPECT_GE(took, 0.25);
    EXPECT_LT(took, 5.0);
}

TEST(CurlHttpClient, RepliesAboveTheirSizeCapAreRefused) {
    const std::string big(2000, 'x');
    // The handler runs on the server's threads and holds `big` by reference, so `big` has to be
    // declared before the server and outlive it.
    HttpTestServer server([&](const HttpTestServer::Request& r) {
        HttpTestServer::Response response =
            HttpTestServer::Reply(200, r.target == "/exact" ? std::string(1000, 'y') : big);
        response.declareLength = r.target != "/streamed";
        return response;
    });
    CurlHttpClient http(HttpLimits{.maxTextBytes = 1000, .maxPictureBytes = 4000});
    // "/declared" and "/streamed" both send 2000 bytes: over the text cap of 1000, under the
    // picture cap of 4000. That is why the same path fails as text and passes as a picture.
    const struct {
        const char* path;
        bool picture;
        bool ok;
    } cases[] = {
        {"/declared", false, false}, // refused from its length alone
        {"/streamed", false, false}, // no length given: cut off while arriving
        {"/exact", false, true},     // the cap itself is allowed
        {"/declared", true, true},   // pictures have a larger cap
    };
    for (const auto& c : cases) {
        const HttpHandle get =
            c.picture ? http.GetBytes(server.url(c.path)) : http.GetText(server.url(c.path));
        PollUntilDone(http, get);
        ASSERT_TRUE(get->done) << c.path;
        EXPECT_EQ(get->ok, c.ok) << c.path << " " << get->error;
        // What arrived before the cut is not handed out, so a caller can't mistake part of a reply
        // for the whole.
        if (!c.ok) {
            EXPECT_EQ(get->error, "reply larger than 1000 bytes") << c.path;
            EXPECT_EQ(get->body, "") << c.path;
        }
    }
}

TEST(CurlHttpClient, OnlyTheWebIsReachedEvenThroughRedirects) {
    HttpTestServer server([](const HttpTestServer::Request& r) {
        HttpTestServer::Response response = HttpTestServer::Reply(302, "");
        if (r.target == "/to-file")
            response.extraHeaders = {"Location: file:///etc/hostname"};
        else if (r.target == "/to-page")
            response.extraHeaders = {"Location: /page"};
        else
            response = HttpTestServer::Reply(200, "the page");
        return response;
    });
    CurlHttpClient http;
    // The first two rows test where a redirect may lead, the other three what may be asked for
    // directly. A local file must stay out of reach both ways.
    const struct {
        std::string url;
        bool ok;
    } cases[] = {
        {server.url("/to-page"), true},
        {server.url("/to-file"), false},
        {"file:///etc/hostname", false},
        {"ftp://127.0.0.1/avatar.png", false},
        {"not a url", false},
    };
    for (const auto& c : cases) {
        const HttpHandle get = http.GetBytes(c.url);
        // An unusable address gives a handle too, and it ends as done with an error, so callers
        // need no separate path for it.
        PollUntilDone(http, get);
        ASSERT_TRUE(get->done) << c.url;
        EXPECT_EQ(get->ok, c.ok) << c.url << " " << get->error;
        EXPECT_EQ(get->body, c.ok ? "the page" : "") << c.url;
        EXPECT_EQ(get->error.empty(), c.ok) << c.url;
    }
}

TEST(CurlHttpClient, ARequestNobodyHoldsIsDropped) {
    HttpTestServer server([](const HttpTestServer::Request&) {
        HttpTestServer::Response response;
        response.hang = true;
        return response;
    });
    CurlHttpClient http;
    HttpHandle get = http.GetBytes(server.url("/avatar.png"));
    // Waits until the server has recorded the request, for at most 50 rounds of 2 ms or a little
    // more. Without this the handle could be dropped before anything was sent, and the test would
    // not cover a request in flight.
    for (int i = 0; i < 50 && server.requests().empty(); ++i) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(http.pending(), 1u);
    // This was the test's only handle. The next Poll has to notice that and forget the request,
    // though the server still keeps the connection open.
    get.reset();
    http.Poll();
    EXPECT_EQ(http.pending(), 0u);
}

TEST(CurlHttpClient, ClosingTheClientEndsWhatIsPending) {
    HttpTestServer server([](const HttpTestServer::Request&) {
        HttpTestServer::Response response;
        response.hang = true;
        return response;
    });
    // Declared outside the block so that the handle outlives the client and can be read after its
    // destruction.
    HttpHandle get;
    {
        CurlHttpClient http;
        get = http.GetText(server.url("/GetChallenge.php"));
        http.Poll();
    }
    // Destroying the client has to complete the handle. Code that waits for `done` would otherwise
    // wait forever, as nothing is left to poll.
    EXPECT_TRUE(get->done);
    EXPECT_FALSE(get->ok);
    EXPECT_EQ(get->error, "HTTP client closed");
}

} // namespace
} // namespace zarnivo
