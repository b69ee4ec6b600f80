// The game against the real score service, started on a free loopback port with a fresh
// database: the headless game posts its best after runs, and the leaderboards page and
// the opponents of a run show what the service holds, in its order.

#include "online/LeaderboardsFixture.h"
#include "online/ScoreForms.h"
#include "online/ScoreReplies.h"
#include "platform/CurlHttpClient.h"
#include "platform/TempDir.h"
#include "support/RunGame.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace zarnivo::main_screen_test {
namespace {

// zarnivo-scored, built beside the game, listening on a port it picks.
class ScoreServer {
public:
    // `db` as the service takes it: a SQLite file or a PostgreSQL connection string.
    ScoreServer(const TempDir& dir, const std::string& db) {
        const std::string binary =
            (std::filesystem::path(ZARNIVO_BINARY).parent_path() / "server" / "scored" / "zarnivo-scored").string();
        std::vector<std::string> args = {binary, "--listen", "127.0.0.1:0", "--db", db,
                                         "--log", dir.File("requests.log")};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (rc != 0) pid_ = -1;
        // "zarnivo-scored listening on 127.0.0.1:PORT"
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (pid_ > 0 && line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd fd{out[0], POLLIN, 0};
            if (poll(&fd, 1, 100) <= 0) continue;
            char buf[256];
            const ssize_t n = read(out[0], buf, sizeof buf);
            if (n <= 0) break;
            line.append(buf, static_cast<std::size_t>(n));
        }
        close(out[0]);
        const std::size_t colon = line.rfind(':');
        if (line.find("listening on") != std::string::npos && colon != std::string::npos)
            url_ = "http://127.0.0.1:" + std::to_string(std::stoi(line.substr(colon + 1))) + "/";
    }
    ~ScoreServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    ScoreServer(const ScoreServer&) = delete;
    ScoreServer& operator=(const ScoreServer&) = delete;

    // The base address of its scripts; empty when it did not start.
    const std::string& url() const { return url_; }

private:
    pid_t pid_ = -1;
    std::string url_;
};

// A PostgreSQL server of the test program's own in a temporary folder, reachable only
// through a socket there; started at first use, stopped when the program ends.
class Postgres {
public:
    // A connection string for a new, empty database; empty with `why` set when no server
    // can be started here.
    static std::string NewDatabase(std::string& why) {
        static Postgres* server = Start();
        if (!server) {
            why = failure_;
            return {};
        }
        const std::string name = "boards_" + std::to_string(getpid()) + "_" + std::to_string(++server->databases_);
        if (std::system((server->bin_ + "/psql -q -h " + server->dir_ + " -U zarnivo -d postgres -c 'CREATE DATABASE " +
                         name + "' >/dev/null 2>&1")
                            .c_str()) != 0) {
            why = "CREATE DATABASE failed";
            return {};
        }
        return "postgresql://zarnivo@/" + name + "?host=" + server->dir_ + "&port=5432";
    }

private:
    static Postgres* Start() {
        auto* pg = new Postgres;
        for (const char* version : {"15", "16", "14", "13"}) {
            const std::string bin = std::string("/usr/lib/postgresql/") + version + "/bin";
            if (std::filesystem::exists(bin + "/initdb")) pg->bin_ = bin;
        }
        std::string pattern = "/tmp/zarnivo-boards-pg-XXXXXX";
        if (pg->bin_.empty() || !mkdtemp(pattern.data())) {
            failure_ = "PostgreSQL is not installed";
            delete pg;
            return nullptr;
        }
        pg->dir_ = pattern;
        // initdb refuses to run as root: the server then runs as the postgres user.
        if (geteuid() == 0) {
            pg->runAs_ = "runuser -u postgres -- ";
            std::system(("chown postgres " + pg->dir_).c_str());
        }
        const std::string data = pg->dir_ + "/data";
        if (std::system((pg->runAs_ + pg->bin_ + "/initdb -D " + data +
                         " -A trust -U zarnivo -E UTF8 --no-sync >/dev/null 2>&1")
                            .c_str()) != 0 ||
            std::system((pg->runAs_ + pg->bin_ + "/pg_ctl -D " + data + " -l " + pg->dir_ + "/server.log -w -o \"-k " +
                         pg->dir_ + " -p 5432 -c listen_addresses='' -c fsync=off\" start >/dev/null 2>&1")
                            .c_str()) != 0) {
            failure_ = "the PostgreSQL server did not start";
            delete pg;
            return nullptr;
        }
        pg->started_ = true;
        static Postgres* running = pg;
        std::atexit([] { delete running; });
        return pg;
    }
    ~Postgres() {
        if (started_)
            std::system((runAs_ + bin_ + "/pg_ctl -D " + dir_ + "/data -m immediate -w stop >/dev/null 2>&1").c_str());
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }

