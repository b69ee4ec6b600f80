/*
 * Keeps scores in PostgreSQL and reports changes made by any instance. A request takes a Lease on
 * a pooled connection, runs one statement and turns its text columns into rows; while the pool is
 * empty it waits. Store also sends a notification within its statement, which the Listen thread
 * picks up on a connection of its own, outside the pool, and passes to the callback. The
 * constructor opens the pool and creates the table before the listener starts; the destructor
 * stops the listener before it closes the pool.
 */
#include "PostgresStorage.h"

#include "StorageSchema.h"

#include <chrono>
#include <libpq-fe.h>
#include <poll.h>

namespace zarnivo::scored {

namespace {

// RETURNING gives a row only when the post was written, so a post that changes nothing notifies
// nobody, and Store reads the row count as its answer. PostgreSQL delivers the notification at
// commit, so a listener that reads again finds the new score.
constexpr const char* kStore =
    "WITH stored AS (" ZARNIVO_STORE_SQL("GREATEST") " RETURNING 1)"
                                                     " SELECT pg_notify('zarnivo_rankings', '') FROM stored";

struct Result {
    PGresult* res;
    ~Result() { PQclear(res); }
};

std::string Number(std::int64_t v) {
    return std::to_string(v);
}

std::int64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Runs a statement with text parameters; throws unless it gave `expect`.
PGresult* Run(pg_conn* conn, const char* sql, const std::vector<std::string>& params, ExecStatusType expect) {
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const std::string& p : params) values.push_back(p.c_str());
    PGresult* res =
        PQexecParams(conn, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    if (PQresultStatus(res) != expect) {
        const std::string why = PQresultErrorMessage(res);
        PQclear(res);
        throw StorageError("postgresql: " + why);
    }
    return res;
}

std::string Text(PGresult* res, int row, int col) {
    return std::string(PQgetvalue(res, row, col), static_cast<std::size_t>(PQgetlength(res, row, col)));
}

std::int64_t Integer(PGresult* res, int row, int col) {
    return std::stoll(PQgetvalue(res, row, col));
}

} // namespace

// A connection borrowed from the pool for one request; a broken one is reset on return.
class PostgresStorage::Lease {
public:
    explicit Lease(PostgresStorage& owner) : owner_(owner) {
        std::unique_lock lock(owner_.mutex_);
        // Waits without a time limit, so a thread holding one Lease must not take a second: in a
        // pool of one it would wait for itself.
        owner_.freed_.wait(lock, [&] { return !owner_.idle_.empty(); });
        conn_ = owner_.idle_.back();
        owner_.idle_.pop_back();
    }
    ~Lease() {
        // A reset goes over the network, so it is done before taking the mutex; until the push
        // below, this Lease alone has the connection.
        if (PQstatus(conn_) != CONNECTION_OK) PQreset(conn_);
        {
            std::lock_guard lock(owner_.mutex_);
            owner_.idle_.push_back(conn_);
        }
        owner_.freed_.notify_one();
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    pg_conn* get() const { return conn_; }

private:
    PostgresStorage& owner_;
    pg_conn* conn_ = nullptr;
};

PostgresStorage::PostgresStorage(const std::string& conninfo, int connections) : conninfo_(conninfo) {
    try {
        // A count of 0 or less still opens one connection; with none, front() would be invalid and
        // a Lease would wait forever.
        for (int i = 0; i < std::max(1, connections); ++i) all_.push_back(Connect());
        // Instances starting together must not both create the table.
        pg_conn* first = all_.front();
        Result quiet{Run(first, "SET client_min_messages TO warning", {}, PGRES_COMMAND_OK)};
        Result lock{Run(first, "SELECT pg_advisory_lock(8731)", {}, PGRES_TUPLES_OK)};
        // PQexec instead of Run, which would throw on failure: the status is looked at only after
        // the unlock.
        Result create{PQexec(first, schema::kCreate)};
        Result unlock{Run(first, "SELECT pg_advisory_unlock(8731)", {}, PGRES_TUPLES_OK)};
        if (PQresultStatus(create.res) != PGRES_COMMAND_OK)
            throw StorageError(std::string("postgresql: ") + PQresultErrorMessage(create.res));
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the connections opened so
        // far are closed here.
        for (pg_conn* c : all_) PQfinish(c);
        throw;
    }
    idle_ = all_;
    listener_ = std::thread([this] { Listen(); });
}

PostgresStorage::~PostgresStorage() {
    stopping_ = true;
    // Listen checks the flag between its waits of 100 or 200 ms, so the join is short unless it is
    // busy connecting or in the callback. No Lease may be left by now, as the pool is closed next.
    if (listener_.joinable()) listener_.join();
    for (pg_conn* c : all_) PQfinish(c);
}

pg_conn* PostgresStorage::Connect() {
    pg_conn* conn = PQconnectdb(conninfo_.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        // libpq's message names the server, never the password.
        const std::string why = PQerrorMessage(conn);
        PQfinish(conn);
        throw StorageError("postgresql: " + why);
    }
    // Like the SQLite file's NORMAL mode: a crash may lose the last posts, never consistency,
    // and commits do not wait for the disk one by one.
    PGresult* res = PQexec(conn, "SET synchronous_commit TO off");
    PQclear(res);
    return conn;
}

bool PostgresStorage::Store(const ScorePost& post) {
    Lease lease(*this);
    Result res{Run(lease.get(), kStore,
                   {post.table, post.device, post.name, post.avatar, post.country, Number(post.score),
                    Number(post.win), Number(post.lose), Number(post.fail), Number(NowMicros())},
                   PGRES_TUPLES_OK)};
    return PQntuples(res.res) > 0;
}

std::vector<RankingRow> PostgresStorage::Top(Board board, const std::string& table,
                                             const std::string& country, int limit) {
    Lease lease(*this);
    PGresult* raw = nullptr;
    if (board == Board::World)
        raw = Run(lease.get(), schema::kWorld, {table, Number(limit)}, PGRES_TUPLES_OK);
    else if (board == Board::Country)
        raw = Run(lease.get(), schema::kCountry, {table, country, Number(limit)}, PGRES_TUPLES_OK);
    else
        raw = Run(lease.get(), schema::kRaces, {table, Number(limit)}, PGRES_TUPLES_OK);
    Result res{raw};
    std::vector<RankingRow> rows;
    for (int r = 0; r < PQntuples(raw); ++r)
        rows.push_back({Text(raw, r, 0), Text(raw, r, 1), Integer(raw, r, 2)});
    return rows;
}

std::vector<ScorePost> PostgresStorage::AllPlayers() {
    Lease lease(*this);
    Result res{Run(lease.get(), schema::kAll, {}, PGRES_TUPLES_OK)};
    std::vector<ScorePost> players;
    // Columns are read by position, so the order in schema::kAll must match the fields of
    // ScorePost: five texts, then four integers.
    for (int r = 0; r < PQntuples(res.res); ++r) {
        players.push_back({Text(res.res, r, 0), Text(res.res, r, 1), Text(res.res, r, 2), Text(res.res, r, 3),
                           Text(res.res, r, 4), Integer(res.res, r, 5), Integer(res.res, r, 6),
                           Integer(res.res, r, 7), Integer(res.res, r, 8)});
    }
    return players;
}

// The callback runs on the listener thread with callbackMutex_ held, so it must not call this
// method itself. Once this returns, the earlier callback is not running and will not be called
// again.
void PostgresStorage::OnRemoteChange(std::function<void()> callback) {
    std::lock_guard lock(callbackMutex_);
    onChange_ = std::move(callback);
}

void PostgresStorage::Listen() {
    const auto notify = [this] {
        std::lock_guard lock(callbackMutex_);
        if (onChange_) onChange_();
    };
    pg_conn* conn = nullptr;
    while (!stopping_) {
        if (!conn) {
            conn = PQconnectdb(conninfo_.c_str());
            if (PQstatus(conn) == CONNECTION_OK) {
                PGresult* res = PQexec(conn, "LISTEN zarnivo_rankings");
                const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
                PQclear(res);
                // Whatever was said while we were not listening is lost: refresh everything.
                if (ok)
                    notify();
                else
                    PQfinish(conn), conn = nullptr;
            } else {
                PQfinish(conn);
                conn = nullptr;
            }
            if (!conn) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                continue;
            }
        }
        pollfd fd{PQsocket(conn), POLLIN, 0};
        if (poll(&fd, 1, 100) < 0) continue;
        if (!PQconsumeInput(conn)) {
            // Dropping the connection sends the next round through the reconnect above, whose
            // refresh covers what was missed.
            PQfinish(conn);
            conn = nullptr;
            continue;
        }
        bool changed = false;
        // Notifications that came in together make one callback: five posts stored in a burst can
        // cost a single refresh.
        while (PGnotify* n = PQnotifies(conn)) {
            changed = true;
            PQfreemem(n);
        }
        if (changed) notify();
    }
    PQfinish(conn);
}

} // namespace zarnivo::scored
