/*
 * Pins down the save format: a letter-shift cipher, the device key it uses, and the paired copies
 * that make a stored value checkable. A checked save writes the plain text under its key and the
 * enciphered text under the same key with "mh" added, and loading returns the value only if the
 * two agree. The first tests call the cipher functions directly; the later ones use SaveFixture's
 * in-memory store and count flushes to see when data is written out.
 */
#include "core/SaveLoadData.h"

#include "SaveFixture.h"
#include "core/SaveBatch.h"

#include <gtest/gtest.h>
#include <set>

namespace zarnivo {
namespace {

using SLD = SaveLoadData;

TEST(SaveLoadDataCipher, AlphabetHoldsEachAllowedCharacterOnce) {
    // There are 67 characters: 52 letters, 10 digits and 5 signs. The valid indices are therefore
    // 0 to 66, which the wrapping examples below depend on.
    const std::string allowed = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789,-./;";
    std::set<char> seen;
    for (const std::string& letter : SLD::banKyTu) {
        ASSERT_EQ(letter.size(), 1u);
        EXPECT_NE(allowed.find(letter[0]), std::string::npos) << letter;
        seen.insert(letter[0]);
    }
    EXPECT_EQ(seen.size(), allowed.size());
}

// Known answers worked out by hand from the alphabet: the shift adds the key letter's
// index and wraps past the end.
TEST(SaveLoadDataCipher, ShiftsByTheKeyIndexAndWraps) {
    const auto& a = SLD::banKyTu;
    EXPECT_EQ(SLD::MaHoaVigenere(a[0] + a[1], a[2]), a[2] + a[3]);
    // 66 + 2 is 68, which wraps to 1 in an alphabet of 67; the next line goes back from 1 by 2 and
    // lands on 66. In the last example the two-letter key repeats, so the shifts are 1, 2, 1.
    EXPECT_EQ(SLD::MaHoaVigenere(a[66], a[2]), a[1]);
    EXPECT_EQ(SLD::GiaiMaVigenere(a[1], a[2]), a[66]);
    EXPECT_EQ(SLD::MaHoaVigenere(a[5] + a[5] + a[5], a[1] + a[2]), a[6] + a[7] + a[6]);
}

TEST(SaveLoadDataCipher, DecipheringUndoesEnciphering) {
    // The texts use only characters of the alphabet, because others are dropped and could not come
    // back. The keys may hold foreign characters or be shorter or longer than the text.
    const struct {
        std::string text, key;
    } cases[] = {
        {"12345", "abcde"},
        {"001;004", "Zv7Kq2"},
        {"Hello.World/x-y,z;0", "k"},
        {"5000", "a-much-longer-key-than-the-text"},
        {"7;3;2025", "ab c!"},
        {"YES", ""},
        {"", "abcde"},
    };
    for (const auto& c : cases) {
        const std::string enciphered = SLD::MaHoaVigenere(c.text, c.key);
        EXPECT_EQ(enciphered.size(), c.text.size()) << c.text;
        EXPECT_EQ(SLD::GiaiMaVigenere(enciphered, c.key), c.text) << c.text << " / " << c.key;
    }
    // Functions that returned their input unchanged would pass the loop above, so this makes sure
    // that something is really shifted.
    EXPECT_NE(SLD::MaHoaVigenere("001;004", "Zv7Kq2"), "001;004");
}

TEST(SaveLoadDataCipher, KeyPositions) {
    const auto& a = SLD::banKyTu;
    const struct {
        std::string name, key;
        // Only the length of the text matters for the shifts, so the loop below fills it with a
        // dummy letter.
        std::size_t length;
        std::vector<int> expected;
    } cases[] = {
        {"key longer than the text uses its first letters", a[3] + a[4] + a[5] + a[6], 2, {3, 4}},
        {"key as long as the text", a[3] + a[4], 2, {3, 4}},
        {"short key repeats", a[3] + a[4], 5, {3, 4, 3, 4, 3}},
        {"foreign key letters leave the last shifts 0", a[3] + " " + a[4] + "!", 6, {3, 4, 3, 0, 0, 0}},
        {"empty key gives no shift", "", 3, {0, 0, 0}},
        {"empty text", a[3], 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SLD::ViTriPhanTuKhoa(std::string(c.length, 'x'), c.key), c.expected) << c.name;
}

TEST(SaveLoadDataCipher, ForeignCharactersAreLeftOut) {
    // The space, the colon and the two bytes of the last letter are dropped, leaving 1, 2 and 3.
    // The result can thus be shorter than the input, and a checked value with such characters
    // cannot match its companion.
    EXPECT_EQ(SLD::MaHoaVigenere("12 3:\xC3\xA4", "k").size(), 3u);
    EXPECT_EQ(SLD::GiaiMaVigenere("1 2", "").size(), 2u);
    // With an empty key the cipher is the identity on the alphabet.
    EXPECT_EQ(SLD::MaHoaVigenere("Abc;9", ""), "Abc;9");
}

TEST(SaveLoadDataCipher, DeviceKeyIsFiveCharactersOfTheIdentifier) {
    // A short identifier is filled up from the start of the fallback key: "ab" takes "Zv7" to
    // reach five characters.
    const struct {
        std::string id, expected;
    } cases[] = {
        {"abcde0123", "abcde"},
        {"abcde", "abcde"},
        {"ab", "abZv7"},
        {"", "Zv7Kq"},
    };
    for (const auto& c : cases) EXPECT_EQ(SLD::DeviceKey(c.id, "Zv7Kq2"), c.expected) << c.id;
}

using SaveLoadDataStore = SaveFixture;

TEST_F(SaveLoadDataStore, SaveWritesBothCopiesFlushesAndReadsBack) {
    std::vector<std::string> notified;
    SLD::onSave = [&](const std::string& key) { notified.push_back(key); };
    // Flushes are counted from here, so the test does not depend on how many came before. A save
    // and a delete each cost one and each notify onSave with the plain key, which is why the same
    // name is expected twice.
    const int flushes = store.flushCount();

    SLD::SaveData("SaveCoin", "250", true);

    EXPECT_EQ(store.GetString("SaveCoin"), "250");
    EXPECT_EQ(store.GetString("SaveCoinmh"), SLD::MaHoaVigenere("250", SLD::khoaBiMat));
    EXPECT_EQ(store.flushCount(), flushes + 1);
    EXPECT_FALSE(store.HasUnflushedChanges());
    EXPECT_EQ(SLD::LoadData("SaveCoin", true), "250");

    SLD::DeleteVar("SaveCoin");
    EXPECT_TRUE(Absent("SaveCoin"));
    EXPECT_EQ(store.flushCount(), flushes + 2);
    EXPECT_EQ(notified, (std::vector<std::string>{"SaveCoin", "SaveCoin"}));
}

// Saves inside a batch, nested or not, reach the disk in the one flush of the outermost batch.
TEST_F(SaveLoadDataStore, ABatchHoldsItsSavesForOneFlush) {
    const int flushes = store.flushCount();
    {
        // The batch lasts as long as this named object. An unnamed temporary would end on the same
        // line and hold nothing back.
        const SaveBatch outer;
        SLD::SaveData("SaveCoin", "250", true);
        {
            const SaveBatch inner;
            SLD::SaveData("SaveScore", "900", true);
            SLD::DeleteVar("SaveKey");
        }
        // The inner batch has ended by now, yet nothing is flushed, because only the end of the
        // outermost one writes.
        EXPECT_EQ(store.flushCount(), flushes);
        EXPECT_EQ(SLD::LoadData("SaveScore", true), "900"); // readable at once
    }
    EXPECT_EQ(store.flushCount(), flushes + 1);
    EXPECT_FALSE(store.HasUnflushedChanges());
}

TEST_F(SaveLoadDataStore, RejectedValuesReadAsAbsent) {
    // Each case breaks the agreement between the two copies in its own way. For "2 50" the space
    // is lost in enciphering, so the companion gives back "250" and no longer matches.
    const struct {
        std::string name;
        std::function<void(MemoryKeyValueStore&)> spoil;
    } cases[] = {
        {"plain copy edited", [](MemoryKeyValueStore& s) { s.SetString("SaveCoin", "9999"); }},
        {"enciphered copy missing", [](MemoryKeyValueStore& s) { s.DeleteKey("SaveCoinmh"); }},
        {"plain copy missing", [](MemoryKeyValueStore& s) { s.DeleteKey("SaveCoin"); }},
        {"key changed", [](MemoryKeyValueStore&) { SLD::khoaBiMat = "other"; }},
        {"value saved empty", [](MemoryKeyValueStore&) { SLD::SaveData("SaveCoin", "", true); }},
        {"value with a space", [](MemoryKeyValueStore&) { SLD::SaveData("SaveCoin", "2 50", true); }},
    };
    for (const auto& c : cases) {
        // One case replaces the key, so it is configured anew, and the save after it writes a
        // matching pair for the next case to spoil.
        SLD::Configure(GameSettings{});
        SLD::SaveData("SaveCoin", "250", true);
        c.spoil(store);
        EXPECT_EQ(SLD::LoadData("SaveCoin", true), "") << c.name;
    }
}

TEST_F(SaveLoadDataStore, UncheckedValuesHaveNoCompanion) {
    // The text holds a space, which a checked save could not keep. Reading the same key as checked
    // gives nothing, because there is no companion to compare with.
    SLD::SaveData("Plain", "a b", false);
    EXPECT_FALSE(store.HasKey("Plainmh"));
    EXPECT_EQ(SLD::LoadData("Plain", false), "a b");
    EXPECT_EQ(SLD::LoadData("Plain", true), "");
}

// A scene without a save file (a bare test scene, a preview) keeps nothing and reads
// every value as absent, instead of reaching for a store that is not there.
TEST(SaveLoadDataWithoutStore, KeepsNothingAndReadsNothing) {
    // No fixture restores the platform here, so it is copied and put back by hand. The check in
    // between is an EXPECT, which carries on after a failure and so still reaches the restore.
    Platform saved = Platform::Current();
    Platform::Current().store = nullptr;
    SaveLoadData::SaveData("SaveCoin", "5", true);
    SaveLoadData::DeleteVar("SaveCoin");
    EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "");
    Platform::Current() = saved;
}

} // namespace
} // namespace zarnivo
