// What the game binary tells the player about their save, and how it ends: a save this
// device cannot read is set aside and reported, a second copy of the game on one save
// leaves it alone, and a session whose progress never reached the disk ends in failure.

#include "core/SaveLoadData.h"
#include "platform/Platform.h"
#include "platform/SaveLock.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/TempDir.h"
#include "support/RunGame.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

namespace zarnivo {
namespace {

const std::string kDevice = "0123456789abcdef0123456789abcdef";
const std::string kOtherDevice = "ffffffffffffffffffffffffffffffff";

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class SaveReports : public ::testing::Test {
protected:
    // Runs the game headless on the save, its messages and output together; the state
    // record is its last line.
    ProcessResult Run(const std::string& device, const std::string& extra = "") {
        return RunGame("--headless --prefs " + prefs + " --device-id " + device +
                       " --now 2026-12-22T10:00:00 --state " + extra + " 2>&1");
    }
    int Coins(const ProcessResult& r) {
        const auto state = nlohmann::json::parse(LastLine(r.out), nullptr, false);
        return state.is_object() ? state.value("totalCoin", -1) : -1;
    }
    void SaveCoins(const std::string& device, const std::string& coins) {
        std::string error;
        auto store = SqliteKeyValueStore::Open(prefs, error);
        ASSERT_TRUE(store) << error;
        const Platform previous = Platform::Current();
        Platform::Current().store = store.get();
        SaveLoadData::khoaBiMat = SaveLoadData::DeviceKey(device, GameSettings{}.cipherKey);
        SaveLoadData::SaveData("SaveCoin", coins, true);
        Platform::Current() = previous;
        SaveLoadData::Configure(GameSettings{});
    }

    TempDir dir;
    std::string prefs = dir.File("save.db");
};

TEST_F(SaveReports, ASaveThisDeviceCannotReadIsSetAsideAndToldNeverOverwritten) {
    ASSERT_EQ(Run(kDevice).exitCode, 0);
    SaveCoins(kDevice, "1234");

    const ProcessResult other = Run(kOtherDevice);
    EXPECT_EQ(other.exitCode, 0) << other.out;
    EXPECT_EQ(Coins(other), 0);
    const std::string aside = dir.File("save-unreadable-2026-12-22-100000.db");
    EXPECT_EQ(Count(other.out, "zarnivo: Saved progress in '" + prefs + "' cannot be read on this device"),
              1u)
        << other.out;
    EXPECT_NE(other.out.find("it is kept as '" + aside + "' and a new game starts"), std::string::npos);
    ASSERT_TRUE(std::filesystem::exists(aside));

    // The kept copy is whole: back in place, its own device reads every coin.
    std::filesystem::rename(aside, prefs);
    const ProcessResult back = Run(kDevice);
    EXPECT_EQ(back.exitCode, 0) << back.out;
    EXPECT_EQ(Coins(back), 1234);
    EXPECT_EQ(back.out.find("cannot be read"), std::string::npos);
}

TEST_F(SaveReports, ASecondCopyOfTheGameOnTheSaveSaysSoAndLeavesItAlone) {
    ASSERT_EQ(Run(kDevice).exitCode, 0);
    SaveCoins(kDevice, "77");
    const std::string before = Bytes(prefs);
    std::string error;
    const auto firstCopy = SaveLock::Acquire(prefs, error);
    ASSERT_TRUE(firstCopy) << error;

    const ProcessResult second = Run(kDevice, "--autoplay --seconds 30");
    EXPECT_EQ(second.exitCode, 3);
    EXPECT_NE(second.out.find("another copy of the game is playing on the save '" + prefs + "'"),
              std::string::npos)
        << second.out;
    EXPECT_EQ(Bytes(prefs), before);
    EXPECT_FALSE(std::filesystem::exists(prefs + "-wal"));
}

// A file size limit stands in for a disk that fills up during the session: the boot's
// writes still fit, the later game overs do not.
TEST_F(SaveReports, ProgressThatCannotBeWrittenIsToldOnceAndEndsTheRunInFailure) {
    ASSERT_EQ(Run(kDevice).exitCode, 0);
    const ProcessResult r =
        RunCommand("bash -c \"trap '' XFSZ; ulimit -f 32; exec " + std::string(ZARNIVO_BINARY) +
                   " --headless --autoplay --seconds 120 --prefs " + prefs + " --device-id " + kDevice +
                   " --now 2026-12-23T10:00:00\" 2>&1");
    EXPECT_EQ(r.exitCode, 4) << r.out;
    EXPECT_EQ(Count(r.out, "zarnivo: progress cannot be saved: "), 1u) << r.out;
    EXPECT_EQ(LastLine(r.out).rfind("zarnivo: progress not saved: ", 0), 0u) << r.out;
}

} // namespace
} // namespace zarnivo
