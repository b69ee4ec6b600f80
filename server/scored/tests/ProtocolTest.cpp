// The scripts' replies, as the game reads them.
#include "Backends.h"
#include "ScoreStorage.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

namespace scoredtest {

namespace {

// getline drops the line ends and adds no element for a final newline, so a body of three rows
// counts as three with or without one, and an empty body gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Empty pieces are kept: n separators give n + 1 parts, so "a;;b" has three and an empty text has
// one. The size checks below therefore count separators exactly.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(sep, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// The limit is text so that a test can also send one that is no number, such as "many".
Fields Board(const std::string& limit = "30") {
    return {{"table", "useZarnivo"}, {"limit", limit}};
}
Fields CountryBoard(const std::string& country) {
    return {{"table", "useZarnivo"}, {"limit", "30"}, {"country", country}};
}

// One request with the exact status and body it must bring back; `what` labels the step in a
// failure message.
struct Step {
    const char* what;
    std::string script;
    Fields form;
    int status;
    std::string body;
};

class ProtocolTest : public BackendTest {};

// The order of the steps matters, because they share one server and database and each board shows
// what the posts above it left. Anna posts 500 with 2 wins, then 200 with 1 win under a new name:
// her score stays 500, her wins become 3 and she is listed as "Anna K".
TEST_P(ProtocolTest, RepliesFollowTheGamesFormat) {
    ScoredProcess server(db_);
    Client client(server.port());
    const std::string pic = "https://pics.example/binh.png";
    // Chen posts no wins, losses or fails and is missing from the races board, while Binh's single
    // loss is enough to be listed there with 0 wins.
    const std::vector<Step> steps = {
        {"a first post is stored", "PostScoreVK.php", ScoreForm("dev-anna", "Anna", "500", "VN", 2, 0, 0),
         200, "Done"},
        {"a player with a picture", "PostScoreVK.php",
         ScoreForm("dev-binh", "Binh", "300", "VN", 0, 1, 0, pic), 200, "Done"},
        {"a player with no country", "PostScoreVK.php", ScoreForm("dev-chen", "Chen", "900"), 200, "Done"},
        {"the world board, best first", "GetScoreVK.php", Board(), 200,
         "Chen;Null;900\nAnna;Null;500\nBinh;" + pic + ";300"},
        {"a country board", "GetScoreCountryVK.php", CountryBoard("VN"), 200,
         "Anna;Null;500\nBinh;" + pic + ";300"},
        {"players without a country share the \"Null\" board", "GetScoreCountryVK.php", CountryBoard("Null"),
         200, "Chen;Null;900"},
        {"an empty board is \"null\"", "GetScoreCountryVK.php", CountryBoard("CZ"), 200, "null"},
        {"the races board puts the wins in the score field", "GetDataMultiplayerVK.php", Board(), 200,
         "Anna;Null;2\nBinh;" + pic + ";0"},
        {"a lower score renames and adds races", "PostScoreVK.php",
         ScoreForm("dev-anna", "Anna K", "200", "VN", 1, 0, 1), 200, "Done"},
        {"the best score is never lowered", "GetScoreVK.php", Board("2"), 200,
         "Chen;Null;900\nAnna K;Null;500"},
        {"tallies add up", "GetDataMultiplayerVK.php", Board(), 200, "Anna K;Null;3\nBinh;" + pic + ";0"},
        {"a better score moves the player up", "PostScoreVK.php",
         ScoreForm("dev-binh", "Binh", "950", "VN", 0, 0, 0, pic), 200, "Done"},
        {"the cached board follows the change", "GetScoreCountryVK.php", CountryBoard("VN"), 200,
         "Binh;" + pic + ";950\nAnna K;Null;500"},
        {"the \"Null\" device is refused", "PostScoreVK.php", ScoreForm("Null", "Nobody", "10"), 400,
         "Refused: device"},
        {"an unknown score table",
         "PostScoreVK.php",
         {{"table", "other"}, {"idUser", "dev-x"}, {"score", "1"}},
         404,
         "Unknown table"},
        {"an unknown board table", "GetScoreVK.php", {{"table", "other"}, {"limit", "30"}}, 404, "null"},
        {"a limit that is no number", "GetScoreVK.php", Board("many"), 400, "null"},
        {"the mission script wants its own table",
         "GetMissions.php",
         {{"table", "ChallengeKavo"}},
         404,
         "null"},
        {"an unknown script", "GetScore.php", Board(), 404, "Not found"},
    };
    // EXPECT rather than ASSERT lets the later steps run after a mismatch, but a wrong post can
    // then make the boards below it fail too.
    for (const Step& step : steps) {
        const Reply reply = client.Post(step.script, step.form);
        EXPECT_EQ(reply.status, step.status) << step.what;
        EXPECT_EQ(reply.body, step.body) << step.what;
    }
    // These GET requests reuse the connection of the posts. The board query relies on the final
    // state of the steps: Binh's 950 beats Chen's 900, so a limit of 1 returns Binh alone.
    EXPECT_EQ(client.Send("GET", "/health").body, "OK");
    // The game's own request, as a GET query, is answered alike.
    EXPECT_EQ(client.Send("GET", "/GetScoreVK.php?table=useZarnivo&limit=1").body, "Binh;" + pic + ";950");
}

TEST_P(ProtocolTest, OlderAndCautiousClientsGetWholeReplies) {
    ScoredProcess server(db_);
    const std::string body = "table=useZarnivo&limit=30";
    // RawExchange does not close its sending side, so this length is what tells the server where
    // the body ends. It is computed from the body, 25 bytes here, and serves both requests.
    const std::string length = "Content-Length: " + std::to_string(body.size()) + "\r\n";
    // HTTP/1.0 without keep-alive: the reply says it closes, and it does (RawExchange returns).
    EXPECT_EQ(RawExchange(server.port(), "POST /GetScoreVK.php HTTP/1.0\r\n" + length + "\r\n" + body),
              "HTTP/1.0 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: 4\r\n"
              "Connection: close\r\n\r\nnull");
    // A client that asks before sending its body is told to go on, then answered.
    const std::string reply = RawExchange(
        server.port(), "POST /GetScoreVK.php HTTP/1.1\r\nExpect: 100-continue\r\nConnection: close\r\n" +
                           length + "\r\n" + body);
    // rfind with position 0 can match only at the start, which makes it a prefix test: the interim
    // reply must come first, with the final status line directly behind it.
    EXPECT_EQ(reply.rfind("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n", 0), 0u) << reply;
    // The last 8 bytes are the 4 of the line end and blank line that close the headers, then the 4
    // of "null".
    EXPECT_EQ(reply.substr(reply.size() - 8), "\r\n\r\nnull") << reply;
}

TEST_P(ProtocolTest, MissionAndChallengeRecordsHaveTheirFieldCounts) {
    ScoredProcess server(db_);
    const Reply mission = PostOnce(server.port(), "GetMissions.php", {{"table", "MissionsKavo"}});
    const Reply challenge = PostOnce(server.port(), "GetChallenge.php", {{"table", "ChallengeKavo"}});
    ASSERT_EQ(mission.status, 200);
    ASSERT_EQ(challenge.status, 200);
    const auto m = Split(mission.body, ';');
    const auto c = Split(challenge.body, ';');
    // These sizes are asserted, not just expected, because the code below indexes up to m[5] and
    // c[4].
    ASSERT_EQ(m.size(), 6u) << mission.body;
    ASSERT_EQ(c.size(), 5u) << challenge.body;
    // c[2] and c[4] are left out because they are not plain numbers: the first is the challenge's
    // word, the second a pair joined by a comma.
    for (const auto& field : {m[0], m[1], m[2], m[3], m[4], m[5], c[0], c[1], c[3]})
        EXPECT_EQ(field.find_first_not_of("0123456789"), std::string::npos) << field;
    EXPECT_EQ(m[0], c[0]) << "both carry today's date";
    EXPECT_EQ(Split(c[4], ',').size(), 2u) << c[4];
}

// 35 players are stored and 1000 rows are asked for, so a board of 30 shows that the server
// applies its own ceiling.
TEST_P(ProtocolTest, BoardsStopAtThirtyRowsBestFirst) {
    ScoredProcess server(db_);
    Client client(server.port());
    // 11 and 35 share no factor, so (i * 11) % 35 takes each value from 0 to 34 once. The scores
    // are distinct, from 1000 to 2258, and arrive unsorted: 1000, 1407, 1814, 2221, 1333 and so
    // on. The one win per player puts them on the races board too.
    for (int i = 0; i < 35; ++i)
        ASSERT_EQ(
            client
                .Post("PostScoreVK.php", ScoreForm("dev-" + std::to_string(i), "P" + std::to_string(i),
                                                   std::to_string(1000 + 37 * ((i * 11) % 35)), "FR", 1))
                .body,
            "Done");
    for (const auto& board : {"GetScoreVK.php", "GetScoreCountryVK.php", "GetDataMultiplayerVK.php"}) {
        Fields form = Board("1000");
        // The same form goes to the three scripts, and the country is there for the country board.
        // The players all post "FR", so that board has 35 candidates as well.
        form.emplace_back("country", "FR");
        const auto lines = Lines(client.Post(board, form).body);
        ASSERT_EQ(lines.size(), 30u) << board;
        // 2 to the power 40 is far above the scores posted here, so the first row passes the
        // comparison.
        long previous = 1L << 40;
        for (const auto& line : lines) {
            const auto fields = Split(line, ';');
            ASSERT_EQ(fields.size(), 3u) << line;
            const long value = std::stol(fields[2]);
            // Equal neighbours must pass, since on the races board each player has exactly 1 win.
            EXPECT_LE(value, previous) << board;
            previous = value;
        }
    }
    EXPECT_EQ(Lines(client.Post("GetScoreVK.php", Board("3")).body).size(), 3u);
}

// The ids t * 40 + i run from 0 to 319 without overlap between the threads. Each id is also the
// score, so a stored row can be checked against its own device name.
TEST_P(ProtocolTest, PostsArrivingTogetherAreAllStored) {
    ScoredProcess server(db_);
    std::vector<std::thread> players;
    std::atomic<int> done{0};
    for (int t = 0; t < 8; ++t) {
        players.emplace_back([&, t] {
            // A Client holds one connection and reads one reply at a time, so each thread opens
            // its own.
            Client client(server.port());
            for (int i = 0; i < 40; ++i) {
                const std::string id = std::to_string(t * 40 + i);
                // The comparison adds 1 or 0 to the atomic counter, which leaves the verdict to
                // the main thread.
                done +=
                    client.Post("PostScoreVK.php", ScoreForm("dev-" + id, "P" + id, id, "Null", 1)).body ==
                    "Done";
            }
        });
    }
    // The threads use `server` and `done` by reference, so they must end before the count is read
    // and the server stopped.
    for (auto& p : players) p.join();
    EXPECT_EQ(done, 320);
    // The server has to exit cleanly before the storage is opened directly, so the rows read are
    // those that outlive the process.
    ASSERT_TRUE(server.Stop());
    const auto stored = zarnivo::scored::OpenStorage(db_, 1)->AllPlayers();
    ASSERT_EQ(stored.size(), 320u);
    for (const auto& p : stored) {
        EXPECT_EQ("dev-" + std::to_string(p.score), p.device);
        EXPECT_EQ(p.win, 1);
    }
}

TEST_P(ProtocolTest, TheLogHashesDevices) {
    ScoredProcess server(db_);
    ASSERT_EQ(PostOnce(server.port(), "PostScoreVK.php", ScoreForm("secret-device-7f3a", "Anna", "12")).body,
              "Done");
    // The process has ended before its log is read, so no line is still being written.
    ASSERT_TRUE(server.Stop());
    const std::string log = server.LogText();
    EXPECT_NE(log.find("\"path\":\"/PostScoreVK.php\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"device\":\""), std::string::npos) << log;
    // The check above proves that a device field was logged; without it, a log that left the
    // device out would pass here too.
    EXPECT_EQ(log.find("secret-device-7f3a"), std::string::npos) << log;
}

TEST(MissionsFile, TheOperatorsRecordsAreServedAndAFaultyFileStopsTheStart) {
    TempDir dir;
    const auto file = dir.path() / "daily.toml";
    std::ofstream(file) << "[[mission]]\nid = 7\nitem = 1\ncount = 4\nreward = 2\namount = 3\n"
                           "[[challenge]]\nid = 9\nword = \"JUMP\"\nreward = 0\nmin = 200\nmax = 500\n";
    {
        // The inner block destroys this server before the file is rewritten and the same database
        // is used for a second start.
        ScoredProcess server((dir.path() / "scores.sqlite").string(), {"--missions", file.string()});
        const auto mission =
            Split(PostOnce(server.port(), "GetMissions.php", {{"table", "MissionsKavo"}}).body, ';');
        ASSERT_EQ(mission.size(), 6u);
        // Field 0 is skipped because it carries the day's date. The others follow the file's id,
        // item, count, reward and amount.
        EXPECT_EQ(mission[1] + ";" + mission[2] + ";" + mission[3] + ";" + mission[4] + ";" + mission[5],
                  "7;1;4;2;3");
        const auto challenge =
            Split(PostOnce(server.port(), "GetChallenge.php", {{"table", "ChallengeKavo"}}).body, ';');
        ASSERT_EQ(challenge.size(), 5u);
        // The file's min and max share the last field, so 200 and 500 are served as "200,500".
        EXPECT_EQ(challenge[1] + ";" + challenge[2] + ";" + challenge[3] + ";" + challenge[4],
                  "9;JUMP;0;200,500");
    }
    // Opening the stream truncates the file, so this faulty mission is its whole content. The
    // refusal shows as an exception from the ScoredProcess constructor, which finds no "listening
    // on" line.
    std::ofstream(file) << "[[mission]]\nitem = 99\ncount = 4\nreward = 2\namount = 3\n";
    EXPECT_THROW(ScoredProcess((dir.path() / "scores.sqlite").string(), {"--missions", file.string()}),
                 std::runtime_error);
}

// Each TEST_P above runs once per backend; the MissionsFile test is a plain TEST and runs once, on
// SQLite.
INSTANTIATE_TEST_SUITE_P(Storage, ProtocolTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

} // namespace

} // namespace scoredtest
