#include "platform/SqliteKeyValueStore.h"

#include <climits>
#include <filesystem>
#include <iostream>
#include <set>
#include <sqlite3.h>
#include <system_error>

namespace zarnivo {
namespace {

// A statement that finalizes itself; for the one-off queries of opening.
class Query {
public:
    Query(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Query() { sqlite3_finalize(stmt_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    bool prepared() const { return stmt_ != nullptr; }
    // True while there is a row; afterwards ok() tells whether the end was reached cleanly.
    bool Next() {
        rc_ = sqlite3_step(stmt_);
        return rc_ == SQLITE_ROW;
    }
    bool ok() const { return rc_ == SQLITE_OK || rc_ == SQLITE_DONE || rc_ == SQLITE_ROW; }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                    : std::string();
    }
    int Int(int column) const { return sqlite3_column_int(stmt_, column); }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

bool EqualsIgnoringCase(const std::string& a, const char* b) {
    return sqlite3_stricmp(a.c_str(), b) == 0;
}

// Runs a statement to its end and makes it ready for the next use.
bool RunToEnd(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
}

bool BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8) ==
           SQLITE_OK;
}

// Whether the file holds our one table with the shape we write, or nothing yet. Only reads:
// a file that is not ours must come out of this unchanged.
enum class Schema { Empty, Ours, Foreign, Unreadable };

Schema CheckSchema(sqlite3* db, std::string& reason) {
    std::set<std::string> tables;
    {
        Query query(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
        if (!query.prepared()) return Schema::Unreadable;
        while (query.Next()) tables.insert(query.Text(0));
        if (!query.ok()) return Schema::Unreadable;
    }
    if (tables.empty()) return Schema::Empty;
    if (tables != std::set<std::string>{"prefs"}) {
        reason = "it holds tables other than prefs";
        return Schema::Foreign;
    }
    Query columns(db, "PRAGMA table_info(prefs)");
    if (!columns.prepared()) return Schema::Unreadable;
    int count = 0;
    bool keyOk = false, valueOk = false;
    while (columns.Next()) {
        ++count;
        std::string name = columns.Text(1), type = columns.Text(2);
        int primaryKey = columns.Int(5);
        if (name == "key") keyOk = EqualsIgnoringCase(type, "TEXT") && primaryKey == 1;
        // No declared type, so SQLite keeps integers as integers and texts as texts.
        if (name == "value") valueOk = type.empty() && primaryKey == 0;
    }
    if (!columns.ok()) return Schema::Unreadable;
    if (count != 2 || !keyOk || !valueOk) {
        reason = "its prefs table has another shape";
        return Schema::Foreign;
    }
    return Schema::Ours;
}

} // namespace

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::string& path, std::string& error) {
    const std::string prefix = "cannot open save file '" + path + "': ";
    if (path.empty()) {
        error = "cannot open save file: no path given";
        return nullptr;
    }
    std::filesystem::path directory = std::filesystem::path(path).parent_path();
    if (directory.empty()) directory = ".";
    std::error_code ec;
    if (!std::filesystem::is_directory(directory, ec)) {
        error = prefix + "directory '" + directory.string() + "' does not exist";
        return nullptr;
    }

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // From here the store owns the handle, even when opening failed.
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(db));
    if (rc != SQLITE_OK) {
        error = prefix + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        return nullptr;
    }

    std::string reason;
    Schema schema = CheckSchema(db, reason);
    if (schema == Schema::Unreadable) {
        error = prefix + sqlite3_errmsg(db);
        return nullptr;
    }
    if (schema == Schema::Foreign) {
        error = prefix + "not a save file of this game (" + reason + ")";
        return nullptr;
    }

    {
        Query wal(db, "PRAGMA journal_mode = WAL");
        if (!wal.Next() || !EqualsIgnoringCase(wal.Text(0), "wal")) {
            error = prefix + "the write-ahead log cannot be used (" + sqlite3_errmsg(db) + ")";
            return nullptr;
        }
    }
    if (sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        (schema == Schema::Empty && sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)",
                                                 nullptr, nullptr, nullptr) != SQLITE_OK)) {
        error = prefix + sqlite3_errmsg(db);
        return nullptr;
    }
    if (!store->Prepare(error) || !store->LoadAll(error)) {
        error = prefix + error;
        return nullptr;
    }
    return store;
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    for (sqlite3_stmt* stmt : {begin_, commit_, rollback_, upsert_, delete_}) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

bool SqliteKeyValueStore::Prepare(std::string& error) {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_, "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                   "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
    };
    for (const auto& [stmt, sql] : statements) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

bool SqliteKeyValueStore::LoadAll(std::string& error) {
    Query rows(db_, "SELECT key, value FROM prefs");
    while (rows.prepared() && rows.Next()) {
        std::string key = rows.Text(0);
        switch (sqlite3_column_type(rows.get(), 1)) {
        case SQLITE_INTEGER: {
            // Only what SetInt can have written; anything wider was not written by the game.
            sqlite3_int64 number = sqlite3_column_int64(rows.get(), 1);
            if (number >= INT_MIN && number <= INT_MAX) values_[key] = static_cast<int>(number);
            break;
        }
        case SQLITE_TEXT:
            values_[key] = rows.Text(1);
            break;
        default:
            // Reals, blobs and nulls are none of the two kinds the game reads: leave them out.
            break;
        }
    }
    if (!rows.ok()) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

std::string SqliteKeyValueStore::GetString(const std::string& key, const std::string& defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* text = std::get_if<std::string>(&it->second);
    return text ? *text : defaultValue;
}

void SqliteKeyValueStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    pending_[key] = Value(value);
}

int SqliteKeyValueStore::GetInt(const std::string& key, int defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* number = std::get_if<int>(&it->second);
    return number ? *number : defaultValue;
}

void SqliteKeyValueStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    pending_[key] = Value(value);
}

bool SqliteKeyValueStore::HasKey(const std::string& key) {
    return values_.count(key) != 0;
}

void SqliteKeyValueStore::DeleteKey(const std::string& key) {
    values_.erase(key);
    // Recorded even for a key we do not hold: the file may have a row we chose not to read.
    pending_[key] = std::nullopt;
}

void SqliteKeyValueStore::Flush() {
    if (pending_.empty()) return;
    if (WritePending()) {
        pending_.clear();
        return;
    }
    std::cerr << "zarnivo: saving progress failed: " << sqlite3_errmsg(db_) << '\n';
    if (!sqlite3_get_autocommit(db_)) RunToEnd(rollback_);
}

bool SqliteKeyValueStore::WritePending() {
    if (!RunToEnd(begin_)) return false;
    for (const auto& [key, value] : pending_) {
        sqlite3_stmt* stmt = value ? upsert_ : delete_;
        if (!BindText(stmt, 1, key)) return false;
        if (value) {
            bool bound = std::holds_alternative<int>(*value)
                             ? sqlite3_bind_int(stmt, 2, std::get<int>(*value)) == SQLITE_OK
                             : BindText(stmt, 2, std::get<std::string>(*value));
            if (!bound) return false;
        }
        if (!RunToEnd(stmt)) return false;
    }
    return RunToEnd(commit_);
}

} // namespace zarnivo
