#pragma once

#include "platform/Device.h"
#include "platform/SaveLock.h"
#include "platform/SqliteKeyValueStore.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace zarnivo {

// The player's save for one launch, taken so that progress is never lost: locked against a
// second copy of the game, opened only when it is a save of ours, and set aside rather than
// overwritten when the device at hand cannot read it.
class SaveFile {
public:
    enum class Refusal { None, InUse, Unopenable };

    // How the game tells whether saved values read with the device at hand: a checked value
    // has a companion under its key followed by `suffix`, and `decipher` turns a companion
    // back into the plain value with the current device's key. A value at least
    // `conclusiveLength` long that deciphers right proves the key; shorter ones can agree by
    // chance under another key.
    struct Check {
        std::string suffix;
        std::function<std::string(const std::string&)> decipher;
        std::size_t conclusiveLength = 1;
    };

    // Null when the save is held by another copy of the game (InUse; nothing was read or
    // written) or cannot be opened (Unopenable); `error` says why in plain words.
    static std::unique_ptr<SaveFile> Open(const std::string& path, std::string& error, Refusal& refusal);

    // When the save holds checked values and none of them reads, the file is moved to a
    // dated name beside it (stamped with `now`) and a fresh save takes its place; notice()
    // then holds the one line to tell the player, with `why` (the device's own idea of what
    // changed) in it. False, with `error`, only when the file cannot be moved (it is left
    // as it is) or the fresh save cannot be made; the launch must then end.
    bool SetAsideIfUnreadable(const Check& check, const LocalDateTime& now, const std::string& why,
                              std::string& error);

    // Whether the store holds checked values of which none reads (see Check).
    static bool Unreadable(KeyValueStore& store, const Check& check);

    // At exit: tries once more what earlier flushes could not write. Empty when all of the
    // session's progress is on disk; otherwise the line to end with, e.g. "progress not
    // saved: the disk is full", so that the launch can end with a failure.
    std::string FinalFlush();

    SqliteKeyValueStore& store() { return *store_; }
    const std::string& path() const { return path_; }
    // Empty unless the save was set aside at this launch.
    const std::string& notice() const { return notice_; }
    const std::string& setAsidePath() const { return setAsidePath_; }

private:
    SaveFile(std::unique_ptr<SaveLock> lock, std::unique_ptr<SqliteKeyValueStore> store, std::string path)
        : lock_(std::move(lock)), store_(std::move(store)), path_(std::move(path)) {}

    std::unique_ptr<SaveLock> lock_;
    std::unique_ptr<SqliteKeyValueStore> store_;
    std::string path_;
    std::string notice_;
    std::string setAsidePath_;
};

} // namespace zarnivo
