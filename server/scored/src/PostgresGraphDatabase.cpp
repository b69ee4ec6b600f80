/*
 * Runs parameterised SQL over one libpq connection and hands the rows back as text, with failures
 * thrown as StorageError. OpenGraphDatabase picks this class or the SQLite one by the URL prefix.
 * Run and Script share the connection under one mutex, so callers on different threads take turns
 * and a slow statement holds up the rest.
 */
#include "GraphDatabase.h"
#include "ScoreStorage.h"

#include <libpq-fe.h>
#include <mutex>

namespace zarnivo::scored {

namespace {

class PostgresGraphDatabase final : public GraphDatabase {
public:
    explicit PostgresGraphDatabase(const std::string& conninfo) : conninfo_(conninfo) { Connect(); }
    ~PostgresGraphDatabase() override { PQfinish(conn_); }
    PostgresGraphDatabase(const PostgresGraphDatabase&) = delete;
    PostgresGraphDatabase& operator=(const PostgresGraphDatabase&) = delete;

    std::vector<GraphRow> Run(const char* sql, const std::vector<GraphValue>& params) override {
        std::lock_guard lock(mutex_);
        // libpq notices a lost connection only when it uses it: the statement that hits the loss
        // throws, and the next call reconnects here.
        if (PQstatus(conn_) != CONNECTION_OK) PQreset(conn_);
        std::vector<std::string> texts;
        texts.reserve(params.size());
        for (const GraphValue& p : params) {
            if (const auto* text = std::get_if<std::string>(&p))
                texts.push_back(*text);
            else
                texts.push_back(std::to_string(std::get<std::int64_t>(p)));
        }
        std::vector<const char*> values;
        // These pointers refer into texts, so texts must be complete by now and stay alive until
        // PQexecParams returns.
        for (const std::string& t : texts) values.push_back(t.c_str());
        PGresult* res =
            PQexecParams(conn_, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(res);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            const std::string why = PQresultErrorMessage(res);
            PQclear(res);
            throw StorageError("postgresql: " + why);
        }
        std::vector<GraphRow> rows;
        for (int r = 0; r < PQntuples(res); ++r) {
            GraphRow row;
            // The length comes from libpq, so no byte is searched for as an end mark; a NULL
            // column comes out as empty text.
            for (int c = 0; c < PQnfields(res); ++c)
                row.emplace_back(PQgetvalue(res, r, c), static_cast<std::size_t>(PQgetlength(res, r, c)));
            rows.push_back(std::move(row));
        }
        PQclear(res);
        return rows;
    }

    void Script(const char* sql) override {
        std::lock_guard lock(mutex_);
        // Instances starting together must not both create the tables.
        PQclear(PQexec(conn_, "SET client_min_messages TO warning"));
        PQclear(PQexec(conn_, "SELECT pg_advisory_lock(8732)"));
        PGresult* res = PQexec(conn_, sql);
        const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
        const std::string why = ok ? std::string() : PQresultErrorMessage(res);
        PQclear(res);
        // The unlock comes before the throw: the lock belongs to the session, which outlives a
        // failed script and would keep other instances waiting.
        PQclear(PQexec(conn_, "SELECT pg_advisory_unlock(8732)"));
        if (!ok) throw StorageError("postgresql: " + why);
    }

private:
    void Connect() {
        conn_ = PQconnectdb(conninfo_.c_str());
        if (PQstatus(conn_) != CONNECTION_OK) {
            // libpq's message names the server, never the password.
            const std::string why = PQerrorMessage(conn_);
            // The destructor does not run when the constructor throws, so the failed connection is
            // freed here.
            PQfinish(conn_);
            conn_ = nullptr;
            throw StorageError("postgresql: " + why);
        }
    }

    std::string conninfo_;
    std::mutex mutex_;
    pg_conn* conn_ = nullptr;
};

} // namespace

std::unique_ptr<GraphDatabase> OpenSqliteGraphDatabase(const std::string& path);

std::unique_ptr<GraphDatabase> OpenGraphDatabase(const std::string& db) {
    if (db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0)
        return std::make_unique<PostgresGraphDatabase>(db);
    return OpenSqliteGraphDatabase(db);
}

} // namespace zarnivo::scored
