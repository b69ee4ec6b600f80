/*
 * Runs the game binary without a window and checks what it does to its save between one start and
 * the next. A test boots the game, looks at the JSON state record on the last line of its output,
 * and reads or edits the SQLite save through the sqlite3 command. Every boot in a test shares one
 * save file, so the order of boots and edits is part of what is tested. The clock and device id
 * are passed on the command line, which makes day changes and cipher keys repeatable. Two tests
 * also read the trace, for the time of the first save and to show that tracing leaves the outcome
 * unchanged.
 */
#include "core/SaveLoadData.h"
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
#include <vector>

namespace zarnivo {
namespace {

// Boots the real game binary headless against a save file in a fresh folder.
class HeadlessBoot : public ::testing::Test {
protected:
    // `extra` goes last on the command line, so an option repeated there, such as --now or
    // --device-id, is expected to override the default. Output that is not JSON gives a discarded
    // value instead of an exception, and a non-zero exit fails the test but still returns.
    nlohmann::json Boot(const std::string& extra = "") {
        const ProcessResult r =
            RunGame("--headless --prefs " + prefs + " --device-id 0123456789abcdef0123456789abcdef " +
                    "--now 2026-12-22T10:00:00 --state " + extra);
        EXPECT_EQ(r.exitCode, 0) << r.out;
        return nlohmann::json::parse(LastLine(r.out), nullptr, false);
    }
    // The statement sits inside double quotes for the shell, so its SQL literals must use single
    // quotes. A failed assertion here leaves this helper only; the calling test carries on.
    void Sql(const std::string& statement) {
        const ProcessResult r = RunCommand("sqlite3 " + prefs + " \"" + statement + "\"");
        ASSERT_EQ(r.exitCode, 0) << statement;
    }
    // A missing row prints nothing, so an absent key and an empty value both come back as an empty
    // string.
    std::string SqlValue(const std::string& key) {
        return LastLine(
            RunCommand("sqlite3 " + prefs + " \"SELECT value FROM prefs WHERE key='" + key + "'\"").out);
    }

