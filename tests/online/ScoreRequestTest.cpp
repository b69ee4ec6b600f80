#include "online/ScoreRequest.h"

#include "online/ScoreReplies.h"
#include "platform/FakeHttpClient.h"

#include <gtest/gtest.h>

namespace zarnivo {
namespace {

// A game loop at 30 frames a second: the client is polled, then the task runs.
struct Loop {
    double now = 0;
    std::int64_t frame = 0;
    FakeHttpClient http;
    Loop() {
        http.clock = [this] { return now; };
    }
    // Runs frames until the task ends or `seconds` have passed; returns the time it ended.
    double RunUntilFinished(Task& task, double seconds) {
        const double end = now + seconds;
        while (!task.finished() && now < end) {
            now += 1.0 / 30.0;
            ++frame;
            http.Poll();
            task.Step(now, frame);
        }
        return now;
    }
};

FakeHttpReply After(double seconds, std::string body, long status = 200) {
    FakeHttpReply reply;
    reply.body = std::move(body);
    reply.status = status;
    reply.delaySeconds = seconds;
    return reply;
}

TEST(ScoreRequest, AReplyAfterTwentyFiveSecondsIsStillHandled) {
    Loop loop;
    loop.http.Answer("PostScoreVK.php", After(25, "Done"));
    const HttpHandle post = loop.http.PostForm("http://scores.test/PostScoreVK.php", {});
    Task wait = AwaitReply(post, 0.1f, 10.0f);
    loop.RunUntilFinished(wait, 24.9);
    EXPECT_FALSE(wait.finished()) << "the polling phase ends at 10 s, the wait does not";
    const double ended = loop.RunUntilFinished(wait, 10);
    ASSERT_TRUE(wait.finished());
    EXPECT_NEAR(ended, 25.0, 0.1);
    EXPECT_TRUE(IsDone(ReplyText(*post)));
}

TEST(ScoreRequest, InThePollingPhaseTheReplyIsSeenAtTheNextStep) {
    Loop loop;
    loop.http.Answer("GetMissions.php", After(0.35, "a;b;1;2;3;4"));
    const HttpHandle get = loop.http.PostForm("http://scores.test/GetMissions.php", {});
    Task wait = AwaitReply(get, 0.5f, 10.0f);
    const double ended = loop.RunUntilFinished(wait, 5);
    ASSERT_TRUE(wait.finished());
    EXPECT_NEAR(ended, 0.5, 0.04);
    EXPECT_EQ(ReplyText(*get), "a;b;1;2;3;4");
}

TEST(ScoreRequest, FailuresReadAsAnEmptyReply) {
    Loop loop;
    FakeHttpReply broken;
    broken.error = "connection refused";
    loop.http.Answer("broken", broken);
    loop.http.Answer("refused", After(0, "Done", 500));
    loop.http.Answer("never", FakeHttpReply::Never());
    for (const char* script : {"broken", "refused", "never"}) {
        const HttpHandle request = loop.http.PostForm(script, {});
        Task wait = AwaitReply(request, 0.1f, 10.0f);
        loop.RunUntilFinished(wait, 200);
        ASSERT_TRUE(wait.finished()) << script << ": the client's time-out ends even a silent request";
        EXPECT_EQ(ReplyText(*request), "") << script;
    }
}

} // namespace
} // namespace zarnivo
