/*
 * Checks that the store holds changes in memory until Flush writes them to an SQLite file as one
 * unit, and that it refuses files it did not shape itself. The tests look at the file from
 * outside, through RunSql, QueryText and ReadBytes, because the store's own getters would also
 * show changes that have not been written. Failures are brought about by a FailingDisk, by damaged
 * files and by killing a child process in the middle of its writes. After each, the tests check
 * what is in the file and what the player is told.
 */
#include "platform/SqliteKeyValueStore.h"

#include "platform/FailingDisk.h"
#include "platform/TempDir.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zarnivo {
namespace {

// A file that cannot be opened gives an empty text, so comparisons need a file that is known to
// exist.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs SQL on the file through a connection of its own, as another program would.
void RunSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // The call creates the file when it is missing, which is how tests make databases of their
    // own. A failed assertion leaves only this helper, not the test that called it.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    // The message stays null on success, and sqlite3_free accepts null.
    sqlite3_free(message);
    sqlite3_close(db);
}

// The first column of the first row of a query, as text; "none" when there is no row.
std::string QueryText(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    std::string result = "none";
    // Opening read-only keeps the query from creating a missing file. A failed open or prepare
    // also ends in "none", so that result does not by itself prove an empty table.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

// It returns null after a failed open, so callers assert on the result before using it.
std::unique_ptr<SqliteKeyValueStore> OpenOrFail(const std::string& path) {
    std::string error;
    auto store = SqliteKeyValueStore::Open(path, error);
    EXPECT_TRUE(store) << error;
    return store;
}

TEST(SqliteStoreTest, WritesReachTheFileOnlyOnFlushAndKeepTheirTypes) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    store->SetInt("SaveVersionCode", 2);
    store->SetString("SaveCoin", "15");
    // A second connection counts no rows although two values were set: the table exists from
    // opening on, but the changes are still only in memory.
    EXPECT_EQ(QueryText(path, "SELECT count(*) FROM prefs"), "0");

    store->Flush();
    // The two values come back as different SQL types, so an integer is not stored as its digits
    // and the text 15 is not turned into a number.
    EXPECT_EQ(QueryText(path, "SELECT typeof(value) FROM prefs WHERE key = 'SaveVersionCode'"), "integer");
    EXPECT_EQ(QueryText(path, "SELECT typeof(value) FROM prefs WHERE key = 'SaveCoin'"), "text");
    EXPECT_EQ(QueryText(path, "PRAGMA journal_mode"), "wal");
}

TEST(SqliteStoreTest, RowsOfOtherKindsReadAsAbsentAndCanBeDeleted) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    // Opening and closing once lets the store create its own table, so the rows below go into the
    // real layout.
    OpenOrFail(path).reset();
    // The Huge value is 2^40, which does not fit a 32-bit integer. The other three are of types
    // that the store does not hand out, and SaveCoin is the normal row that must survive.
    RunSql(path, "INSERT INTO prefs VALUES ('Real', 1.5), ('Blob', x'00ff'), ('Null', NULL), "
                 "('Huge', 1099511627776), ('SaveCoin', '40')");

    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    for (const char* key : {"Real", "Blob", "Null", "Huge"}) {
        EXPECT_FALSE(store->HasKey(key)) << key;
        EXPECT_EQ(store->GetInt(key, -1), -1) << key;
        EXPECT_EQ(store->GetString(key, "default"), "default") << key;
        // The key is reported as absent, yet deleting it must still reach the row in the file; the
        // query at the end finds SaveCoin alone.
        store->DeleteKey(key);
    }
    EXPECT_EQ(store->GetString("SaveCoin"), "40");
    store->Flush();
    EXPECT_EQ(QueryText(path, "SELECT group_concat(key) FROM prefs"), "SaveCoin");
}

