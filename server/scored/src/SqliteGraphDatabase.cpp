/*
 * Runs the social graph's SQL on a SQLite connection of its own. Run executes one statement with
 * bound values and returns its rows as text; Script executes a string of several statements
 * without results. Both hold the same mutex for the whole call, and failures leave as
 * StorageError.
 */
#include "GraphDatabase.h"
#include "ScoreStorage.h"

#include <mutex>
#include <sqlite3.h>

namespace zarnivo::scored {

namespace {

// Social requests are few (logins, a score and a board per run): one connection of its
// own, taken in turns, is plenty.
class SqliteGraphDatabase final : public GraphDatabase {
public:
    // SQLITE_OPEN_NOMUTEX turns off SQLite's own locking of the connection, so mutex_ must cover
    // each use of it once it is shared.
    explicit SqliteGraphDatabase(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // A failed open can still leave a handle that holds the message and has to be closed.
            // The text is copied first because closing frees it.
            const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw StorageError("cannot open " + path + ": " + why);
        }
        // Wait up to five seconds for a lock held by another connection before a statement fails
        // as busy.
        sqlite3_busy_timeout(db_, 5000);
        Script("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    }
    ~SqliteGraphDatabase() override { sqlite3_close(db_); }
    SqliteGraphDatabase(const SqliteGraphDatabase&) = delete;
    SqliteGraphDatabase& operator=(const SqliteGraphDatabase&) = delete;

    std::vector<GraphRow> Run(const char* sql, const std::vector<GraphValue>& params) override {
        std::lock_guard lock(mutex_);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) Fail("prepare");
        // Finalizes the statement on each way out, including when Fail throws.
        struct Finalize {
            sqlite3_stmt* s;
            ~Finalize() { sqlite3_finalize(s); }
        } finalize{stmt};
        for (std::size_t i = 0; i < params.size(); ++i) {
            // SQLite numbers parameters from 1, the vector from 0.
            const int index = static_cast<int>(i + 1);
            if (const auto* text = std::get_if<std::string>(&params[i]))
                sqlite3_bind_text(stmt, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
            else
                sqlite3_bind_int64(stmt, index, std::get<std::int64_t>(params[i]));
        }
        std::vector<GraphRow> rows;
        int rc = 0;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            GraphRow row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                // Fetched before the byte count, since this call may convert the value: an integer
                // 42 becomes "42" with length 2. NULL becomes an empty string.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                row.emplace_back(text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, c)))
                                      : std::string());
            }
            rows.push_back(std::move(row));
        }
        // Rows read before an error are dropped with the exception.
        if (rc != SQLITE_DONE) Fail("graph statement");
        return rows;
    }

    void Script(const char* sql) override {
        std::lock_guard lock(mutex_);
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string why = error ? error : "unknown error";
            sqlite3_free(error);
            throw StorageError(why);
        }
    }

private:
    // Called with mutex_ held, so the message still belongs to the call that failed; it must not
    // lock again.
    [[noreturn]] void Fail(const char* what) { throw StorageError(std::string(what) + ": " + sqlite3_errmsg(db_)); }

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

} // namespace

std::unique_ptr<GraphDatabase> OpenSqliteGraphDatabase(const std::string& path) {
    return std::make_unique<SqliteGraphDatabase>(path);
}

} // namespace zarnivo::scored
