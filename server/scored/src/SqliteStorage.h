#pragma once
#include "ScoreStorage.h"

#include <mutex>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace zarnivo::scored {

// One SQLite file in WAL mode. Requests take turns on one connection: the ranking
// cache answers nearly every read, so what is left is short writes.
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
    void Exec(const char* sql);
    sqlite3_stmt* Prepare(const char* sql);
    [[noreturn]] void Fail(const char* what);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* store_ = nullptr;
    sqlite3_stmt* world_ = nullptr;
    sqlite3_stmt* country_ = nullptr;
    sqlite3_stmt* races_ = nullptr;
};

} // namespace zarnivo::scored
