/*
 * Starts the game with good and bad option values and checks what a caller sees: exit code,
 * standard error, standard output and whether a save file appeared. Each launch is a separate
 * process that shares only the fixture's folder with the test. The last test writes a save from
 * inside the test process first, under the key for the same device id, and expects the game to
 * print that save's contents.
 */
#include "core/SaveLoadData.h"
#include "platform/GameSettings.h"
#include "platform/Platform.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/TempDir.h"
#include "support/RunGame.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace zarnivo {
namespace {

class CommandLine : public ::testing::Test {
protected:
    static constexpr const char* kDevice = "0123456789abcdef0123456789abcdef";

    // The game with `args` after a save of its own; a launch that should stop at once is
    // cut short after 20 s instead of hanging the test.
    ProcessResult Launch(const std::string& args) {
        // args come after the fixture's own options, so a case can give --prefs a second time. If
        // the time runs out, timeout exits with 124, which none of the tests accept.
        return RunCommand("timeout 20 " + std::string(ZARNIVO_BINARY) + " --headless --prefs " + prefs +
                          " --device-id " + kDevice + " " + args + " 2>" + dir.File("err.txt"));
    }
    // Holds the latest launch only, since each redirect starts err.txt afresh.
    std::string Errors() const {
        std::ifstream in(dir.File("err.txt"), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempDir dir;
    std::string prefs = dir.File("save.db");
};

// Each bad value stops the launch before anything runs, with one line that names the
// option, what it takes and what it got.
TEST_F(CommandLine, BadValuesAreRefusedWithAReadableLine) {
    const struct {
        const char* args;
        // The wording shows how far a value got: nan and inf are refused as not finite, text such
        // as 5s as not a number, and 1e300 as a number beyond the range. The message repeats the
        // value as typed.
        const char* message; // the whole of standard error
    } cases[] = {
        {"--fps nan", "--fps: expected a finite number from 1 to 1000, got \"nan\""},
        {"--fps 0", "--fps: 0 is out of range, expected a number from 1 to 1000"},
        {"--seconds nan", "--seconds: expected a finite number from 0 to 1000000, got \"nan\""},
        {"--seconds inf", "--seconds: expected a finite number from 0 to 1000000, got \"inf\""},
        {"--seconds 1e300", "--seconds: 1e300 is out of range, expected a number from 0 to 1000000"},
        {"--seconds -1", "--seconds: -1 is out of range, expected a number from 0 to 1000000"},
        {"--seconds abc", "--seconds: expected a number from 0 to 1000000, got \"abc\""},
        {"--seconds 5s", "--seconds: expected a number from 0 to 1000000, got \"5s\""},
        {"--at nan", "--at: expected a finite number from 0 to 1000000, got \"nan\""},
        {"--frames 99999999999999999999",
         "--frames: 99999999999999999999 is out of range, expected a whole number from 0 to 1000000000"},
        {"--frames 1.5", "--frames: expected a whole number from 0 to 1000000000, got \"1.5\""},
        {"--seed -1", "--seed: expected a whole number from 0 to 18446744073709551615, got \"-1\""},
        {"--now 2026-02-31T00:00:00",
         "--now: expected a real date and time like 2026-12-22T18:30:00 (years 1970 to 9999), got "
         "\"2026-02-31T00:00:00\""},
        {"--now 2027-02-29T00:00:00", // not a leap year
         "--now: expected a real date and time like 2026-12-22T18:30:00 (years 1970 to 9999), got "
         "\"2027-02-29T00:00:00\""},
        {"--now 0000-01-01T00:00:00",
         "--now: expected a real date and time like 2026-12-22T18:30:00 (years 1970 to 9999), got "
         "\"0000-01-01T00:00:00\""},
        {"--now 2026-12-22T24:00:00",
         "--now: expected a real date and time like 2026-12-22T18:30:00 (years 1970 to 9999), got "
         "\"2026-12-22T24:00:00\""},
        {"--prefs ''", "--prefs: the value is empty"}, // not the player's own save instead
        {"--trace ''", "--trace: the value is empty"},
        {"--screen 480x+800", "--screen: expected a size like 480x800 (1 to 8192 each), got \"480x+800\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const ProcessResult r = Launch(c.args);
        EXPECT_EQ(r.exitCode, 2);
        // Compares all of standard error, so a second line or a missing newline fails as well.
        EXPECT_EQ(Errors(), "zarnivo: " + std::string(c.message) + "\n");
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(std::filesystem::exists(prefs)) << "nothing ran, not even the save was opened";
    }
}

TEST_F(CommandLine, ValuesAtTheirLimitsRun) {
    // The seed is 2^64 - 1, the largest that fits in 64 bits, and the date is a 29 February that
    // exists because 2028 is a leap year. In the second set one frame lasts a full second, a
    // thousand times longer than the run asked for.
    for (const char* args : {"--now 2028-02-29T23:59:59 --seed 18446744073709551615 --fps 1000 --frames 0",
                             "--seconds 1e-3 --fps 1"}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(Launch(args).exitCode, 0) << Errors();
    }
}

// A run too short to reach the menu still boots to it, so the state record is the save's.
TEST_F(CommandLine, ZeroSecondsPrintsTheLoadedSave) {
    {
        // This inner block closes the store before the game opens the same file. The platform is
        // restored inside it too, so it is not left pointing at a store that is gone.
        std::string error;
        auto store = SqliteKeyValueStore::Open(prefs, error);
        ASSERT_TRUE(store) << error;
        const Platform previous = Platform::Current();
        Platform::Current().store = store.get();
        // Must come before SaveData and use the id that Launch passes, or the game would not be
        // able to read the coins back.
        SaveLoadData::khoaBiMat = SaveLoadData::DeviceKey(kDevice, GameSettings{}.cipherKey);
        SaveLoadData::SaveData("SaveCoin", "1234", true);
        Platform::Current() = previous;
        SaveLoadData::Configure(GameSettings{});
    }
    for (const char* args : {"--seconds 0 --state", "--frames 1 --state"}) {
        SCOPED_TRACE(args);
        const ProcessResult r = Launch(args);
        ASSERT_EQ(r.exitCode, 0) << Errors();
        const nlohmann::json state = nlohmann::json::parse(LastLine(r.out), nullptr, false);
        ASSERT_TRUE(state.is_object()) << r.out;
        // The exact 1234 can only come from the save written above, so it shows that the record
        // was filled after loading.
        EXPECT_EQ(state["totalCoin"], 1234);
        EXPECT_EQ(state["statusGame"], "menu");
    }
}

} // namespace
} // namespace zarnivo
