/*
 * Keeps players and scores in one SQLite file over a single connection. Concurrent calls to Store
 * queue their posts; one caller writes the whole queue through WriteBatch and StoreOne in a
 * transaction, then wakes the others with their results. queueMutex_ guards the queue and the
 * result hand-over, while mutex_ guards the connection, so posts can queue up during a write. Four
 * statements are prepared once and reused, which is why each use has to reset them.
 */
#include "SqliteStorage.h"

#include "StorageSchema.h"

#include <chrono>
#include <sqlite3.h>

namespace zarnivo::scored {

namespace {

// Wall clock time, because it is stored as `reached` and compared with values from earlier runs.
std::int64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Resets a statement however the step that used it ended.
struct Reset {
    sqlite3_stmt* stmt;
    ~Reset() {
        // A statement left unreset could hold its read transaction open. Clearing the bindings
        // keeps one call's values out of the next.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// Parameter indexes start at 1, while the columns in ColumnText start at 0.
void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

} // namespace

SqliteStorage::SqliteStorage(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw StorageError("cannot open " + path + ": " + why);
    }
    sqlite3_busy_timeout(db_, 5000);
    // WAL lets an operator read the file while the service writes. NORMAL keeps the file
    // sound through a power cut; at worst the last few posts before it are lost, which the
    // game mends by posting the best score again after its next run.
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");
    // The tables must exist before the statements below are prepared, as SQLite resolves their
    // names at that point.
    Exec(schema::kCreate);
    // With two arguments SQLite's MAX is a plain function that returns the larger value, not an
    // aggregate.
    store_ = Prepare(ZARNIVO_STORE_SQL("MAX"));
    world_ = Prepare(schema::kWorld);
    country_ = Prepare(schema::kCountry);
    races_ = Prepare(schema::kRaces);
}

SqliteStorage::~SqliteStorage() {
    // Statements go first: sqlite3_close refuses to close a connection that still has any.
    for (sqlite3_stmt* stmt : {store_, world_, country_, races_}) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

void SqliteStorage::Fail(const char* what) {
    throw StorageError(std::string(what) + ": " + sqlite3_errmsg(db_));
}

void SqliteStorage::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        throw StorageError(why);
    }
}

sqlite3_stmt* SqliteStorage::Prepare(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        Fail("prepare");
    return stmt;
}

bool SqliteStorage::Store(const ScorePost& post) {
    // Lives on this thread's stack while the queue points to it, so Store must not return before
    // its batch is finished.
    Pending me;
    me.post = &post;
    std::unique_lock lock(queueMutex_);
    queue_.push_back(&me);
    // Suppose A is writing when B and C arrive. A finishes and wakes B, which writes both posts
    // and wakes C with its result. A newcomer may take the queue before B gets the lock, so B
    // checks again after each wake.
    while (!me.done) {
        if (writing_) {
            me.wake.wait(lock);
            continue;
        }
        writing_ = true;
        std::vector<Pending*> batch;
        batch.swap(queue_);
        // Released for the write so that new posts can queue; writing_ keeps a second writer out
        // meanwhile.
        lock.unlock();
        WriteBatch(batch);
        lock.lock();
        writing_ = false;
        // Notified with the lock held: a waiter cannot return and destroy its condition variable
        // until this thread lets go.
        for (Pending* p : batch) {
            p->done = true;
            if (p != &me) p->wake.notify_one();
        }
        // Posts that came during the write: the first of them writes the next batch.
        if (!queue_.empty()) queue_.front()->wake.notify_one();
    }
    if (me.failed) throw StorageError("the post could not be stored");
    return me.changed;
}

void SqliteStorage::WriteBatch(const std::vector<Pending*>& batch) {
    // Held from BEGIN to COMMIT, since Top uses the same connection and would otherwise see
    // uncommitted rows.
    std::lock_guard lock(mutex_);
    const auto failAll = [&] {
        for (Pending* p : batch) p->failed = true;
    };
    // IMMEDIATE takes the write lock at once, so waiting for another writer happens here and not
    // halfway through the batch.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return failAll();
    // A statement that fails undoes itself only; the others of the batch still commit.
    for (Pending* p : batch) {
        try {
            p->changed = StoreOne(*p->post);
        } catch (const StorageError&) {
            p->failed = true;
        }
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Leaves the transaction so the next BEGIN can work. Posts already marked changed are
        // failed too, and Store looks at failed first.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        failAll();
    }
}

bool SqliteStorage::StoreOne(const ScorePost& post) {
    Reset reset{store_};
    // SQLite treats $1 as a name and numbers names by first appearance. The SQL lists $1 to $10 in
    // order, so these indexes match.
    BindText(store_, 1, post.table);
    BindText(store_, 2, post.device);
    BindText(store_, 3, post.name);
    BindText(store_, 4, post.avatar);
    BindText(store_, 5, post.country);
    sqlite3_bind_int64(store_, 6, post.score);
    sqlite3_bind_int64(store_, 7, post.win);
    sqlite3_bind_int64(store_, 8, post.lose);
    sqlite3_bind_int64(store_, 9, post.fail);
    sqlite3_bind_int64(store_, 10, NowMicros());
    if (sqlite3_step(store_) != SQLITE_DONE) Fail("store");
    // An insert or update counts 1. A post of 400 over a best of 500, with the same name, avatar
    // and country and no races, fails the WHERE and counts 0.
    return sqlite3_changes(db_) > 0;
}

std::vector<RankingRow> SqliteStorage::Top(Board board, const std::string& table, const std::string& country,
                                           int limit) {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* stmt = board == Board::World ? world_ : board == Board::Country ? country_ : races_;
    Reset reset{stmt};
    int index = 1;
    BindText(stmt, index++, table);
    // The country takes index 2 and moves the limit to 3; on the other boards the limit is 2.
    if (board == Board::Country) BindText(stmt, index++, country);
    sqlite3_bind_int(stmt, index, limit);
    std::vector<RankingRow> rows;
    int rc = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        rows.push_back({ColumnText(stmt, 0), ColumnText(stmt, 1), sqlite3_column_int64(stmt, 2)});
    if (rc != SQLITE_DONE) Fail("ranking");
    return rows;
}

std::vector<ScorePost> SqliteStorage::AllPlayers() {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* stmt = Prepare(schema::kAll);
    std::vector<ScorePost> players;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        // Filled by position: the columns of kAll and the fields of ScorePost must stay in the
        // same order.
        players.push_back({ColumnText(stmt, 0), ColumnText(stmt, 1), ColumnText(stmt, 2), ColumnText(stmt, 3),
                           ColumnText(stmt, 4), sqlite3_column_int64(stmt, 5), sqlite3_column_int64(stmt, 6),
                           sqlite3_column_int64(stmt, 7), sqlite3_column_int64(stmt, 8)});
    }
    sqlite3_finalize(stmt);
    return players;
}

} // namespace zarnivo::scored