TEST(SqliteStoreTest, FilesThatAreNotSaveFilesAreReportedAndLeftAlone) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* reason;
    };
    // Each case builds a file that SQLite may well open but the store must refuse, with a fragment
    // of the reason it has to give.
    const Case cases[] = {
        {"garbage bytes",
         [](const std::string& path) {
             std::ofstream(path, std::ios::binary) << std::string(4096, '\x5a') << "not a database";
         },
         "not a database"},
        {"another program's database",
         [](const std::string& path) { RunSql(path, "CREATE TABLE scores(name TEXT, score INTEGER)"); },
         "not a save file"},
        {"prefs of another shape",
         [](const std::string& path) {
             // A value column declared TEXT would turn stored integers into text, so the declared
             // type matters even though the column names match.
             RunSql(path, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT)");
         },
         "not a save file"},
        {"prefs with a check on its values",
         [](const std::string& path) {
             // Such a table looks usable but would refuse later writes: 1500 has four characters
             // and the check allows at most two.
             RunSql(path, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value CHECK (length(value) < 3))");
         },
         "its prefs table has another shape"},
        {"prefs with a trigger",
         [](const std::string& path) {
             // This trigger would empty the table after each insert, so a flush would appear to
             // work and save nothing.
             RunSql(path, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                          "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END");
         },
         "it holds the trigger 'wipe'"},
        {"prefs with a view",
         [](const std::string& path) {
             RunSql(path, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                          "CREATE VIEW coins AS SELECT value FROM prefs");
         },
         "it holds the view 'coins'"},
        {"prefs with an index of its own",
         [](const std::string& path) {
             // SQLite makes an index of its own for the primary key, so only indexes added by
             // somebody else may be refused.
             RunSql(path, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                          "CREATE INDEX byValue ON prefs(value)");
         },
         "it holds the index 'byValue'"},
        {"a damaged save in the rollback journal mode",
         [](const std::string& path) {
             // In this journal mode the rows are in the main file itself, where the damage is
             // done. The 300 values of 80 characters take about 24000 bytes, so the table spreads
             // over several pages of 4096 bytes.
             RunSql(path, "PRAGMA journal_mode = DELETE; CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                          "INSERT INTO prefs SELECT 'Key' || i, hex(randomblob(40)) FROM n");
             // The header of a leaf page of the table is overwritten.
             std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
             // Offset 16384 is the start of the fifth page. The first pages stay intact, so the
             // fault shows only when the rows themselves are examined.
             file.seekp(4 * 4096);
             file.write("\x07\xff\xff\xff\xff\xff\xff\xff", 8);
         },
         "damaged"},
        {"a save in a format this game cannot write",
         [](const std::string& path) {
             RunSql(path, "PRAGMA journal_mode = DELETE; CREATE TABLE prefs(key TEXT PRIMARY KEY, value)");
             std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
             // Byte 18 of an SQLite header is the write version. Files in use hold 1 or 2 there;
             // with a higher number SQLite can read the file but not write it.
             file.seekp(18);
             file.put('\x03');
         },
         "its format is newer"},
        {"a save whose key index disagrees with its rows",
         [](const std::string& path) {
             RunSql(path, "PRAGMA journal_mode = DELETE; CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                          "INSERT INTO prefs VALUES ('Key1', 'a'), ('Key2', 'b'), ('Key3', 'c')");
             // The index is the third page; its entry for Key3 is made to read Kez3.
             std::string bytes = ReadBytes(path);
             // The last match is the one in the index, because the table's own page comes before
             // it in the file. The assertion below confirms that the match lies at or beyond byte
             // 8192, where the third page starts.
             const std::size_t at = bytes.rfind("Key3");
             ASSERT_GE(at, 2u * 4096);
             // Only one letter changes and the length stays the same, so each page is still well
             // formed. The damage shows only when the index is compared with the rows.
             bytes[at + 2] = 'z';
             std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
         },
         "damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("save.db");
        c.make(path);
        const std::string before = ReadBytes(path);

        std::string error;
        EXPECT_EQ(SqliteKeyValueStore::Open(path, error), nullptr);
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // A refused file must be the same byte for byte, and the check below wants no log or
        // journal left beside it, so opening has to examine the file before it changes anything.
        EXPECT_EQ(ReadBytes(path), before);
        for (const char* beside : {"-wal", "-journal"}) EXPECT_FALSE(std::filesystem::exists(path + beside));
    }
}

TEST(SqliteStoreTest, ASaveInTheRollbackJournalModeIsReadAndMovedToTheLog) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    RunSql(path, "PRAGMA journal_mode = DELETE; CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                 "INSERT INTO prefs VALUES ('SaveCoin', '40')");
    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("SaveCoin"), "40");
    // The mode is stored in the file, so this separate connection sees the change that opening the
    // store made.
    EXPECT_EQ(QueryText(path, "PRAGMA journal_mode"), "wal");
}

// A full disk or a save file that may not be written: play goes on, nothing of the session
// is dropped, the player is told once why, and everything lands when the disk works again.
TEST(SqliteStoreTest, UnwritableSaveKeepsItsChangesUntilAFlushLands) {
    struct Case {
        FailingDisk::Mode mode;
        const char* reason;
    };
    for (const Case& c : {Case{FailingDisk::Mode::Full, "the disk is full"},
                          Case{FailingDisk::Mode::ReadOnlyFiles, "the save file is read-only"}}) {
        SCOPED_TRACE(c.reason);
        TempDir dir;
        const std::string path = dir.File("save.db");
        FailingDisk disk;
        {
            // The value 10 is written while the disk works, and the block closes the store so that
            // the failing session starts from a known file.
            auto store = OpenOrFail(path);
            ASSERT_TRUE(store);
            store->SetString("SaveCoin", "10");
            store->Flush();
        }
        // The read-only state must be in force before the store opens its file. The full disk is
        // set only after opening, so that this test is about flushing and not about opening.
        if (c.mode == FailingDisk::Mode::ReadOnlyFiles) disk.Set(c.mode);
        auto store = OpenOrFail(path);
        ASSERT_TRUE(store);
        disk.Set(c.mode);

        testing::internal::CaptureStderr();
        // These 30 flushes and the one after them all fail, yet the message below must appear
        // exactly once.
        for (int coins = 11; coins <= 40; ++coins) {
            store->SetString("SaveCoin", std::to_string(coins));
            store->Flush();
        }
        store->SetInt("SaveTotalUseGame", 3);
        store->Flush();
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(told, std::string("zarnivo: progress cannot be saved: ") + c.reason +
                            "; it is kept and saved again at the next save\n");
        EXPECT_TRUE(store->HasUnflushedChanges());
        EXPECT_EQ(store->FlushProblem(), c.reason);
        EXPECT_EQ(store->GetString("SaveCoin"), "40");
        // The store answers 40 from memory while the file still holds 10, so the failed flushes
        // wrote nothing.
        EXPECT_EQ(QueryText(path, "SELECT value FROM prefs WHERE key = 'SaveCoin'"), "10");

        disk.Set(FailingDisk::Mode::Working);
        if (c.mode == FailingDisk::Mode::ReadOnlyFiles) {
            // A file opened read-only stays so for the session; the next launch writes it.
            store.reset();
            store = OpenOrFail(path);
            ASSERT_TRUE(store);
            // The unsaved changes went with the closed store, so the last value that reached the
            // file is back. The recovery checks below do not apply to this case.
            EXPECT_EQ(store->GetString("SaveCoin"), "10");
            continue;
        }
        testing::internal::CaptureStderr();
        // Nothing is set again, so this one flush must write both the coins and the counter kept
        // from the failed attempts.
        store->Flush();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "zarnivo: progress is saved again\n");
        EXPECT_FALSE(store->HasUnflushedChanges());
        EXPECT_EQ(store->FlushProblem(), "");
        EXPECT_EQ(QueryText(path, "SELECT value FROM prefs WHERE key = 'SaveCoin'"), "40");
        EXPECT_EQ(QueryText(path, "SELECT value FROM prefs WHERE key = 'SaveTotalUseGame'"), "3");
    }
}