    // Must stay declared before `prefs`, whose initialiser calls it: members are initialised in
    // declaration order.
    TempDir dir;
    std::string prefs = dir.File("save.db");
};

TEST_F(HeadlessBoot, FreshInstallThenSecondBoot) {
    nlohmann::json s = Boot();
    // Stops here on unreadable output, since indexing a discarded value by key would throw.
    ASSERT_TRUE(s.is_object());
    EXPECT_EQ(s["totalCoin"], 0);
    EXPECT_EQ(s["totalKey"], 0);
    EXPECT_EQ(s["totalSkis"], 5);
    EXPECT_EQ(s["totalHeadStart"], 3);
    EXPECT_EQ(s["totalScoreBooster"], 0);
    EXPECT_EQ(s["codeHeroUse"], "001");
    EXPECT_EQ(s["codeSkisUse"], "001");
    EXPECT_EQ(s["listHeroUnlock"], nlohmann::json::array({"001"}));
    EXPECT_EQ(s["totalScore"], 100);
    EXPECT_EQ(s["totalUseGame"], 1);
    EXPECT_EQ(s["statusGame"], "menu");
    EXPECT_EQ(s["newMissions"], true);
    // The first boot ever stamps both reward cooldowns with the boot time.
    EXPECT_EQ(SqlValue("GetKeyYear"), "2026");
    EXPECT_EQ(SqlValue("GetSkisHour"), "10");
    EXPECT_EQ(SqlValue("SaveOldDay"), "22;12;2026");

    EXPECT_EQ(SqlValue("SaveTotalUseGame"), "1");

    // Ninety minutes later on the same day: a second stamping would turn hour 10 into 11 and
    // minute 0 into 30.
    s = Boot("--now 2026-12-22T11:30:00");
    EXPECT_EQ(s["totalUseGame"], 2);
    EXPECT_EQ(SqlValue("SaveTotalUseGame"), "2");
    EXPECT_EQ(SqlValue("GetSkisHour"), "10") << "only the first boot ever stamps the cooldowns";
    EXPECT_EQ(SqlValue("GetKeyMinute"), "0");
    EXPECT_EQ(s["newMissions"], false); // same day
}

// Writes coins into the save file the way the game does on this device.
void SaveCoinsAsTheGame(const std::string& prefs, const std::string& deviceId, const std::string& coins) {
    std::string error;
    auto store = SqliteKeyValueStore::Open(prefs, error);
    ASSERT_TRUE(store) << error;
    // SaveData works through global state, so the store is swapped in for one write and put back
    // before the local store is destroyed. The key has to come from the same device id and cipher
    // key as the game's, or the coins would not read back.
    const Platform previous = Platform::Current();
    Platform::Current().store = store.get();
    SaveLoadData::khoaBiMat = SaveLoadData::DeviceKey(deviceId, GameSettings{}.cipherKey);
    SaveLoadData::SaveData("SaveCoin", coins, true);
    Platform::Current() = previous;
    SaveLoadData::Configure(GameSettings{});
}

TEST_F(HeadlessBoot, HandEditedOrCopiedSavesReadAsAbsent) {
    Boot();
    SaveCoinsAsTheGame(prefs, "0123456789abcdef0123456789abcdef", "1234");
    EXPECT_EQ(Boot()["totalCoin"], 1234);
    // Changes this one row and nothing else, so the edit no longer agrees with what the game
    // saved. The result is 0 coins, neither 99999 nor the earlier 1234.
    Sql("UPDATE prefs SET value='99999' WHERE key='SaveCoin'"); // the plain copy, edited by hand
    nlohmann::json s = Boot();
    EXPECT_EQ(s["totalCoin"], 0);
    SaveCoinsAsTheGame(prefs, "0123456789abcdef0123456789abcdef", "1234");
    EXPECT_EQ(Boot("--device-id ffffffffffffffffffffffffffffffff")["totalCoin"], 0)
        << "copied to another device";

    // The same file on another device is a fresh install as far as progress goes.
    s = Boot("--device-id ffffffffffffffffffffffffffffffff --language Russian");
    EXPECT_EQ(s["indexLanguage"], 1);
    s = Boot();
    EXPECT_EQ(s["indexLanguage"], 0) << "a choice saved under another device's key does not read back";
}

TEST_F(HeadlessBoot, DataVersionChangeDropsTheTrackPositionOnce) {
    Boot();
    SaveCoinsAsTheGame(prefs, "0123456789abcdef0123456789abcdef", "300");
    // Pretends the save came from data version 1; the next boot should raise it to 2 and delete
    // both track position rows.
    Sql("UPDATE prefs SET value=1 WHERE key='SaveVersionCode'");
    Sql("INSERT OR REPLACE INTO prefs VALUES('SaveIndexRunTerrain','7')");
    Sql("INSERT OR REPLACE INTO prefs VALUES('SaveIndexRunTerrainmh','x')");
    EXPECT_EQ(Boot()["totalCoin"], 300) << "other progress is kept";
    EXPECT_EQ(SqlValue("SaveVersionCode"), "2");
    EXPECT_EQ(SqlValue("SaveIndexRunTerrain"), "");
    EXPECT_EQ(SqlValue("SaveIndexRunTerrainmh"), "");
    // The version is already 2 by now, so this row must survive the next boot.
    Sql("INSERT OR REPLACE INTO prefs VALUES('SaveIndexRunTerrain','7')");
    Boot();
    EXPECT_EQ(SqlValue("SaveIndexRunTerrain"), "7") << "deleted once, not at every boot";
}

TEST_F(HeadlessBoot, DayChangeAndBadCommandLines) {
    Boot();
    nlohmann::json s = Boot("--now 2026-12-23T08:00:00");
    EXPECT_EQ(s["newMissions"], true);
    EXPECT_EQ(s["coinMaxInvite"], 5000);
    EXPECT_EQ(SqlValue("SaveOldDay"), "23;12;2026");

    // These bypass Boot, which expects exit code 0. An unreadable date must give 2 and a save path
    // in a missing folder 1, while an unknown option may give any non-zero code.
    EXPECT_EQ(RunGame("--headless --now yesterday 2>/dev/null").exitCode, 2);
    EXPECT_NE(RunGame("--headless --bogus 2>/dev/null").exitCode, 0);
    EXPECT_EQ(RunGame("--headless --prefs " + dir.File("no/such/dir/x.db") + " 2>/dev/null").exitCode, 1);
}

// Simulated seconds the loading screen takes with the shipped track: one second before the
// pool starts, a check 0.02 s later, one tile per physics step, then 1.2 s of closing.
double LoadingSeconds() {
    std::ifstream in(ZARNIVO_SOURCE_DIR "/data/track.json");
    const nlohmann::json track = nlohmann::json::parse(in, nullptr, false);
    std::size_t tiles = 0;
    for (const auto& scene : track["listSceneTerrain"]) tiles += scene["listTerrain"].size();
    // With 100 tiles, for example, this is 1 + 0.02 + 2 + 1.2 = 4.22 seconds.
    return 1.0 + 0.02 + 0.02 * static_cast<double>(tiles) + 1.2;
}

// A missing file gives an empty list, which callers check for; a malformed line is kept as a
// discarded value.
std::vector<nlohmann::json> ReadTrace(const std::string& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
}

TEST_F(HeadlessBoot, BootsThroughTheLoadingScreenToTheMenu) {
    const nlohmann::json s = Boot("--trace " + dir.File("trace.jsonl"));
    EXPECT_EQ(s["statusGame"], "menu");
    EXPECT_EQ(s["totalUseGame"], 1);
    const std::vector<nlohmann::json> trace = ReadTrace(dir.File("trace.jsonl"));
    ASSERT_FALSE(trace.empty());
    // Nothing is read or saved until the main scene: its first step writes the first save.
    double mainSceneAt = -1;
    bool savedDay = false;
    for (const auto& line : trace) {
        if (line["ev"] != "save") continue;
        // The first save event fixes the time, and the day counts only if saved at that same
        // instant. With no save at all the time stays -1 and the check against the loading time
        // fails.
        if (mainSceneAt < 0) mainSceneAt = line["t"];
        savedDay |= line["key"] == "SaveOldDay" && line["t"] == mainSceneAt;
    }
    EXPECT_NEAR(mainSceneAt, LoadingSeconds(), 0.05);
    EXPECT_TRUE(savedDay);
}

TEST_F(HeadlessBoot, SameSeedSameRunWhetherTracedOrNot) {
    // Long enough to be well into the main scene.
    const std::string args = "--seed 7 --seconds 7 --trace " + dir.File("trace.jsonl");
    const nlohmann::json traced = Boot(args);
    // The second run must start as fresh as the first: a leftover save would make its use count 2
    // and the two records differ.
    std::filesystem::remove(prefs);
    std::filesystem::remove(dir.File("zarnivo-device-id"));
    const nlohmann::json plain = Boot("--seed 7 --seconds 7");
    EXPECT_EQ(traced, plain);
    EXPECT_EQ(traced["totalUseGame"], 1);
    EXPECT_FALSE(ReadTrace(dir.File("trace.jsonl")).empty());
}

} // namespace
} // namespace zarnivo
