#pragma once
#include "ScoreStorage.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zarnivo::scored {

// One SQLite file in WAL mode. Requests take turns on one connection: the ranking
// cache answers nearly every read, so what is left is short writes, batched.
class SqliteStorage final : public ScoreStorage {
public:
    explicit SqliteStorage(const std::string& path);
    ~SqliteStorage() override;
    SqliteStorage(const SqliteStorage&) = delete;
    SqliteStorage& operator=(const SqliteStorage&) = delete;

    bool Store(const ScorePost& post) override;
    std::vector<RankingRow> Top(Board board, const std::string& table, const std::string& country,
                                int limit) override;
    std::vector<ScorePost> AllPlayers() override;

private:
    // Posts arriving together are written in one transaction: the first to come writes the
    // batch while the others wait for its commit. Each is answered after the commit.
    struct Pending {
        const ScorePost* post = nullptr;
        bool changed = false;
        bool failed = false;
        bool done = false;
        std::condition_variable wake; // its batch is written, or it is to write the next
    };
    void WriteBatch(const std::vector<Pending*>& batch);
    bool StoreOne(const ScorePost& post);

    void Exec(const char* sql);
    sqlite3_stmt* Prepare(const char* sql);
    [[noreturn]] void Fail(const char* what);

    std::mutex queueMutex_;
    std::vector<Pending*> queue_;
    bool writing_ = false;

    std::mutex mutex_; // the connection
    sqlite3* db_ = nullptr;
    sqlite3_stmt* store_ = nullptr;
    sqlite3_stmt* world_ = nullptr;
    sqlite3_stmt* country_ = nullptr;
    sqlite3_stmt* races_ = nullptr;
};

} // namespace zarnivo::scored
