/*
 * Takes the player's save by locking it, then opening its database, and keeps both in one object.
 * The device check may later swap the database for a fresh one at the same path while the lock
 * stays held throughout. That swap destroys the old store, so a reference from store() must be
 * fetched again afterwards.
 */
#include "platform/SaveFile.h"

#include <cstdio>
#include <filesystem>

namespace zarnivo {
namespace {

std::string TwoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// "prefs.db" → "prefs-unreadable-2026-12-26-074721.db", numbered when taken already.
std::string DatedName(const std::string& path, const LocalDateTime& now) {
    const std::filesystem::path p(path);
    const std::string stamp = std::to_string(now.year) + "-" + TwoDigits(now.month) + "-" + TwoDigits(now.day) +
                              "-" + TwoDigits(now.hour) + TwoDigits(now.minute) + TwoDigits(now.second);
    // The first try carries no number and the second ends in "-2". The link itself is examined,
    // not its target, so a dangling link also counts as a taken name.
    for (int n = 1;; ++n) {
        std::string name = p.stem().string() + "-unreadable-" + stamp + (n > 1 ? "-" + std::to_string(n) : "") +
                           p.extension().string();
        std::filesystem::path candidate = p.parent_path() / name;
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) return candidate.string();
    }
}

} // namespace

std::unique_ptr<SaveFile> SaveFile::Open(const std::string& path, std::string& error, Refusal& refusal) {
    refusal = Refusal::None;
    if (path.empty()) {
        error = "cannot open save file: no path given";
        refusal = Refusal::Unopenable;
        return nullptr;
    }
    auto lock = SaveLock::Acquire(path, error);
    if (!lock) {
        refusal = Refusal::InUse;
        return nullptr;
    }
    // A failure here returns with the lock still a local, so the save is released at once.
    auto store = SqliteKeyValueStore::Open(path, error);
    if (!store) {
        refusal = Refusal::Unopenable;
        return nullptr;
    }
    return std::unique_ptr<SaveFile>(new SaveFile(std::move(lock), std::move(store), path));
}

bool SaveFile::Unreadable(KeyValueStore& store, const Check& check) {
    bool any = false, anyConclusive = false, reads = false, readsConclusive = false;
    for (const std::string& key : store.Keys()) {
        // A key that is nothing but the suffix has no plain key to pair with. With suffix "_c",
        // "coins_c" is checked against "coins".
        if (key.size() <= check.suffix.size() || !key.ends_with(check.suffix)) continue;
        const std::string plain = store.GetString(key.substr(0, key.size() - check.suffix.size()));
        const std::string companion = store.GetString(key);
        if (plain.empty() || companion.empty()) continue;
        const bool conclusive = plain.size() >= check.conclusiveLength;
        const bool ok = check.decipher(companion) == plain;
        any = true;
        anyConclusive = anyConclusive || conclusive;
        reads = reads || ok;
        readsConclusive = readsConclusive || (ok && conclusive);
    }
    if (!any) return false;
    // Once a long enough value exists, only long ones can vouch for the key. With conclusiveLength
    // 4, a matching "7" beside a failing "1200" still means unreadable; with "7" alone, its match
    // is enough.
    return anyConclusive ? !readsConclusive : !reads;
}

std::string SaveFile::FinalFlush() {
    if (!store_) return {}; // a save that could not be set aside took no writes
    store_->Flush();
    // Judged by what is still pending, so writes that failed earlier but landed now report
    // nothing.
    if (!store_->HasUnflushedChanges()) return {};
    return "progress not saved: " + store_->FlushProblem();
}

// From the reset until the reopen there is no store. After a false return store() must not be
// used, while FinalFlush() copes with the null.
bool SaveFile::SetAsideIfUnreadable(const Check& check, const LocalDateTime& now, const std::string& why,
                                    std::string& error) {
    if (!Unreadable(*store_, check)) return true;
    // Closing first lets the log fold back into the file, so the file alone holds it all.
    store_.reset();
    const std::string aside = DatedName(path_, now);
    if (std::rename(path_.c_str(), aside.c_str()) != 0) {
        error = "cannot set aside the unreadable save '" + path_ + "'; it is left as it is";
        return false;
    }
    // SQLite finds its log by the database's name, so a leftover one must follow the old file;
    // left behind, it would sit beside the fresh save.
    for (const char* part : {"-wal", "-shm"}) {
        std::error_code ec;
        if (std::filesystem::exists(path_ + part, ec)) std::rename((path_ + part).c_str(), (aside + part).c_str());
    }
    store_ = SqliteKeyValueStore::Open(path_, error);
    if (!store_) return false;
    // Recorded only after the fresh save has opened, so a failed launch announces no new game.
    setAsidePath_ = aside;
    notice_ = "Saved progress in '" + path_ + "' cannot be read on this device (" +
              (why.empty() ? std::string("its device identifier changed") : why) + "); it is kept as '" + aside +
              "' and a new game starts.";
    return true;
}

} // namespace zarnivo
