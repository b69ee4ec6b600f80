/*
 * Runs the same tests on the in-memory store and the SQLite store, to hold both to one contract: a
 * value is text or an integer, changes can be read at once, and only Flush makes them last. Each
 * backend struct knows how to open its store and how to play a restart, and the fixture hides the
 * difference. Several tests check everything twice, before a flush and again after a flush and
 * restart. A last test covers what only the in-memory store offers.
 */
#include "platform/MemoryKeyValueStore.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/TempDir.h"

#include <climits>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace zarnivo {
namespace {

// Each backend, with "the game stopped without flushing and started again" played its way.
struct MemoryBackend {
    std::unique_ptr<MemoryKeyValueStore> store = std::make_unique<MemoryKeyValueStore>();
    void Open(const TempDir&) {}
    // The object itself stays. Dropping what was not flushed leaves what a new start would find.
    void Restart() { store->DropUnflushed(); }
};

struct SqliteBackend {
    std::string path;
    std::unique_ptr<SqliteKeyValueStore> store;
    void Open(const TempDir& dir) {
        // The path is kept so that each restart opens the same file again.
        path = dir.File("save.db");
        Restart();
    }
    void Restart() {
        // The old store is destroyed before the new one opens, so the file is not held twice and
        // whatever is read next comes from disk.
        store.reset();
        std::string error;
        store = SqliteKeyValueStore::Open(path, error);
        // ASSERT_TRUE needs a function that returns void, so the error goes into the test report
        // and not to the caller.
        ASSERT_TRUE(store) << error;
    }
};

template <typename Backend> class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override { backend.Open(dir); }
    // Looks the store up on each call, because a restart of the SQLite backend replaces the
    // object. A reference kept across a restart would dangle.
    KeyValueStore& store() { return *backend.store; }
    void FlushAndRestart() {
        store().Flush();
        backend.Restart();
    }

    // Declared before the backend, so the store is destroyed while its directory object still
    // exists.
    TempDir dir;
    Backend backend;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(KeyValueStoreTest, Backends);

TYPED_TEST(KeyValueStoreTest, ValuesReadBackBeforeAndAfterFlush) {
    // An empty text must stay distinct from a missing key, and quotes must not end up as SQL. The
    // explicit length of 3 keeps the byte after the embedded zero.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"SaveCoin", "1234"},
        {"SaveCodeRunTerrain", "001;003;010"},
        {"Empty", ""},
        {"Unicode", "Ünïcødé ключ 鍵"},
        {"It's", "x'); DROP TABLE prefs; --"},
        {"EmbeddedNul", std::string("a\0b", 3)},
    };
    const std::vector<std::pair<std::string, int>> numbers = {
        {"SaveVersionCode", 2}, {"Negative", -1}, {"Zero", 0}, {"Smallest", INT_MIN}, {"Largest", INT_MAX},
    };
    // `this->` is required throughout the typed tests, because the base class depends on the
    // template parameter and its members are not found otherwise.
    for (const auto& [key, value] : texts) this->store().SetString(key, value);
    for (const auto& [key, value] : numbers) this->store().SetInt(key, value);

    for (const char* phase : {"before flush", "after flush and restart"}) {
        SCOPED_TRACE(phase);
        for (const auto& [key, value] : texts) {
            EXPECT_TRUE(this->store().HasKey(key)) << key;
            // The defaults, "default" here and 99 below, are not among the stored values, so a
            // read that falls back cannot pass by accident.
            EXPECT_EQ(this->store().GetString(key, "default"), value) << key;
        }
        for (const auto& [key, value] : numbers) {
            EXPECT_TRUE(this->store().HasKey(key)) << key;
            EXPECT_EQ(this->store().GetInt(key, 99), value) << key;
        }
        // Ends the first pass by preparing the second, which then sees only what was written out.
        this->FlushAndRestart();
    }
}

