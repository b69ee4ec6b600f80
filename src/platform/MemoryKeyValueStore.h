#pragma once

#include "platform/KeyValueStore.h"

#include <map>
#include <string>
#include <variant>

namespace zarnivo {

// The key-value store kept in memory, for tests. It behaves like the file store: writes
// are visible at once, Flush() makes them permanent, and DropUnflushed() plays the part of
// a crash by going back to what the last flush left. Tests can look at how a value is
// held, count flushes and make flushes fail as on a full disk.
class MemoryKeyValueStore final : public KeyValueStore {
public:
    enum class Kind { Absent, Text, Integer };

    std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
    void SetString(const std::string& key, const std::string& value) override;
    int GetInt(const std::string& key, int defaultValue = 0) override;
    void SetInt(const std::string& key, int value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    std::vector<std::string> Keys() override;
    // Counted whether it lands or fails.
    void Flush() override;
    bool HasUnflushedChanges() const override { return values_ != flushed_; }
    std::string FlushProblem() const override { return problem_; }

    // While not empty, every flush fails with this reason and keeps its writes pending.
    std::string failFlushesWith;

    // How a key is held, so a test can tell a text "5" from an integer 5 (the getters
    // already return raw values: the store itself checks nothing).
    Kind KindOf(const std::string& key) const;
    int flushCount() const { return flushCount_; }
    // Forgets every write since the last flush, as a crash of the game would.
    void DropUnflushed() { values_ = flushed_; }

private:
    using Value = std::variant<int, std::string>;

    std::map<std::string, Value> values_;
    std::map<std::string, Value> flushed_;
    std::string problem_;
    int flushCount_ = 0;
};

} // namespace zarnivo
