/*
 * Checks the scripted HTTP client that needs no network: answers are registered under a key,
 * requests are started, and Poll delivers the results. The first test covers how an answer is
 * picked and what is recorded about the requests. The second covers delays, errors, size caps and
 * the time-out, on a clock the test moves by hand, so 120 seconds pass without waiting.
 */
#include "platform/FakeHttpClient.h"

#include <gtest/gtest.h>

namespace zarnivo {
namespace {

TEST(FakeHttpClient, AnswersByUrlThenScriptNameAndKeepsTheLastAnswer) {
    FakeHttpClient http;
    http.Answer("GetScoreVK.php", "first");
    http.Answer("GetScoreVK.php", "second");
    http.Answer("http://other.test/GetScoreVK.php", "exact");

    // The first three requests use up the queue for the script name: `a` gets "first", `b` gets
    // "second", and `c` gets "second" again because the last answer stays. The query "?x=1" does
    // not prevent the match.
    const HttpHandle a = http.PostForm("http://scores.test/GetScoreVK.php", {{"table", "useZarnivo"}});
    const HttpHandle b = http.GetText("http://scores.test/GetScoreVK.php?x=1");
    const HttpHandle c = http.GetText("http://scores.test/GetScoreVK.php");
    // The full URL has an answer of its own, which wins over the one for the script name.
    const HttpHandle d = http.GetText("http://other.test/GetScoreVK.php");
    const HttpHandle e = http.GetText("http://scores.test/Unknown.php");
    EXPECT_FALSE(a->done) << "answers come with a poll";
    http.Poll();

    EXPECT_EQ(a->body, "first");
    EXPECT_EQ(b->body, "second");
    EXPECT_EQ(c->body, "second");
    EXPECT_EQ(d->body, "exact");
    EXPECT_TRUE(a->ok && b->ok && c->ok && d->ok);
    EXPECT_TRUE(e->done);
    EXPECT_FALSE(e->ok);
    EXPECT_EQ(e->error, "no scripted reply");

    // The request without an answer is recorded as well, in the order of starting.
    ASSERT_EQ(http.sent.size(), 5u);
    EXPECT_EQ(http.sent[0].method, "POST");
    EXPECT_EQ(http.sent[0].body, "table=useZarnivo");
    EXPECT_EQ(http.sent[1].method, "GET");
}

TEST(FakeHttpClient, DelaysErrorsCapsAndTheTimeOut) {
    double now = 0;
    FakeHttpClient http(HttpLimits{.timeoutSeconds = 120, .maxTextBytes = 4});
    // The clock reads `now` by reference, so assigning to `now` moves the client's time.
    http.clock = [&] { return now; };
    FakeHttpReply late;
    late.body = "Done";
    late.delaySeconds = 25;
    http.Answer("late", late);
    FakeHttpReply slowPolls;
    slowPolls.body = "ok";
    // Two polls pass without a result and the third one delivers it.
    slowPolls.delayPolls = 2;
    http.Answer("polls", slowPolls);
    FakeHttpReply refused;
    refused.status = 404;
    refused.body = "no";
    http.Answer("refused", refused);
    FakeHttpReply broken;
    broken.error = "connection refused";
    http.Answer("broken", broken);
    http.Answer("large", "12345");
    http.Answer("never", FakeHttpReply::Never());

    const HttpHandle lateReply = http.GetText("late"), polls = http.GetText("polls");
    const HttpHandle refusal = http.GetText("refused"), failure = http.GetText("broken");
    // Five bytes exceed the text cap of 4, while the same answer fetched as a picture is measured
    // against the picture cap and passes.
    const HttpHandle large = http.GetText("large"), picture = http.GetBytes("large");
    const HttpHandle never = http.GetText("never");

    http.Poll();
    EXPECT_EQ(refusal->status, 404);
    EXPECT_FALSE(refusal->ok);
    EXPECT_EQ(refusal->body, "no");
    EXPECT_EQ(failure->status, 0);
    EXPECT_EQ(failure->error, "connection refused");
    EXPECT_EQ(large->error, "reply larger than 4 bytes");
    EXPECT_EQ(picture->body, "12345");
    EXPECT_FALSE(polls->done);
    http.Poll();
    EXPECT_FALSE(polls->done);
    http.Poll();
    EXPECT_TRUE(polls->ok);

    // The delay counts from the start of the request at time 0: at 24.9 it is still open, at
    // exactly 25 it is answered.
    now = 24.9;
    http.Poll();
    EXPECT_FALSE(lateReply->done);
    now = 25;
    http.Poll();
    EXPECT_EQ(lateReply->body, "Done");

    // The time-out also takes effect at its exact value, 120, and not a second earlier.
    now = 119;
    http.Poll();
    EXPECT_FALSE(never->done);
    now = 120;
    http.Poll();
    EXPECT_TRUE(never->done);
    EXPECT_EQ(never->error, "timed out");
    EXPECT_EQ(http.pending(), 0u);
}

} // namespace
} // namespace zarnivo
