/*
 * Checks the ModulesState record itself: its fast integer parser, status names, reset, links built
 * from settings, field visitor and save routines. The parser and record tests work on local
 * values, while the save tests use the fixture's store and clock with the global Modules. There, a
 * field is set, its routine is called, and the result is read both raw from the store and through
 * SaveLoadData with its check. This pins down the stored text formats, which existing saves depend
 * on.
 */
#include "core/Modules.h"

#include "SaveFixture.h"

#include <gtest/gtest.h>
#include <set>
#include <type_traits>

namespace zarnivo {
namespace {

// Each character multiplies the running value by ten and adds its distance from '0'. For "12a"
// that gives 1, then 12, then 120 + 49 = 169. Callers that need bad input rejected must check the
// text themselves.
TEST(ModulesParse, IntParseFastTakesDigitsWithoutChecks) {
    const struct {
        std::string text;
        int expected;
    } cases[] = {
        {"", 0},
        {"123", 123},
        {"007", 7},
        {"-5", ('-' - '0') * 10 + 5}, // a sign is just another character: -25
        {"12a", 12 * 10 + ('a' - '0')},
        {"99999999999", 1215752191}, // wraps modulo 2^32 like a 32-bit int
    };
    for (const auto& c : cases) EXPECT_EQ(ModulesState::IntParseFast(c.text), c.expected) << c.text;
}

TEST(ModulesStatus, NamesInOrder) {
    const char* names[] = {"menu", "start", "play", "pause", "flyScene", "over", "bonusEffect", "stop"};
    // The cast from 0 to 7 ties each name to its numeric position, so inserting or moving a status
    // fails here even when its name is right.
    for (int i = 0; i < 8; ++i) EXPECT_STREQ(ToString(static_cast<StatusGame>(i)), names[i]);
}

TEST(ModulesRecord, ResetRestoresBuiltInDefaults) {
    ModulesState state;
    // Every field touched here is moved away from its default first, so a field that reset()
    // misses keeps the wrong value and shows.
    state.totalSkis = 0;
    state.listHeroUnlock.push_back("004");
    state.statusGame = StatusGame::over;
    state.KTCScenes = {1.0f, 1.0f};
    state.linkPost = "elsewhere";
    state.reset();
    EXPECT_EQ(state.totalSkis, 5);
    EXPECT_EQ(state.listHeroUnlock, std::vector<std::string>{"001"});
    EXPECT_EQ(state.statusGame, StatusGame::menu);
    EXPECT_EQ(state.KTCScenes, glm::vec2(480.0f, 800.0f));
    // Reset rebuilds the links from default settings rather than leaving them empty, so the
    // expected text is put together the same way.
    EXPECT_EQ(state.linkPost, GameSettings{}.scoreServiceUrl + "PostScoreVK.php");
}

TEST(ModulesRecord, LinksComeFromSettings) {
    GameSettings settings;
    // The score address ends in a slash because the script names are joined straight onto it. The
    // asset address has none, as the paths added to it bring their own.
    settings.scoreServiceUrl = "https://scores.example/zv/";
    settings.assetServerUrl = "https://assets.example";
    ModulesState state;
    state.ApplySettings(settings);
    EXPECT_EQ(state.linkPost, "https://scores.example/zv/PostScoreVK.php");
    EXPECT_EQ(state.linkGet, "https://scores.example/zv/GetScoreVK.php");
    EXPECT_EQ(state.linkGetCountry, "https://scores.example/zv/GetScoreCountryVK.php");
    EXPECT_EQ(state.linkGetDataMultiplayer, "https://scores.example/zv/GetDataMultiplayerVK.php");
    EXPECT_EQ(state.linkGetMissions, "https://scores.example/zv/GetMissions.php");
    EXPECT_EQ(state.linkGetChallenge, "https://scores.example/zv/GetChallenge.php");
    EXPECT_EQ(state.linkIconGame, "https://assets.example/Others/Icons/IconQuobble.png");
    EXPECT_EQ(state.linkChange, "https://assets.example/Others/ChangeLink.php");
}

TEST(ModulesRecord, VisitFieldsHandsOutTheLiveFieldsByName) {
    ModulesState state;
    std::vector<std::string> names;
    state.VisitFields([&](const char* name, auto& field) {
        names.emplace_back(name);
        using T = std::decay_t<decltype(field)>;
        // The field arrives as a reference, so the assignment changes the record. `if constexpr`
        // drops the branch for other types, which is needed because a field such as KTCScenes, a
        // glm::vec2, could not take the string and the lambda would not compile.
        if constexpr (std::is_same_v<T, int>) field = 42;
        if constexpr (std::is_same_v<T, std::string>) field = "seen";
    });
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "a name twice";
    // Must stop the test on an empty list, since front() and back() below are undefined for an
    // empty vector.
    ASSERT_FALSE(names.empty());
    // The first and last names fix both ends of the visiting order, so a field added at either end
    // must be reflected here.
    EXPECT_EQ(names.front(), "versionCode");
    EXPECT_EQ(names.back(), "failNow");
    for (const char* expected :
         {"statusGame", "KTCScenes", "colorListLine", "fbHighScore", "nextPageOpenBox"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    EXPECT_EQ(state.totalCoin, 42);
    EXPECT_EQ(state.maxScorebooster, 42);
    EXPECT_EQ(state.winNow, 42);
    EXPECT_EQ(state.codeHeroUse, "seen");
    EXPECT_EQ(state.linkChange, "seen");
}

using ModulesSave = SaveFixture;

// Every save routine writes its key in the stored form, and the value passes the check.
TEST_F(ModulesSave, EachRoutineWritesItsKey) {
    ModulesState& m = Modules;
    // Scores are saved as whole numbers, rounded rather than cut off: 1234.6 becomes "1235".
    m.totalScore = 1234.6f;
    m.totalCoin = 250;
    m.totalKey = 4;
    m.totalSkis = 9;
    m.totalHeadStart = 2;
    m.totalScoreBooster = 6;
    m.codeHeroUse = "003";
    m.codeSkisUse = "005";
    // The six levels get different numbers so that a routine that saves its neighbour's level is
    // noticed.
    m.levelUpgradeRocket = 1;
    m.levelUpgradePower = 2;
    m.levelUpgradeMagnet = 3;
    m.levelUpgradeXPoint = 4;
    m.levelUpgradeCable = 5;
    m.levelUpgradeSkis = 6;
    m.listHeroUnlock = {"001", "004"};
    m.listSkisUnlock = {"001", "002", "007"};
    m.bonusFacebook = "Yes";
    m.autoCheckLang = 0;
    m.clickRate = 1;
    m.coinMaxInvite = 4700;
    m.indexTypeTerrain = 3;
    m.indexRunTerrain = 17;
    m.pointRunTerrain = -1.5f;
    // Track points are saved in thousandths, so finer detail is lost: 2.0004 gives 2000.4 and is
    // stored as "2000".
    m.pointHeroTerrain = 2.0004f;
    m.listCodeTerrain = "A01;B02";
    m.gameGuide = "NO";
    m.dataMissionsUse = "1;2;30;0;500";
    m.dataChallengeUse = "c;WORD";
    m.dataMissionsOld = "old;m";
    m.dataChallengeOld = "old;c";
    m.namePlayOnline = "Ann";
    m.nameRoomOnline = "Room7";
    // The three counters share one key and are joined with semicolons in this order, giving
    // "1;2;37".
    m.bonusFirst = 1;
    m.bonusWin = 2;
    m.totalWin = 37;

    const struct {
        void (ModulesState::*save)();
        std::string key, stored;
    } cases[] = {
        {&ModulesState::SaveScore, "SaveScore", "1235"},
        {&ModulesState::SaveCoin, "SaveCoin", "250"},
        {&ModulesState::SaveKey, "SaveKey", "4"},
        {&ModulesState::SaveSkis, "SaveSkis", "9"},
        {&ModulesState::SaveHeadStart, "SaveHeadStart", "2"},
        {&ModulesState::SaveScoreBooster, "SaveScoreBooster", "6"},
        {&ModulesState::SaveBodyHero, "SaveBodyHero", "003"},
        {&ModulesState::SaveSkisHero, "SaveSkisHero", "005"},
        {&ModulesState::SaveLevelRocket, "SaveLevelRocket", "1"},
        {&ModulesState::SaveLevelPower, "SaveLevelPower", "2"},
        {&ModulesState::SaveLevelMagnet, "SaveLevelMagnet", "3"},
        {&ModulesState::SaveLevelXPoint, "SaveLevelXPoint", "4"},
        {&ModulesState::SaveLevelCable, "SaveLevelCable", "5"},
        {&ModulesState::SaveLevelSkis, "SaveLevelSkis", "6"},
        {&ModulesState::SaveListHeroUnlock, "SaveHeroUnlock", "001;004"},
        {&ModulesState::SaveListSkisUnlock, "SaveSkisUnlock", "001;002;007"},
        {&ModulesState::SaveBonusFacebook, "SaveBonusFacebook", "Yes"},
        {&ModulesState::SaveCheckLanguage, "SaveCheckLanguage", "0"},
        {&ModulesState::SaveRateGame, "SaveRateGame", "1"},
        {&ModulesState::SaveCheckInviteFB, "SaveCheckInviteFB", "4700"},
        {&ModulesState::SaveIndexTypeTerrain, "SaveIndexTypeTerrain", "3"},
        {&ModulesState::SaveIndexRunTerrain, "SaveIndexRunTerrain", "17"},
        {&ModulesState::SavePointRunTerrain, "SavePointRunTerrain", "-1500"},
        {&ModulesState::SavePointHeroTerrain, "SavePointHeroTerrain", "2000"},
        {&ModulesState::SaveCodeRunTerrain, "SaveCodeRunTerrain", "A01;B02"},
        {&ModulesState::SaveGameGuide, "SaveGameGuide", "NO"},
        {&ModulesState::SaveDataMissions, "SaveDataMissions", "1;2;30;0;500"},
        {&ModulesState::SaveDataChallenge, "SaveDataChallenge", "c;WORD"},
        {&ModulesState::SaveDataMissionsOld, "SaveDataMissionsOld", "old;m"},
        {&ModulesState::SaveDataChallengeOld, "SaveDataChallengeOld", "old;c"},
        {&ModulesState::SaveNetworkNamePlay, "NetworkNamePlay", "Ann"},
        {&ModulesState::SaveNetworkNameRoom, "NetworkNameRoom", "Room7"},
        {&ModulesState::SaveBonusWinFirst, "SaveBonusWinFirst", "1;2;37"},
    };
    for (const auto& c : cases) {
        (m.*c.save)();
        // The raw read shows that the value sits under its key as plain text; the checked read
        // below shows that a matching check was saved with it.
        EXPECT_EQ(store.GetString(c.key), c.stored) << c.key;
        EXPECT_EQ(SaveLoadData::LoadData(c.key, true), c.stored) << c.key;
    }
    // The test never flushes the store itself, so nothing may be left pending once the routines
    // have run.
    EXPECT_FALSE(store.HasUnflushedChanges());
}

TEST_F(ModulesSave, SettingsAreWrittenTogether) {
    // The language is saved as its code and not as its index, so 7 is stored as "JP". The sky
    // effect is not set in this test, and its expected "0" is the value the record already holds.
    Modules.indexLanguage = 7;
    Modules.volumeBackground = 0;
    Modules.volumeAction = 0;
    Modules.reducedEffect = 2;
    Modules.valueSensitivity = 85;
    Modules.countryEnemy = 0;
    Modules.curvedWorld = 0;
    Modules.SaveSettingValue();
    const std::pair<const char*, const char*> expected[] = {
        {"SaveSetLanguage", "JP"},  {"SaveSetVolumeBG", "0"}, {"SaveSetVolumeAT", "0"},
        {"SaveReducedEffect", "2"}, {"SaveSkyEffect", "0"},   {"SaveSensitivity", "85"},
        {"SaveCountryEnemy", "0"},  {"SaveCurvedWorld", "0"},
    };
    for (const auto& [key, text] : expected) EXPECT_EQ(SaveLoadData::LoadData(key, true), text) << key;
}

TEST_F(ModulesSave, DateStampsKeepTheTimeAndDefaultToNow) {
    // The last second but one of a year, with a different number in each part, so that swapped
    // parts would show.
    device.now = {2024, 12, 31, 23, 59, 58};
    ModulesState::SaveNewDateTime("GetKey");
    // A stamp is stored as separate integers, each under the prefix plus the name of its part, and
    // months count from 1.
    EXPECT_EQ(store.GetInt("GetKeyMonth"), 12);
    EXPECT_FALSE(store.HasUnflushedChanges());

    device.now = {2025, 3, 7, 12, 0, 0};
    EXPECT_EQ(ModulesState::LoadOldDateTime("GetKey"), (LocalDateTime{2024, 12, 31, 23, 59, 58}));
    EXPECT_EQ(ModulesState::LoadOldDateTime("GetSkis"), device.now);

    // Parts are looked up one by one, and each missing one is taken from the current time: with
    // only the year stored, the result is 2023 with today's month, day and time.
    store.SetInt("GetSkisYear", 2023);
    EXPECT_EQ(ModulesState::LoadOldDateTime("GetSkis"), (LocalDateTime{2023, 3, 7, 12, 0, 0}));
}

} // namespace
} // namespace zarnivo