    static inline std::string failure_;
    std::string bin_, dir_, runAs_;
    int databases_ = 0;
    bool started_ = false;
};

enum class Storage { Sqlite, Postgres };

std::string StorageName(const testing::TestParamInfo<Storage>& info) {
    return info.param == Storage::Sqlite ? "Sqlite" : "Postgres";
}

// A fresh database of the storage a test runs on; empty (and the test skipped) when
// PostgreSQL cannot be started here.
std::string Database(Storage storage, const TempDir& dir) {
    if (storage == Storage::Sqlite) return dir.File("scores.sqlite");
    std::string why;
    std::string db = Postgres::NewDatabase(why);
    if (db.empty()) ADD_FAILURE() << why;
    return db;
}

// A request made outside the game, waited for in real time.
std::string Send(HttpClient& http, const std::string& url, const HttpForm& form) {
    const HttpHandle request = http.PostForm(url, form);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request->done && std::chrono::steady_clock::now() < deadline) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return request->body;
}

std::vector<RankingRow> Board(HttpClient& http, const std::string& url, const HttpForm& form) {
    return ParseRanking(Send(http, url, form)).value_or(std::vector<RankingRow>{});
}

class ScoreServiceGameTest : public LeaderboardsTest, public testing::WithParamInterface<Storage> {
protected:
    void SetUp() override {
        LeaderboardsTest::SetUp();
        const std::string db = Database(GetParam(), dir);
        ASSERT_FALSE(db.empty());
        server = std::make_unique<ScoreServer>(dir, db);
        ASSERT_FALSE(server->url().empty()) << "zarnivo-scored did not start (is it built?)";
        GameSettings settings;
        settings.scoreServiceUrl = server->url();
        Modules.ApplySettings(settings);
        Platform::Current().http = &curl;
    }

    void Post(const std::string& id, const std::string& name, float score, const std::string& country, int win) {
        ScorePost post{id, name, "Null", score, country, win, 0, 0};
        ASSERT_EQ(Send(curl, Modules.linkPost, PostScoreForm(post)), "Done");
    }

    // Plays frames in real time until `done`, at most ten seconds.
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            curl.Poll();
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // The rows of a built board, as the page shows them.
    static std::vector<std::vector<std::string>> Shown(const Ref<GameObject>& list) {
        std::vector<std::vector<std::string>> rows;
        const GameObject* content = list ? list->Find("Content") : nullptr;
        if (!content) return rows;
        for (const GameObject* row : content->children())
            rows.push_back({ChildText(row, "Index"), ChildText(row, "Name"), ChildText(row, "Score")});
        return rows;
    }
    static std::vector<std::vector<std::string>> Expected(const std::vector<RankingRow>& board) {
        std::vector<std::vector<std::string>> rows;
        for (const RankingRow& r : board) rows.push_back({std::to_string(r.rank()), r.name, r.score});
        return rows;
    }

    TempDir dir;
    std::unique_ptr<ScoreServer> server;
    CurlHttpClient curl;
};

