/*
 * Runs the waiting and posting tasks against a scripted HTTP client on a hand-driven clock, so
 * waits of many seconds cost no real time. AwaitReply looks at a request at intervals during a
 * polling phase and then keeps waiting until the request ends. PostScore takes the race tallies
 * out when it sends them and puts them back unless the reply is accepted. In each frame the client
 * is polled before the task steps, so a reply that is due can be seen in that same frame.
 */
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
        // The clock reads `now` through this object's address, so a copied Loop would still follow
        // the time of the original.
        http.clock = [this] { return now; };
    }
    // Runs frames until the task ends or `seconds` have passed; returns the time it ended.
    double RunUntilFinished(Task& task, double seconds) {
        // The limit counts from the present time, so a second call carries on where the first
        // stopped. It also keeps a task that never ends from hanging the test.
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
    // Stops just short of the reply at 25 s but well past the 10 s polling phase, so a wait that
    // gave up with that phase would show here.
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
    // The reply arrives at 0.35 s, but with a 0.5 s interval the next look is at 0.5 s. The
    // tolerance of 0.04 is a little more than one frame of 1/30 s.
    EXPECT_NEAR(ended, 0.5, 0.04);
    EXPECT_EQ(ReplyText(*get), "a;b;1;2;3;4");
}

TEST(ScoreRequest, FailuresReadAsAnEmptyReply) {
    Loop loop;
    FakeHttpReply broken;
    broken.error = "connection refused";
    loop.http.Answer("broken", broken);
    // The body says "Done", yet the status of 500 has to make it read as empty, so an error page
    // can never pass for an accepted post.
    loop.http.Answer("refused", After(0, "Done", 500));
    loop.http.Answer("never", FakeHttpReply::Never());
    for (const char* script : {"broken", "refused", "never"}) {
        const HttpHandle request = loop.http.PostForm(script, {});
        Task wait = AwaitReply(request, 0.1f, 10.0f);
        // 200 s leaves room for the client's own time-out, which is what ends the request that is
        // never answered.
        loop.RunUntilFinished(wait, 200);
        ASSERT_TRUE(wait.finished()) << script << ": the client's time-out ends even a silent request";
        EXPECT_EQ(ReplyText(*request), "") << script;
    }
}

std::string Field(const FakeHttpClient::Sent& sent, const std::string& name) {
    for (const HttpField& field : sent.form)
        if (field.name == name) return field.value;
    // A marker instead of an empty string, so a missing field cannot be mistaken for one sent
    // empty.
    return "(absent)";
}

ScorePost Best(float score) {
    ScorePost post;
    post.idUser = "0123abcd";
    post.name = "Ana";
    post.totalScore = score;
    return post;
}

TEST(ScoreRequest, APostIsAcceptedOnlyOnDoneAndKeepsTheTalliesOtherwise) {
    const struct {
        const char* what;
        FakeHttpReply reply;
        bool accepted;
    } cases[] = {
        {"Done", After(0.3, "Done"), true},
        {"done", After(0.3, "done"), false},
        {"Done with an error status", After(0.3, "Done", 503), false},
        {"an empty reply", After(0.3, ""), false},
        {"no reply after 25 s", After(25, "Done"), true},
    };
    for (const auto& c : cases) {
        // A new loop for each case starts with an empty sent list, so the count of one below
        // belongs to this case alone.
        Loop loop;
        loop.http.Answer("PostScoreVK.php", c.reply);
        RaceTallies tallies{2, 1, 3};
        // Starts as true, so a refused post has to write false itself.
        bool statusPost = true;
        Task post = PostScore(loop.http, "http://scores.test/PostScoreVK.php", Best(3.5f), tallies, 0.1f,
                              10.0f, statusPost);
        loop.RunUntilFinished(post, 60);
        ASSERT_TRUE(post.finished()) << c.what;
        EXPECT_EQ(statusPost, c.accepted) << c.what;
        // An accepted post leaves the tallies at zero; after any other reply the 2, 1 and 3 are
        // back for the next post.
        EXPECT_EQ(tallies, (c.accepted ? RaceTallies{} : RaceTallies{2, 1, 3})) << c.what;
        ASSERT_EQ(loop.http.sent.size(), 1u);
        EXPECT_EQ(Field(loop.http.sent[0], "score"), "4");
        EXPECT_EQ(Field(loop.http.sent[0], "win"), "2");
        EXPECT_EQ(Field(loop.http.sent[0], "lose"), "1");
        EXPECT_EQ(Field(loop.http.sent[0], "fail"), "3");
    }
}

TEST(ScoreRequest, ANullDeviceNeverPostsAndSucceedsAtOnce) {
    Loop loop;
    RaceTallies tallies{1, 0, 0};
    bool statusPost = false;
    ScorePost post = Best(10);
    post.idUser = "Null";
    Task task =
        PostScore(loop.http, "http://scores.test/PostScoreVK.php", post, tallies, 0.1f, 10.0f, statusPost);
    // A single step without polling the client must be enough, since there is no reply to wait
    // for.
    task.Step(0, 0);
    EXPECT_TRUE(task.finished());
    EXPECT_TRUE(statusPost);
    EXPECT_TRUE(loop.http.sent.empty());
    EXPECT_EQ(tallies, (RaceTallies{1, 0, 0}));
}

TEST(ScoreRequest, TwoPostsUnderWayNeverCountARaceTwice) {
    Loop loop;
    // Answers to the same address are used in the order they were queued: the page's post gets
    // "busy" and the loader's gets "Done".
    loop.http.Answer("PostScoreVK.php", After(1, "busy"));
    loop.http.Answer("PostScoreVK.php", After(1, "Done"));
    RaceTallies tallies{2, 1, 0};
    bool pageStatus = false, loaderStatus = false;
    Task page = PostScore(loop.http, "http://scores.test/PostScoreVK.php", Best(100), tallies, 0.1f, 10.0f,
                          pageStatus);
    // This first step sends the form and takes 2 wins and 1 loss out of the tallies. It has to run
    // before the next win is added, or that win would go out with the first post.
    page.Step(0, 0);
    tallies.win += 1; // a race ends while the first post is under way
    Task loader = PostScore(loop.http, "http://scores.test/PostScoreVK.php", Best(100), tallies, 0.1f, 10.0f,
                            loaderStatus);
    loader.Step(0, 0);
    // Both tasks step in each frame, as two screens posting at once would, and the 5 s limit ends
    // the loop if one hangs.
    while (!(page.finished() && loader.finished()) && loop.now < 5) {
        loop.now += 0.1;
        ++loop.frame;
        loop.http.Poll();
        page.Step(loop.now, loop.frame);
        loader.Step(loop.now, loop.frame);
    }
    ASSERT_EQ(loop.http.sent.size(), 2u);
    EXPECT_EQ(Field(loop.http.sent[0], "win"), "2");
    EXPECT_EQ(Field(loop.http.sent[1], "win"), "1") << "the second post carries only the new race";
    EXPECT_EQ(Field(loop.http.sent[1], "lose"), "0");
    EXPECT_FALSE(pageStatus);
    EXPECT_TRUE(loaderStatus);
    // In numbers: 2 and 1 go out and leave zero, the new win goes out alone, then "busy" puts 2
    // and 1 back while the stored win stays gone.
    EXPECT_EQ(tallies, (RaceTallies{2, 1, 0})) << "the refused post's races wait for the next one";
}

} // namespace
} // namespace zarnivo
