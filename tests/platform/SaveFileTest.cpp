/*
 * Checks how a save file behaves over its life: opened, judged against the current device
 * identifier, set aside when it no longer deciphers, flushed for the last time, and held by one
 * process. CheckFor and SaveChecked must build the same key from an identifier, because one checks
 * the companions that the other writes. Tests reopen the path after closing the previous handle,
 * so what they read back comes from the file. Each works in its own temporary folder, and failures
 * of the disk come from FailingDisk.
 */
#include "platform/SaveFile.h"

#include "core/SaveLoadData.h"
#include "platform/DesktopDevice.h"
#include "platform/FailingDisk.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/TempDir.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace zarnivo {
namespace {

// No position holds the same digit in this identifier and the next, so a value saved under one
// cannot decipher under the other by a shared key character.
const std::string kMachineId = "0123456789abcdef0123456789abcdef";
const std::string kKeptId = "fedcba9876543210fedcba9876543210";

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The game's own check: companions under key + "mh", enciphered with the first five
// characters of the device identifier.
SaveFile::Check CheckFor(const std::string& deviceId) {
    const std::string key = SaveLoadData::DeviceKey(deviceId, "Zv7Kq2");
    // The key is captured by value because the check is used after this function has returned.
    return {"mh", [key](const std::string& e) { return SaveLoadData::GiaiMaVigenere(e, key); }, key.size()};
}

void SaveChecked(KeyValueStore& store, const std::string& deviceId, const std::string& name,
                 const std::string& value) {
    store.SetString(name, value);
    // The companion is made from the same value as the plain entry, so the pair agrees. A test
    // that wants a mismatch must change one of the two afterwards.
    store.SetString(name + "mh", SaveLoadData::MaHoaVigenere(value, SaveLoadData::DeviceKey(deviceId, "Zv7Kq2")));
}

// A function that returns a value can only use the EXPECT macros, so a failed open still returns
// null. Callers must assert on the result before they use it.
std::unique_ptr<SaveFile> OpenOrFail(const std::string& path) {
    std::string error;
    SaveFile::Refusal refusal;
    auto save = SaveFile::Open(path, error, refusal);
    EXPECT_TRUE(save) << error;
    EXPECT_EQ(refusal, SaveFile::Refusal::None);
    return save;
}

TEST(SaveFileTest, ProgressReadsWhenItsLongerValuesDecipher) {
    struct Case {
        const char* name;
        std::function<void(MemoryKeyValueStore&)> fill;
        bool unreadable;
    };
    // The opening characters are f1234 against fedcb in the kept identifier, so a one-character
    // value meets the same key character while longer ones do not.
    const std::string other = "f1234999999999999999999999999999"; // shares the first character only
    const Case cases[] = {
        {"nothing saved", [](MemoryKeyValueStore&) {}, false},
        {"plain values only", [](MemoryKeyValueStore& s) { s.SetString("SaveCoin", "100"); }, false},
        {"saved on this device",
         [](MemoryKeyValueStore& s) {
             SaveChecked(s, kKeptId, "SaveCoin", "1500");
             SaveChecked(s, kKeptId, "SaveOldDay", "7;3;2025");
         },
         false},
        {"one value edited by hand",
         [](MemoryKeyValueStore& s) {
             SaveChecked(s, kKeptId, "SaveOldDay", "7;3;2025");
             SaveChecked(s, kKeptId, "SaveCoin", "1500");
             // Only the plain entry changes; its companion still enciphers 1500. The date still
             // agrees, so one mismatch must not condemn the whole save.
             s.SetString("SaveCoin", "99999");
         },
         false},
        {"saved with another identifier",
         [](MemoryKeyValueStore& s) {
             // Only the first character of the identifier differs, yet both values must fail,
             // since a value counts as agreeing only when it deciphers whole.
             SaveChecked(s, "0" + kKeptId.substr(1), "SaveCoin", "1500");
             SaveChecked(s, "0" + kKeptId.substr(1), "SaveOldDay", "7;3;2025");
         },
         true},
        // Under a key that starts alike, one-character values agree by chance.
        {"another identifier whose short values agree",
         [&](MemoryKeyValueStore& s) {
             SaveChecked(s, other, "SaveCheckLanguage", "0");
             SaveChecked(s, other, "SaveSetVolumeBG", "1");
             // The eight-character date decides the verdict: two of the three entries agree by
             // chance, and the save must still count as unreadable.
             SaveChecked(s, other, "SaveOldDay", "7;3;2025");
         },
         true},
        {"only short values, all agreeing",
         [&](MemoryKeyValueStore& s) { SaveChecked(s, other, "SaveCheckLanguage", "0"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryKeyValueStore store;
        c.fill(store);
        EXPECT_EQ(SaveFile::Unreadable(store, CheckFor(kKeptId)), c.unreadable);
    }
}

// A lost identifier must never cost the progress: the save that no longer reads is set
// aside whole, the player is told, and putting the identifier back brings it all back.
TEST(SaveFileTest, SaveThatTheDeviceCannotReadIsSetAsideNotOverwritten) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> breakIdFile;
        // A fragment of the identifier note that the player's notice must contain for this kind of
        // damage.
        const char* why;
    };
    const Case cases[] = {
        {"identifier file removed", [](const auto& p) { std::filesystem::remove(p); }, "there is no identifier file"},
        {"identifier file damaged", [](const auto& p) { std::ofstream(p) << "fedcba98\n"; }, "is damaged"},
        {"a folder in its place",
         [](const auto& p) {
             std::filesystem::remove(p);
             std::filesystem::create_directory(p);
         },
         "is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("prefs.db");
        const auto idFile = dir.path() / DesktopDevice::kIdFileName;
        std::ofstream(dir.File("machine-id")) << kMachineId << "\n";
        const DesktopDevice::IdentitySources sources{{dir.File("machine-id")}, "k"};
        // The identifier file has to exist before the device is made, so that the device reports
        // the kept identifier rather than another one.
        std::ofstream(idFile) << kKeptId << "\n";
        {
            // The inner block closes this save and device before the identifier file is broken and
            // the same path is opened again.
            auto save = OpenOrFail(path);
            ASSERT_TRUE(save);
            DesktopDevice device(path, {}, sources);
            ASSERT_EQ(device.deviceUniqueIdentifier(), kKeptId);
            SaveChecked(save->store(), kKeptId, "SaveCoin", "1500");
            SaveChecked(save->store(), kKeptId, "SaveOldDay", "7;3;2025");
            save->store().Flush();
            std::string error;
            // A true result means only that nothing failed. Here the values decipher, so the save
            // stays in place and the empty notice shows that nothing was set aside.
            ASSERT_TRUE(save->SetAsideIfUnreadable(CheckFor(kKeptId), device.localNow(), "", error));
            EXPECT_EQ(save->notice(), "");
        }
        c.breakIdFile(idFile);

        auto save = OpenOrFail(path);
        ASSERT_TRUE(save);
        DesktopDevice device(path, {}, sources);
        const std::string id = device.deviceUniqueIdentifier();
        // If the device still gave the kept identifier, the save would read normally and the rest
        // of the case would prove nothing.
        ASSERT_NE(id, kKeptId);
        std::string error;
        // The time is passed in rather than taken from the clock so that the file name is known:
        // 7:04:05 becomes 070405, each part padded to two digits.
        ASSERT_TRUE(save->SetAsideIfUnreadable(CheckFor(id), {2026, 12, 26, 7, 4, 5}, device.identifierNote(), error))
            << error;
        const std::string aside = dir.File("prefs-unreadable-2026-12-26-070405.db");
        EXPECT_EQ(save->setAsidePath(), aside);
        EXPECT_EQ(save->notice(), "Saved progress in '" + path + "' cannot be read on this device (" +
                                      device.identifierNote() + "); it is kept as '" + aside +
                                      "' and a new game starts.");
        EXPECT_NE(save->notice().find(c.why), std::string::npos) << save->notice();
        // The same object now serves an empty store at the original path, and the new game below
        // writes to it under the new identifier.
        EXPECT_TRUE(save->store().Keys().empty());
        SaveChecked(save->store(), id, "SaveCoin", "0");
        save->store().Flush();
        // The new game's file must be closed before the kept save is renamed over it.
        save.reset();

        // Identifier and save put back: the progress is all there.
        std::filesystem::remove_all(idFile);
        // The old entry is removed with remove_all because in one case it is a folder, which could
        // not be opened for writing here.
        std::ofstream(idFile) << kKeptId << "\n";
        std::filesystem::rename(aside, path);
        auto restored = OpenOrFail(path);
        ASSERT_TRUE(restored);
        // A new device object is made so that the identifier is read again from the restored file.
        EXPECT_FALSE(SaveFile::Unreadable(restored->store(), CheckFor(DesktopDevice(path, {}, sources).deviceUniqueIdentifier())));
        EXPECT_EQ(restored->store().GetString("SaveCoin"), "1500");
    }
}

TEST(SaveFileTest, SetAsideNamesNeverReplaceEachOther) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    // Both rounds use the same time. The first takes the plain name, and the second finds it taken
    // and gets the suffix -2.
    for (const char* expected : {"prefs-unreadable-2026-01-02-030405.db", "prefs-unreadable-2026-01-02-030405-2.db"}) {
        auto save = OpenOrFail(path);
        ASSERT_TRUE(save);
        SaveChecked(save->store(), kKeptId, "SaveOldDay", "7;3;2025");
        save->store().Flush();
        std::string error;
        ASSERT_TRUE(save->SetAsideIfUnreadable(CheckFor(kMachineId), {2026, 1, 2, 3, 4, 5}, "", error)) << error;
        EXPECT_EQ(save->setAsidePath(), dir.File(expected));
        // An empty note, as passed above, makes the notice fall back to this general reason.
        EXPECT_NE(save->notice().find("(its device identifier changed)"), std::string::npos) << save->notice();
    }
    EXPECT_TRUE(std::filesystem::exists(dir.File("prefs-unreadable-2026-01-02-030405.db")));
}

// A session whose saves all failed must not end as if they had landed, and what landed
// late is not reported.
TEST(SaveFileTest, TheLastFlushAtExitTellsWhetherProgressIsSaved) {
    TempDir dir;
    FailingDisk disk;
    auto save = OpenOrFail(dir.File("prefs.db"));
    ASSERT_TRUE(save);
    // An empty text means that nothing is left unsaved, which also holds when nothing was changed.
    EXPECT_EQ(save->FinalFlush(), "");
    disk.Set(FailingDisk::Mode::Full);
    // The failing flush may print a warning; capturing it keeps it out of the test output, and its
    // text is not examined here.
    testing::internal::CaptureStderr();
    save->store().SetString("SaveCoin", "70");
    save->store().Flush();
    EXPECT_EQ(save->FinalFlush(), "progress not saved: the disk is full");
    disk.Set(FailingDisk::Mode::Working);
    // Nothing is set again between the two calls, so success here means the failed flush kept the
    // change to 70 for a later one.
    EXPECT_EQ(save->FinalFlush(), "");
    testing::internal::GetCapturedStderr();
    save.reset();
    auto reopened = OpenOrFail(dir.File("prefs.db"));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->store().GetString("SaveCoin"), "70");
}

// A second copy of the game on the same save leaves it alone while the first one runs,
// and a first copy that dies, even killed, frees the save.
TEST(SaveFileTest, OneGamePerSave) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    {
        // This handle is closed before the fork, since an SQLite connection must not be carried
        // into a child process.
        auto save = OpenOrFail(path);
        ASSERT_TRUE(save);
        save->store().SetString("SaveCoin", "10");
        save->store().Flush();
    }
    // The child sends one byte once its open has returned. Without that signal the parent could
    // open the save first and the roles would be swapped.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        std::string error;
        SaveFile::Refusal refusal;
        auto save = SaveFile::Open(path, error, refusal);
        char byte = save ? 1 : 0;
        // The child leaves through _exit so that it does not run the test program's own exit
        // handling.
        if (write(ready[1], &byte, 1) != 1) _exit(3);
        // Waiting here keeps the save open, and so in use, until the parent kills the process.
        pause();
        _exit(0);
    }
    // With the parent's write end closed, a child that dies early makes the read below return 0
    // instead of blocking forever.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    ASSERT_EQ(byte, 1);

    const std::string before = ReadBytes(path);
    std::string error;
    SaveFile::Refusal refusal;
    EXPECT_EQ(SaveFile::Open(path, error, refusal), nullptr);
    EXPECT_EQ(refusal, SaveFile::Refusal::InUse);
    EXPECT_EQ(error, "another copy of the game is playing on the save '" + path +
                         "'; close it first (the save is left as it is)");
    EXPECT_EQ(ReadBytes(path), before);

    // SIGKILL lets no cleanup code run in the child, so the save must become free without its
    // help.
    kill(first, SIGKILL);
    // The wait ensures that the child is gone before the save is opened again.
    waitpid(first, nullptr, 0);
    auto save = OpenOrFail(path);
    ASSERT_TRUE(save);
    EXPECT_EQ(save->store().GetString("SaveCoin"), "10");
}

} // namespace
} // namespace zarnivo
