#pragma once

#include "platform/KeyValueStore.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zarnivo {

// The save file: one SQLite database with one table, prefs(key TEXT PRIMARY KEY, value),
// integers stored as INTEGER and texts as TEXT. Every value is read into memory at open,
// so reads never touch the disk. Writes wait in memory until Flush(), which commits them
// all in one transaction in write-ahead-log mode with full sync: a flushed value survives
// a crash or a power cut, and a flush cut short never shows.
//
// The destructor does NOT flush: whatever was not flushed is lost, exactly as in a crash.
// The game flushes after every save, so nothing is lost that it meant to keep.
class SqliteKeyValueStore final : public KeyValueStore {
public:
    // Opens the file, creating it when missing (its directory must exist). An existing file
    // is first opened read-only and checked whole: only a file holding exactly our table,
    // undamaged, is then opened for writing. Anything else is left byte for byte as it is:
    // the result is null and error says why, in plain words.
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::string& path, std::string& error);

    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
    void SetString(const std::string& key, const std::string& value) override;
    int GetInt(const std::string& key, int defaultValue = 0) override;
    void SetInt(const std::string& key, int value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    std::vector<std::string> Keys() override;
    // A failed flush keeps its changes pending for the next one; its reason is told on
    // stderr once (and again only when the reason changes or saving works again).
    void Flush() override;
    bool HasUnflushedChanges() const override { return !pending_.empty(); }
    std::string FlushProblem() const override { return problem_; }

private:
    using Value = std::variant<int, std::string>;

    explicit SqliteKeyValueStore(sqlite3* db) : db_(db) {}
    bool Prepare(std::string& error);
    bool WritePending();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    std::unordered_map<std::string, Value> values_;
    // Changes since the last flush that landed, by key; no value means the key was deleted.
    std::map<std::string, std::optional<Value>> pending_;
    std::string problem_;
};

} // namespace zarnivo
