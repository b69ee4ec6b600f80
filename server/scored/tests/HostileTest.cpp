// Clients that send what the game never would: each gets a clean refusal, the service
// keeps answering and the database keeps only valid rows.
#include "Backends.h"
#include "FieldRules.h"
#include "ScoreStorage.h"

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <thread>

namespace scoredtest {

namespace {

using zarnivo::scored::FieldRules;

// Opens the database directly, past the HTTP service, to see what was really stored. The tests
// call it while their server is still up, so it reads alongside a live connection.
void ExpectOnlyValidRows(const std::string& db) {
    auto storage = zarnivo::scored::OpenStorage(db, 1);
    for (const auto& p : storage->AllPlayers()) {
        EXPECT_TRUE(FieldRules::ValidDevice(p.device)) << p.device;
        EXPECT_GE(p.score, 0);
        EXPECT_LT(p.score, static_cast<std::int64_t>(FieldRules::kScoreLimit));
        // Text fields must hold something, because a missing value is stored as "Null". A
        // separator or line break in one of them would split a row when the board is written out.
        for (const std::string* text : {&p.name, &p.avatar, &p.country}) {
            EXPECT_FALSE(text->empty());
            EXPECT_EQ(text->find_first_of(";\r\n"), std::string::npos) << *text;
        }
        // The cap on names counts characters and a UTF-8 character takes at most four bytes, so
        // the size in bytes may reach four times the cap.
        EXPECT_LE(p.name.size(), FieldRules::kNameChars * 4);
        EXPECT_LE(p.avatar.size(), FieldRules::kAvatarBytes);
    }
}

class HostileTest : public BackendTest {};

TEST_P(HostileTest, BadFieldsAreRefusedAndChangeNothing) {
    ScoredProcess server(db_);
    Client client(server.port());
    // One valid row goes in first. The refused posts below mostly aim at the same device, so its
    // score shows whether any of them got through.
    ASSERT_EQ(client.Post("PostScoreVK.php", ScoreForm("dev-keep", "Keep", "700")).body, "Done");
    struct Case {
        const char* what;
        Fields form;
    };
    const std::vector<Case> refused = {
        {"negative score", ScoreForm("dev-keep", "Keep", "-1")},
        {"exponent", ScoreForm("dev-keep", "Keep", "1e9")},
        {"letters", ScoreForm("dev-keep", "Keep", "abc")},
        {"a fraction (the game rounds before sending)", ScoreForm("dev-keep", "Keep", "2.5")},
        {"10^9", ScoreForm("dev-keep", "Keep", "1000000000")},
        {"empty score", ScoreForm("dev-keep", "Keep", "")},
        {"signed score", ScoreForm("dev-keep", "Keep", "+800")},
        {"padded score", ScoreForm("dev-keep", "Keep", " 800")},
        {"negative tally", ScoreForm("dev-keep", "Keep", "800", "Null", -1)},
        {"a country that is no code", ScoreForm("dev-keep", "Keep", "800", "V;N")},
        {"no device", {{"table", "useZarnivo"}, {"score", "800"}}},
        {"a device with a line break", ScoreForm("dev\nkeep", "Keep", "800")},
    };
    for (const Case& c : refused) {
        const Reply reply = client.Post("PostScoreVK.php", c.form);
        // Two checks, since the game reads the body and a plain HTTP client reads the status: a
        // refusal must show in both.
        EXPECT_NE(reply.body, "Done") << c.what;
        EXPECT_EQ(reply.status, 400) << c.what;
    }
    // A broken %-escape is no form at all.
    EXPECT_EQ(client.Send("POST", "/PostScoreVK.php", "table=useZarnivo&idUser=dev-keep&score=%zz").status,
              400);
    // Still 700 and still a single row, after posts that tried to set 800 and other values for the
    // same device.
    EXPECT_EQ(client.Post("GetScoreVK.php", {{"table", "useZarnivo"}, {"limit", "30"}}).body,
              "Keep;Null;700");
    // The largest score that is allowed, one below the refused 10^9.
    EXPECT_EQ(client.Post("PostScoreVK.php", ScoreForm("dev-top", "Top", "999999999")).body, "Done");
    ExpectOnlyValidRows(db_);
}

TEST_P(HostileTest, NamesAndAvatarsCannotBreakTheReplyFormat) {
    ScoredProcess server(db_);
    Client client(server.port());
    // Written to look like two finished board rows with an opening for more. With the semicolons
    // and line breaks taken out it shrinks to the single odd name expected below.
    const std::string forged = "Eve;Null;999999\nMallory;Null;999998\r\n";
    const std::string longName(300, 'x');
    ASSERT_EQ(client
                  .Post("PostScoreVK.php", ScoreForm("dev-eve", forged, "10", "Null", 0, 0, 0,
                                                     "http://pics.example/e.png;Null;5\nX"))
                  .body,
              "Done");
    ASSERT_EQ(client
                  .Post("PostScoreVK.php",
                        ScoreForm("dev-long", longName, "20", "Null", 0, 0, 0, "javascript:alert(1)"))
                  .body,
              "Done");
    ASSERT_EQ(client.Post("PostScoreVK.php", ScoreForm("dev-blank", " \n;\t ", "5")).body, "Done");
    // The rows run from the highest score down, with line breaks between them and none after the
    // last. The javascript address has become "Null", and so has the name made of blanks and
    // separators.
    EXPECT_EQ(client.Post("GetScoreVK.php", {{"table", "useZarnivo"}, {"limit", "30"}}).body,
              std::string(FieldRules::kNameChars, 'x') + ";Null;20\n" +
                  "EveNull999999MalloryNull999998;http://pics.example/e.pngNull5X;10\n" + "Null;Null;5");
    ExpectOnlyValidRows(db_);
}

TEST_P(HostileTest, OversizedAndEndlessRequestsAreCutOff) {
    // Half a second in place of the default ten keeps the test short and makes a cut by the
    // timeout easy to tell from one by the default.
    ScoredProcess server(db_, {"--header-timeout", "0.5", "--body-timeout", "0.5"});
    // The length is stated truthfully here, so the refusal is about size alone and not about a
    // body that does not match its header.
    const std::string big(9000, 'a');
    const std::string oversized =
        RawExchange(server.port(), "POST /PostScoreVK.php HTTP/1.1\r\nHost: x\r\nContent-Length: " +
                                       std::to_string(big.size()) + "\r\n\r\n" + big);
    EXPECT_NE(oversized.find(" 413 "), std::string::npos) << oversized;

    // The blank line that ends a header is never sent, so the 431 must come from the size of what
    // has arrived so far.
    std::string endless = "POST /PostScoreVK.php HTTP/1.1\r\nHost: x\r\n";
    while (endless.size() < 20000) endless += "X-Filler: " + std::string(100, 'y') + "\r\n";
    const std::string cut = RawExchange(server.port(), endless);
    EXPECT_NE(cut.find(" 431 "), std::string::npos) << cut;

    // A header that never ends and a body that never comes are dropped after their time.
    for (const std::string& stalled :
         {std::string("GET /health HTTP/1.1\r\nHost: x\r\n"),
          std::string("POST /PostScoreVK.php HTTP/1.1\r\nContent-Length: 50\r\n\r\nab")}) {
        // The first request lacks its closing blank line and meets the header timeout. The second
        // promises 50 bytes, sends two and meets the body timeout. Both get no reply at all, and
        // three seconds leaves room for a slow machine while staying under the default of ten.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(RawExchange(server.port(), stalled), "");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    }
    // The service still answers after all this, and a board without rows reads "null".
    EXPECT_EQ(PostOnce(server.port(), "GetScoreVK.php", {{"table", "useZarnivo"}, {"limit", "30"}}).body,
              "null");
    ExpectOnlyValidRows(db_);
}

TEST_P(HostileTest, AFloodFromOneDeviceIsRefusedWhileTheServiceAnswers) {
    // Only the device's limit is under test: on a fast machine the flood from one address
    // also runs through that address's own limit, which would refuse the other device too.
    ScoredProcess server(db_, {"--client-rate", "0"});
    // Four threads add to these counters, hence the atomics. Posts are sorted into accepted,
    // refused with 429, and anything else, which must stay at zero.
    std::atomic<int> done{0}, busy{0}, other{0};
    std::vector<std::thread> senders;
    const auto start = std::chrono::steady_clock::now();
    for (int t = 0; t < 4; ++t) {
        // The thread number is copied, as the loop changes it while the threads run. Each thread
        // has a Client of its own, and t * 2500 + i gives each post a different score, from 0 to
        // 9999.
        senders.emplace_back([&, t] {
            Client client(server.port());
            for (int i = 0; i < 2500; ++i) {
                const Reply r = client.Post("PostScoreVK.php",
                                            ScoreForm("dev-flood", "Flood", std::to_string(t * 2500 + i)));
                (r.body == "Done" ? done : r.status == 429 ? busy : other)++;
            }
        });
    }
    for (auto& s : senders) s.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(done + busy + other, 10000);
    EXPECT_EQ(other, 0);
    // The upper bound below grows with the time taken, so a slow machine does not fail it. At two
    // posts a second main.cpp sets the burst to max(5, 2 * 5) = 10, so a flood of 3.4 seconds may
    // land 10 + 6 + 1 = 17 posts.
    EXPECT_GE(done, 1);
    // A burst of a few posts, then two a second.
    EXPECT_LE(done, 10 + static_cast<int>(2 * seconds) + 1) << "in " << seconds << " s";
    EXPECT_TRUE(server.running());
    // The limit belongs to the flooding device, so another one at the same address is served at
    // once.
    EXPECT_EQ(PostOnce(server.port(), "PostScoreVK.php", ScoreForm("dev-other", "Other", "5")).body, "Done");
    auto storage = zarnivo::scored::OpenStorage(db_, 1);
    // However many of the flood's posts were accepted, they share one row; the second row is the
    // other device's.
    EXPECT_EQ(storage->AllPlayers().size(), 2u);
    ExpectOnlyValidRows(db_);
}

// Runs on SQLite alone, outside the suite that repeats per backend, as it only asks for /health
// and posts no scores. A rate of 5 gives a burst of 10.
TEST(ClientRate, AClientOverItsRateIsToldToWaitThenServedAgain) {
    TempDir dir;
    ScoredProcess server((dir.path() / "scores.sqlite").string(), {"--client-rate", "5"});
    Client client(server.port());
    int ok = 0, busy = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 40; ++i) {
        const Reply r = client.Send("GET", "/health");
        (r.status == 200 ? ok : busy) += 1;
        if (r.status != 200) {
            EXPECT_EQ(r.body, "Busy");
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(ok, 10); // the burst of twice the rate, then five a second
    // The bound follows the clock again: if the 40 requests take 0.4 seconds, at most 10 + 2 + 1 =
    // 13 may pass, and the extra one allows for rounding.
    EXPECT_LE(ok, 10 + static_cast<int>(5 * seconds) + 1) << "in " << seconds << " s";
    EXPECT_EQ(ok + busy, 40);
    // At five a second, half a second earns about two and a half requests, enough for the one that
    // follows.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(client.Send("GET", "/health").body, "OK");
}

// Repeats each HostileTest case for both backends; the ClientRate test above is not part of it.
INSTANTIATE_TEST_SUITE_P(Storage, HostileTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

} // namespace

} // namespace scoredtest
