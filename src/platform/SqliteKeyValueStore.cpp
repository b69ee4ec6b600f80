#include "platform/SqliteKeyValueStore.h"

#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sqlite3.h>
#include <string_view>
#include <system_error>
#include <utility>

namespace zarnivo {
namespace {

// The one table of a save file, exactly as the game creates it. An existing file must hold
// this statement and nothing else but the table's own key index.
constexpr const char* kCreatePrefs = "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)";
constexpr const char* kPrefsKeyIndex = "sqlite_autoindex_prefs_1";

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
        if (!stmt_) return false;
        rc_ = sqlite3_step(stmt_);
        return rc_ == SQLITE_ROW;
    }
    bool ok() const { return stmt_ && (rc_ == SQLITE_OK || rc_ == SQLITE_DONE || rc_ == SQLITE_ROW); }
    bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                    : std::string();
    }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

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

// Why the last call on `db` failed, as a player would say it: "disk I/O error" tells
// nobody that the disk is full.
std::string PlainReason(sqlite3* db, int rc) {
    if (!db) return sqlite3_errstr(rc);
    const int code = sqlite3_extended_errcode(db);
    switch (sqlite3_system_errno(db)) {
    case ENOSPC: return "the disk is full";
    case EDQUOT: return "the disk quota is used up";
    case EROFS: return "the disk is read-only";
    case EACCES:
    case EPERM: return "permission to write it is denied";
    default: break;
    }
    switch (code & 0xff) {
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_READONLY: return "the save file is read-only";
    case SQLITE_PERM:
    case SQLITE_AUTH: return "permission to write it is denied";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "another program is using it";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return "it is damaged or not a database";
    case SQLITE_IOERR: return std::string("the disk reported an error (") + sqlite3_errmsg(db) + ")";
    default: return sqlite3_errmsg(db);
    }
}

// Whether the file holds our one table with the shape we write, or nothing yet. Only reads:
// a file that is not ours must come out of this unchanged. Triggers, views, extra indexes
// and constraints would run or refuse behind the game's back, so any object beyond the
// table and its key index makes the file foreign.
enum class Schema { Empty, Ours, Foreign, Unreadable };

Schema CheckSchema(sqlite3* db, std::string& reason) {
    Query objects(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema");
    bool table = false, index = false;
    int count = 0;
    while (objects.Next()) {
        ++count;
        const std::string type = objects.Text(0), name = objects.Text(1), owner = objects.Text(2);
        if (type == "table" && name == "prefs" && owner == "prefs" && objects.Text(3) == kCreatePrefs) {
            table = true;
        } else if (type == "index" && name == kPrefsKeyIndex && owner == "prefs" && objects.IsNull(3)) {
            index = true;
        } else if (type == "table" && name == "prefs") {
            reason = "its prefs table has another shape";
            return Schema::Foreign;
        } else {
            reason = "it holds the " + type + " '" + name + "'";
            return Schema::Foreign;
        }
    }
    if (!objects.ok()) return Schema::Unreadable;
    if (count == 0) return Schema::Empty;
    if (!table || !index) {
        reason = "its prefs table has another shape";
        return Schema::Foreign;
    }
    return Schema::Ours;
}

// The database's own full check: a damaged file is found here, before any write. The
// quick check is not enough: a key index that disagrees with its table reads fine and
// fails every later write.
bool PagesAreWhole(sqlite3* db, std::string& reason) {
    Query check(db, "PRAGMA integrity_check");
    if (!check.Next()) return false;
    if (check.Text(0) != "ok") {
        reason = "it is damaged";
        return false;
    }
    return true;
}

using Values = std::unordered_map<std::string, std::variant<int, std::string>>;

bool ReadValues(sqlite3* db, Values& values) {
    Query rows(db, "SELECT key, value FROM prefs");
    while (rows.Next()) {
        std::string key = rows.Text(0);
        switch (sqlite3_column_type(rows.get(), 1)) {
        case SQLITE_INTEGER: {
            // Only what SetInt can have written; anything wider was not written by the game.
            sqlite3_int64 number = sqlite3_column_int64(rows.get(), 1);
            if (number >= INT_MIN && number <= INT_MAX) values[key] = static_cast<int>(number);
            break;
        }
        case SQLITE_TEXT:
            values[key] = rows.Text(1);
            break;
        default:
            // Reals, blobs and nulls are none of the two kinds the game reads: leave them out.
            break;
        }
    }
    return rows.ok();
}

struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close(db); }
    sqlite3* release() { return std::exchange(db, nullptr); }
};