TEST_P(ScoreServiceGameTest, TheBoardsAndTheOpponentsAreTheServicesRows) {
    Post("device-ann", "Ann", 900, "US", 1);
    Post("device-bob", "Bob", 450, "US", 5);
    Post("device-cid", "Cid", 300, "US", 0);
    Post("device-dan", "Dan", 2000, "FR", 2);
    Modules.totalScore = 400;
    BuildGame(); // the country guess for English is "US"

    // The reset posts the best and takes the country rows at or above it.
    Modules.ResetGame();
    ASSERT_TRUE(RunUntil([] { return !Modules.fbHighScore.empty(); }));
    const std::vector<RankingRow> country =
        Board(curl, Modules.linkGetCountry, CountryRankingForm("US"));
    std::vector<std::string> names;
    for (const RankingRow& r : country)
        if (r.scoreValue() && *r.scoreValue() >= 400) names.push_back(r.name);
    EXPECT_EQ(Modules.fbNameEnemy, names);
    ASSERT_GE(names.size(), 3u) << "Ann, Bob and the player himself";
    EXPECT_EQ(names[0], "Ann");
    EXPECT_EQ(names[1], "Bob");

    page->ButtonRankingClick();
    PageAchievement* ranks = Page();
    ASSERT_TRUE(RunUntil([&] { return ranks->panelTopWorld && ranks->panelTopCountry && ranks->panelTopMultiplayer; }));
    const std::vector<RankingRow> world = Board(curl, Modules.linkGet, WorldRankingForm());
    const std::vector<RankingRow> races = Board(curl, Modules.linkGetDataMultiplayer, RaceRankingForm());
    EXPECT_EQ(Shown(ranks->panelTopWorld), Expected(world));
    EXPECT_EQ(Shown(ranks->panelTopCountry), Expected(country));
    EXPECT_EQ(Shown(ranks->panelTopMultiplayer), Expected(races));
    ASSERT_EQ(world.size(), 5u);
    EXPECT_EQ(world[0].name, "Dan");
    EXPECT_EQ(world[4].name, "Cid");
    ASSERT_FALSE(races.empty());
    EXPECT_EQ(races[0].name, "Bob") << "the races board ranks by races won";
    EXPECT_EQ(races[0].score, "5");
}

// The bot plays for two and a half minutes against the service; by then its best is
// stored there, and nothing else is.
class ScoreServiceHeadless : public testing::TestWithParam<Storage> {};

TEST_P(ScoreServiceHeadless, TheBestScoreIsPostedAfterRuns) {
    TempDir dir;
    const std::string db = Database(GetParam(), dir);
    ASSERT_FALSE(db.empty());
    ScoreServer server(dir, db);
    ASSERT_FALSE(server.url().empty()) << "zarnivo-scored did not start (is it built?)";
    std::ofstream(dir.File("settings.toml")) << "scoreServiceUrl = \"" << server.url() << "\"\n";
    const ProcessResult run =
        RunGame("--headless --online --autoplay --seed 1 --seconds 150 --language English --device-id e2e-bot "
                "--prefs " +
                dir.File("save.db") + " --settings " + dir.File("settings.toml") + " --state");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const nlohmann::json state = nlohmann::json::parse(LastLine(run.out), nullptr, false);
    ASSERT_TRUE(state.is_object());
    const float best = state["totalScore"].get<float>();

    CurlHttpClient http;
    const std::vector<RankingRow> world =
        Board(http, server.url() + "GetScoreVK.php", WorldRankingForm());
    ASSERT_EQ(world.size(), 1u);
    EXPECT_EQ(world[0].score, ScoreText(best));
    EXPECT_GT(best, 100.0f) << "a run beat the first best";
    const std::vector<RankingRow> country =
        Board(http, server.url() + "GetScoreCountryVK.php", CountryRankingForm("US"));
    ASSERT_EQ(country.size(), 1u) << "grouped under the language's country";
}

INSTANTIATE_TEST_SUITE_P(Storage, ScoreServiceGameTest, testing::Values(Storage::Sqlite, Storage::Postgres),
                         StorageName);
INSTANTIATE_TEST_SUITE_P(Storage, ScoreServiceHeadless, testing::Values(Storage::Sqlite, Storage::Postgres),
                         StorageName);

} // namespace
} // namespace zarnivo::main_screen_test
