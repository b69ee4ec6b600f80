#pragma once

#include <memory>
#include <string>

namespace zarnivo {

// One game per save. The copy of the game that takes a save holds an advisory lock on a
// small file beside it for as long as it runs; a second copy on the same save is refused
// before it reads or writes anything, so the two never undo each other's coins. The lock
// goes with the process, however it ends: a crashed game leaves nothing stale behind.
class SaveLock {
public:
    // Null when another process holds the save; `error` then says so in plain words.
    // Where no lock file can be made at all (a read-only folder) the save cannot be
    // written either, and the lock is granted without one.
    static std::unique_ptr<SaveLock> Acquire(const std::string& savePath, std::string& error);

    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // The lock file of a save: the save's own name followed by ".lock".
    static std::string LockPath(const std::string& savePath) { return savePath + ".lock"; }

private:
    explicit SaveLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

} // namespace zarnivo