TEST(SqliteStoreTest, AFullDiskAtOpenIsSaidInPlainWords) {
    TempDir dir;
    FailingDisk disk;
    // The disk is full before the file exists, so the store cannot create its table and must
    // refuse to open.
    disk.Set(FailingDisk::Mode::Full);
    std::string error;
    EXPECT_EQ(SqliteKeyValueStore::Open(dir.File("save.db"), error), nullptr);
    EXPECT_NE(error.find("the disk is full"), std::string::npos) << error;
}

TEST(SqliteStoreTest, MissingDirectoryIsReportedNotCreated) {
    TempDir dir;
    const std::string missing = dir.File("no-such-folder");
    std::string error;
    EXPECT_EQ(SqliteKeyValueStore::Open(missing + "/save.db", error), nullptr);
    // The error names the missing folder rather than the save file, since the folder is what the
    // player has to put right.
    EXPECT_NE(error.find("'" + missing + "' does not exist"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// The game saves the plain and the enciphered copy of a value in one flush. A writer killed
// at a random moment must leave the pair of the last whole flush: never one copy new and
// the other old, never a value it had not reached, never lose one it had flushed.
TEST(SqliteStoreTest, KilledWriterLeavesTheLastWholeFlush) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    // The rounds share one file, so each later writer starts from whatever the previous kill left
    // behind and has to recover it first.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(reports[0]);
            std::string error;
            auto store = SqliteKeyValueStore::Open(path, error);
            if (!store) _exit(2);
            // Counting goes on from the saved value, starting at 1 in the first round, so a value
            // lost in an earlier round cannot be hidden by starting over.
            const int start = std::stoi(store->GetString("SaveCoin", "0")) + 1;
            for (int i = start; i < start + 100000; ++i) {
                store->SetString("SaveCoin", std::to_string(i));
                store->SetString("SaveCoinmh", "x" + std::to_string(i));
                store->Flush();
                // A number is reported only after its flush has returned, so each number the
                // parent reads must already be in the file.
                if (write(reports[1], &i, sizeof i) != sizeof i) _exit(3);
            }
            _exit(0);
        }
        // The parent must close its copy of the write end, or the loop that empties the pipe would
        // wait forever after the child is dead.
        close(reports[1]);

        // Let it flush for a while, then kill it at a moment that differs per round.
        int reached = 0, received = 0;
        pollfd readable{reports[0], POLLIN, 0};
        // Twenty reports show that the writer is well under way. Each wait is limited to ten
        // seconds, so a stuck child fails the test instead of hanging it.
        while (received < 20 && poll(&readable, 1, 10000) == 1 &&
               read(reports[0], &reached, sizeof reached) > 0)
            ++received;
        // The waits are 700, 2600, 4500 and 6400 microseconds, so the kill falls at different
        // points of the write cycle.
        std::this_thread::sleep_for(std::chrono::microseconds(700 + 1900 * round));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        int value = 0;
        while (read(reports[0], &value, sizeof value) == sizeof value) reached = value;
        // By now the loop above has read the reports sent after the twentieth, so reached holds
        // the last flush known to be complete.
        close(reports[0]);
        ASSERT_GE(received, 20) << "the writer did not get going";
        // A child that ended by itself was not interrupted, and the checks below would prove
        // nothing about a kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";

        auto store = OpenOrFail(path);
        ASSERT_TRUE(store);
        const std::string coin = store->GetString("SaveCoin");
        ASSERT_FALSE(coin.empty());
        // Only digits may remain, which also keeps std::stoi from throwing below.
        ASSERT_EQ(coin.find_first_not_of("0123456789"), std::string::npos) << coin;
        EXPECT_EQ(store->GetString("SaveCoinmh"), "x" + coin);
        // The flush under way when the kill came may or may not have been committed.
        EXPECT_GE(std::stoi(coin), reached);
        // If 57 was the last number reported, the file may hold 57 or 58: the flush of 58 can be
        // committed before its report is sent. It cannot hold 59, because that flush starts only
        // after 58 has been reported.
        EXPECT_LE(std::stoi(coin), reached + 1);
    }
}

} // namespace
} // namespace zarnivo