TYPED_TEST(KeyValueStoreTest, ReadingWithTheOtherKindGivesTheDefault) {
    this->store().SetInt("Number", 7);
    this->store().SetString("Text", "7");
    this->store().SetString("Rewritten", "5");
    // The key changes its kind. The integer has to replace the text, not stand beside it, so
    // reading it as text gives the default below.
    this->store().SetInt("Rewritten", 6);

    for (const char* phase : {"before flush", "after flush and restart"}) {
        SCOPED_TRACE(phase);
        EXPECT_EQ(this->store().GetString("Number", "default"), "default");
        // The text "7" looks like a number, but is not converted.
        EXPECT_EQ(this->store().GetInt("Text", -3), -3);
        EXPECT_EQ(this->store().GetString("Rewritten", "default"), "default");
        EXPECT_EQ(this->store().GetInt("Rewritten", -3), 6);
        EXPECT_TRUE(this->store().HasKey("Number"));
        EXPECT_TRUE(this->store().HasKey("Text"));
        EXPECT_EQ(this->store().GetString("Missing", "default"), "default");
        EXPECT_EQ(this->store().GetInt("Missing", -3), -3);
        EXPECT_FALSE(this->store().HasKey("Missing"));
        this->FlushAndRestart();
    }
}

TYPED_TEST(KeyValueStoreTest, DeletedKeysStayDeleted) {
    this->store().SetString("SaveKey", "3");
    this->store().SetString("SaveKeymh", "abc");
    this->store().SetInt("GetKeyYear", 2025);
    this->store().SetString("Again", "old");
    this->store().Flush();

    // The first four keys are already flushed, so their removal has to be written out too.
    // Deleting a key that was never written must do no harm.
    for (const char* key : {"SaveKey", "SaveKeymh", "GetKeyYear", "Again", "NeverWritten"})
        this->store().DeleteKey(key);
    // Set again after its deletion and before any flush, so the order of the two changes matters:
    // the new value has to win.
    this->store().SetString("Again", "new");

    for (const char* phase : {"before flush", "after flush and restart"}) {
        SCOPED_TRACE(phase);
        for (const char* key : {"SaveKey", "SaveKeymh", "GetKeyYear", "NeverWritten"}) {
            EXPECT_FALSE(this->store().HasKey(key)) << key;
            EXPECT_EQ(this->store().GetString(key, "default"), "default") << key;
        }
        // This key held an integer, so a read as text alone would give the default even if the
        // deletion had failed.
        EXPECT_EQ(this->store().GetInt("GetKeyYear", 1), 1);
        EXPECT_EQ(this->store().GetString("Again"), "new");
        this->FlushAndRestart();
    }
}

TYPED_TEST(KeyValueStoreTest, OnlyFlushedChangesSurviveARestart) {
    this->store().SetString("SaveCoin", "100");
    this->store().SetString("SaveSkis", "5");
    this->store().Flush();

    this->store().SetString("SaveCoin", "200");
    this->store().SetInt("SaveTotalUseGame", 4);
    this->store().DeleteKey("SaveSkis");
    // Restarts without a flush. The overwritten, the new and the deleted key each have to go back
    // to their flushed state.
    this->backend.Restart();

    EXPECT_EQ(this->store().GetString("SaveCoin"), "100");
    EXPECT_FALSE(this->store().HasKey("SaveTotalUseGame"));
    EXPECT_EQ(this->store().GetString("SaveSkis"), "5");
}

TEST(MemoryStoreTest, TellsKindsApartAndCountsFlushes) {
    MemoryKeyValueStore store;
    store.SetString("Text", "5");
    store.SetInt("Number", 5);
    EXPECT_EQ(store.KindOf("Text"), MemoryKeyValueStore::Kind::Text);
    EXPECT_EQ(store.KindOf("Number"), MemoryKeyValueStore::Kind::Integer);
    EXPECT_EQ(store.KindOf("Missing"), MemoryKeyValueStore::Kind::Absent);
    EXPECT_TRUE(store.HasUnflushedChanges());
    EXPECT_EQ(store.flushCount(), 0);

    store.Flush();
    // Nothing changed since the first flush, but the counter goes by calls and rises all the same.
    store.Flush();
    EXPECT_EQ(store.flushCount(), 2);
    EXPECT_FALSE(store.HasUnflushedChanges());

    store.DeleteKey("Text");
    EXPECT_EQ(store.KindOf("Text"), MemoryKeyValueStore::Kind::Absent);
    // A deletion counts as an unflushed change, just as a write does.
    EXPECT_TRUE(store.HasUnflushedChanges());
}

} // namespace
} // namespace zarnivo