// A database file whose header asks for a newer writer than this SQLite is opened
// read-only by it: every later save would fail, so it is no save of ours.
bool WritableFormat(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char header[20] = {};
    in.read(header, sizeof header);
    const std::string_view magic("SQLite format 3\0", 16);
    return in.gcount() < static_cast<std::streamsize>(sizeof header) || std::string_view(header, 16) != magic ||
           static_cast<unsigned char>(header[18]) <= 2;
}

// Looks at an existing file without the right to change it, and reads its values.
bool Inspect(const std::string& path, Schema& schema, Values& values, std::string& reason) {
    if (!WritableFormat(path)) {
        reason = "not a save file of this game (its format is newer than this game can write)";
        return false;
    }
    Connection c;
    int rc = sqlite3_open_v2(path.c_str(), &c.db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        reason = PlainReason(c.db, rc);
        return false;
    }
    schema = CheckSchema(c.db, reason);
    if (schema == Schema::Foreign) {
        reason = "not a save file of this game (" + reason + ")";
        return false;
    }
    if (schema == Schema::Unreadable) {
        const int code = sqlite3_extended_errcode(c.db);
        reason = code == SQLITE_READONLY_ROLLBACK || code == SQLITE_CANTOPEN
                     ? "a crashed program left it half written (its journal needs replaying)"
                     : PlainReason(c.db, code);
        return false;
    }
    if (!PagesAreWhole(c.db, reason)) {
        if (reason.empty()) reason = PlainReason(c.db, sqlite3_errcode(c.db));
        return false;
    }
    if (schema == Schema::Ours && !ReadValues(c.db, values)) {
        reason = PlainReason(c.db, sqlite3_errcode(c.db));
        return false;
    }
    return true;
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
    const auto status = std::filesystem::status(path, ec);
    const bool exists = std::filesystem::exists(status);
    if (exists && !std::filesystem::is_regular_file(status)) {
        error = prefix + "it is not a file";
        return nullptr;
    }

    Schema schema = Schema::Empty;
    Values values;
    std::string reason;
    if (exists && !Inspect(path, schema, values, reason)) {
        error = prefix + reason;
        return nullptr;
    }

    Connection c;
    int rc = sqlite3_open_v2(path.c_str(), &c.db, SQLITE_OPEN_READWRITE | (exists ? 0 : SQLITE_OPEN_CREATE),
                             nullptr);
    if (rc != SQLITE_OK) {
        error = prefix + PlainReason(c.db, rc);
        return nullptr;
    }
    // The file was checked through another connection; it must still be what was checked.
    Schema now = CheckSchema(c.db, reason);
    if (now != schema) {
        error = prefix + (now == Schema::Unreadable ? PlainReason(c.db, sqlite3_errcode(c.db))
                                                    : std::string("it changed while it was being opened"));
        return nullptr;
    }
    // A file made just now holds nothing: the write that only marks it for the write-ahead
    // log is not synced (a crash there leaves a file with nothing in it, as it was before).
    // Everything from the table on is written with full syncs.
    if (!exists && sqlite3_exec(c.db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = prefix + PlainReason(c.db, sqlite3_errcode(c.db));
        return nullptr;
    }
    {
        Query wal(c.db, "PRAGMA journal_mode = WAL");
        if (!wal.Next() || sqlite3_stricmp(wal.Text(0).c_str(), "wal") != 0) {
            error = prefix + "the write-ahead log cannot be used (" +
                    PlainReason(c.db, sqlite3_errcode(c.db)) + ")";
            return nullptr;
        }
    }
    if (sqlite3_exec(c.db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        (schema == Schema::Empty && sqlite3_exec(c.db, kCreatePrefs, nullptr, nullptr, nullptr) != SQLITE_OK)) {
        error = prefix + PlainReason(c.db, sqlite3_errcode(c.db));
        return nullptr;
    }
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(c.release()));
    if (!store->Prepare(error)) {
        error = prefix + error;
        return nullptr;
    }
    store->values_ = std::move(values);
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

std::vector<std::string> SqliteKeyValueStore::Keys() {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

void SqliteKeyValueStore::Flush() {
    if (pending_.empty()) return;
    if (WritePending()) {
        pending_.clear();
        if (!problem_.empty()) std::cerr << "zarnivo: progress is saved again\n";
        problem_.clear();
        return;
    }
    const std::string reason = PlainReason(db_, sqlite3_errcode(db_));
    if (!sqlite3_get_autocommit(db_)) RunToEnd(rollback_);
    // Every save of a session on a full disk fails alike: the player hears it once.
    if (reason != problem_)
        std::cerr << "zarnivo: progress cannot be saved: " << reason
                  << "; it is kept and saved again at the next save\n";
    problem_ = reason;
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
