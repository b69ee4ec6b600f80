#pragma once

#include <string>
#include <vector>

namespace zarnivo {

// The device's persistent key-value store: text and integer values by key.
// A value read with the other kind than it was written with gives the default.
// Writes are visible to reads at once; only flush() makes them permanent.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Every key held, in no particular order.
    virtual std::vector<std::string> Keys() = 0;
    // Commits every write since the last flush that landed as one whole: after a crash
    // either all of them or none of them read back. A flush that fails keeps its writes
    // and the next flush tries them again.
    virtual void Flush() = 0;
    // Whether writes wait that no flush has made permanent yet.
    virtual bool HasUnflushedChanges() const = 0;
    // Why the last flush failed, in plain words ("the disk is full"); empty once one lands.
    virtual std::string FlushProblem() const = 0;
};

} // namespace zarnivo
