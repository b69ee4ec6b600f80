#include "platform/TempDir.h"
#include "support/RunGame.h"
#include "text/AllLanguages.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zarnivo {
namespace {

// Every start of the real game replaces its reminder: on a Monday at noon, with the
// shipped plan, it is four days and the plan's 18:30 away, repeating, and without a
// session manager to keep it the record beside the save is what there is.
TEST(RewardsAndReminders, EveryStartRecordsTheNextReminderBesideTheSave) {
    TempDir dir;
    const std::string run = "--headless --prefs " + dir.File("save.db") + " --now 2026-12-21T12:00:00";
    ASSERT_EQ(RunGame(run).exitCode, 0);
    ASSERT_EQ(RunGame(run + " --language Arabic").exitCode, 0);
    std::ifstream in(dir.File("zarnivo-reminder-1.json"));
    ASSERT_TRUE(in);
    const nlohmann::json record = nlohmann::json::parse(in, nullptr, false);
    EXPECT_EQ(record.value("repeatSeconds", 0), 4 * 86400 + 6 * 3600 + 30 * 60);
    EXPECT_EQ(record.value("message", ""), AllLanguages::notifiContent[6])
        << "the last start's, in its language";
}

// The free-keys dialog of a headless game, opened from the main screen a minute after the
// first boot, takes the press and starts its cooldown again; with no advertising in a
// headless run, nothing is paid.
TEST(RewardsAndReminders, TheFreeKeysDialogTakesAPressAfterItsCooldown) {
    TempDir dir;
    const std::string prefs = dir.File("save.db");
    ASSERT_EQ(RunGame("--headless --prefs " + prefs + " --now 2026-12-21T12:00:00").exitCode, 0);
    {
        std::ofstream script(dir.File("keys.txt"));
        script << "7.0 button ButtonKeyMenuClick\n7.5 button ButtonViewAdsClick\n";
    }
    const ProcessResult r = RunGame("--headless --seconds 9 --state --input " + dir.File("keys.txt") +
                                    " --prefs " + prefs + " --now 2026-12-21T12:01:00");
    ASSERT_EQ(r.exitCode, 0);
    const nlohmann::json state = nlohmann::json::parse(LastLine(r.out), nullptr, false);
    EXPECT_EQ(state.value("itemBonusViewAds", ""), "Key");
    EXPECT_EQ(state.value("totalKey", -1), 0);
    const ProcessResult minute =
        RunCommand("sqlite3 " + prefs + " \"SELECT value FROM prefs WHERE key='GetKeyMinute'\"");
    EXPECT_EQ(LastLine(minute.out), "1") << "the cooldown starts again at the press";
}

} // namespace
} // namespace zarnivo
