/*
 * Checks how saved progress is read back into the global Modules record at boot: defaults, the
 * integrity check, the version change, the daily reset, short or odd stored texts and the choice
 * of language. Most tests follow one path: put values in the fixture's store with SaveChecked or a
 * save routine, set the fake device's clock, id or language, call Boot, then read Modules and the
 * store. The last test goes the other way and records which keys each save routine writes. The
 * store outlives a Boot, so a second Boot within a test stands for the next launch.
 */
#include "SaveFixture.h"
#include "core/Modules.h"
#include "text/AllLanguages.h"

#include <gtest/gtest.h>
#include <regex>

namespace zarnivo {
namespace {

using ModulesLoadDataSave = SaveFixture;

TEST_F(ModulesLoadDataSave, FreshInstall) {
    Boot();
    const ModulesState& m = Modules;
    EXPECT_EQ(m.totalCoin, 0);
    EXPECT_EQ(m.totalKey, 0);
    EXPECT_EQ(m.totalSkis, 5);
    EXPECT_EQ(m.totalHeadStart, 3);
    EXPECT_EQ(m.totalScoreBooster, 0);
    EXPECT_EQ(m.totalScore, 100.0f);
    EXPECT_EQ(m.codeHeroUse, "001");
    EXPECT_EQ(m.codeSkisUse, "001");
    EXPECT_EQ(m.listHeroUnlock, std::vector<std::string>{"001"});
    EXPECT_EQ(m.listSkisUnlock, std::vector<std::string>{"001"});
    EXPECT_EQ(m.bonusFacebook, "No");
    EXPECT_EQ(m.gameGuide, "YES");
    EXPECT_EQ(m.valueSensitivity, 60);
    EXPECT_EQ(m.totalUseGame, 1);
    EXPECT_EQ(m.coinMaxInvite, 5000);
    EXPECT_EQ(m.pointRunTerrain, 0.0f);
    EXPECT_EQ(m.listCodeTerrain, "");
    EXPECT_EQ(m.bonusFirst + m.bonusWin + m.totalWin, 0);
    // The number in a generated name varies, so only its shape is checked: the prefix and one to
    // three digits.
    EXPECT_TRUE(std::regex_match(m.namePlayOnline, std::regex("Play[0-9]{1,3}"))) << m.namePlayOnline;
    EXPECT_TRUE(std::regex_match(m.nameRoomOnline, std::regex("Room[0-9]{1,3}"))) << m.nameRoomOnline;
    // Generated names wait for the lobby to save them.
    EXPECT_TRUE(Absent("NetworkNamePlay"));
    EXPECT_EQ(store.GetInt("SaveVersionCode"), 2);
    // The first five characters of the device id become the key of the save check, which is why
    // saves from another device stop being accepted in EditedOrForeignSavesReadAsDefaults.
    EXPECT_EQ(SaveLoadData::khoaBiMat, device.id.substr(0, 5));
}

TEST_F(ModulesLoadDataSave, SavedProgressComesBack) {
    Boot();
    // A reference to the global record, so the checks after the second Boot read what that Boot
    // loaded, not a copy of the values set here.
    ModulesState& m = Modules;
    m.totalScore = 4321.0f;
    m.totalCoin = 1250;
    // Zero differs from the fresh-install value of 5, so a saved zero must not be mistaken for a
    // missing value. The skis code and the game guide below also differ from their defaults.
    m.totalSkis = 0;
    m.codeSkisUse = "004";
    m.levelUpgradeMagnet = 7;
    m.listHeroUnlock = {"001", "004"};
    m.volumeBackground = 0;
    m.reducedEffect = 2;
    m.indexTypeTerrain = 2;
    m.indexRunTerrain = 11;
    m.pointRunTerrain = -1.5f;
    m.pointHeroTerrain = 3.25f;
    m.listCodeTerrain = "T01;T07";
    m.gameGuide = "NO";
    m.dataChallengeUse = "2;WORD;1";
    m.namePlayOnline = "Ann";
    m.bonusFirst = 1;
    m.bonusWin = 2;
    m.totalWin = 12;
    // Some routines cover several fields: SaveSettingValue writes both the volume and the reduced
    // effect, and SaveBonusWinFirst writes the three bonus counters as one text.
    for (auto save :
         {&ModulesState::SaveScore, &ModulesState::SaveCoin, &ModulesState::SaveSkis,
          &ModulesState::SaveSkisHero, &ModulesState::SaveLevelMagnet, &ModulesState::SaveListHeroUnlock,
          &ModulesState::SaveSettingValue, &ModulesState::SaveIndexTypeTerrain,
          &ModulesState::SaveIndexRunTerrain, &ModulesState::SavePointRunTerrain,
          &ModulesState::SavePointHeroTerrain, &ModulesState::SaveCodeRunTerrain,
          &ModulesState::SaveGameGuide, &ModulesState::SaveDataChallenge, &ModulesState::SaveNetworkNamePlay,
          &ModulesState::SaveBonusWinFirst})
        (m.*save)();

    Boot();
    EXPECT_EQ(m.totalScore, 4321.0f);
    EXPECT_EQ(m.totalCoin, 1250);
    EXPECT_EQ(m.totalSkis, 0);
    EXPECT_EQ(m.codeSkisUse, "004");
    EXPECT_EQ(m.levelUpgradeMagnet, 7);
    EXPECT_EQ(m.listHeroUnlock, (std::vector<std::string>{"001", "004"}));
    EXPECT_EQ(m.volumeBackground, 0);
    EXPECT_EQ(m.reducedEffect, 2);
    EXPECT_EQ(m.indexTypeTerrain, 2);
    EXPECT_EQ(m.indexRunTerrain, 11);
    EXPECT_FLOAT_EQ(m.pointRunTerrain, -1.5f);
    EXPECT_FLOAT_EQ(m.pointHeroTerrain, 3.25f);
    EXPECT_EQ(m.listCodeTerrain, "T01;T07");
    EXPECT_EQ(m.gameGuide, "NO");
    EXPECT_EQ(m.dataChallengeUse, "2;WORD;1");
    EXPECT_EQ(m.namePlayOnline, "Ann");
    EXPECT_EQ(m.bonusFirst, 1);
    EXPECT_EQ(m.bonusWin, 2);
    EXPECT_EQ(m.totalWin, 12);
    EXPECT_EQ(m.totalUseGame, 2);
}

TEST_F(ModulesLoadDataSave, EditedOrForeignSavesReadAsDefaults) {
    SaveChecked("SaveCoin", "250");
    SaveChecked("SaveBodyHero", "003");
    // Writes the value straight to the store and leaves the check made for "250" in place. The
    // mismatch makes the coins read as 0, neither 250 nor 9999, while the untouched hero code
    // still loads.
    store.SetString("SaveCoin", "9999");
    Boot();
    EXPECT_EQ(Modules.totalCoin, 0);
    EXPECT_EQ(Modules.codeHeroUse, "003");

    // The new id starts with other characters, so the check key changes and even the unedited hero
    // code falls back to "001".
    device.id = "zyxwv-another-device";
    Boot();
    EXPECT_EQ(Modules.codeHeroUse, "001");
}

// A stored version of 1 is older than the current 2, so Boot deletes the four track keys and then
// stores 2. The hero's position and the coins are not part of that cleanup.
TEST_F(ModulesLoadDataSave, NewVersionForgetsTheTrackPositionOnce) {
    store.SetInt("SaveVersionCode", 1);
    const char* track[] = {"SaveIndexTypeTerrain", "SaveIndexRunTerrain", "SavePointRunTerrain",
                           "SaveCodeRunTerrain"};
    for (const char* key : track) SaveChecked(key, "7");
    SaveChecked("SavePointHeroTerrain", "2000");
    SaveChecked("SaveCoin", "300");

    Boot();
    for (const char* key : track) EXPECT_TRUE(Absent(key)) << key;
    EXPECT_EQ(store.GetInt("SaveVersionCode"), 2);
    EXPECT_FLOAT_EQ(Modules.pointHeroTerrain, 2.0f);
    EXPECT_EQ(Modules.totalCoin, 300);
    EXPECT_EQ(Modules.indexRunTerrain, 0);

    // The version is now current, so the same four keys survive this Boot. The code list is plain
    // text and comes back as "7", while the index is parsed to the number 7.
    for (const char* key : track) SaveChecked(key, "7");
    Boot();
    EXPECT_EQ(Modules.indexRunTerrain, 7);
    EXPECT_EQ(Modules.listCodeTerrain, "7");
}

TEST_F(ModulesLoadDataSave, FirstStartOfTheDay) {
    // The day is stored as day;month;year without leading zeros. The clock set below is one day
    // later, which counts as a new day.
    SaveChecked("SaveOldDay", "6;3;2025");
    SaveChecked("SaveCheckInviteFB", "1200");
    device.now = {2025, 3, 7, 9, 30, 0};

    Boot();
    EXPECT_TRUE(Modules.newMissions);
    EXPECT_TRUE(Modules.newChallenge);
    // The invite allowance of 1200 goes back to 5000 on a new day, and the new amount is saved as
    // well, so the next launch reads it too.
    EXPECT_EQ(Modules.coinMaxInvite, 5000);
    EXPECT_EQ(SaveLoadData::LoadData("SaveCheckInviteFB", true), "5000");
    EXPECT_EQ(SaveLoadData::LoadData("SaveOldDay", true), "7;3;2025");

    Modules.coinMaxInvite = 700;
    Modules.SaveCheckInviteFB();
    // Only the date counts: a later hour on the same day leaves the missions, the challenge and
    // the reduced allowance alone.
    device.now.hour = 22;
    Boot();
    EXPECT_FALSE(Modules.newMissions);
    EXPECT_FALSE(Modules.newChallenge);
    EXPECT_EQ(Modules.coinMaxInvite, 700);
}

TEST_F(ModulesLoadDataSave, ShortStoredDayOrTripleIsSafe) {
    const struct {
        std::string oldDay;
        bool newDay;
    } days[] = {{"7;3", true}, {"7", true}, {";;", true}, {"7;3;2025;1", false}};
    // A date with missing or empty parts counts as another day, while a fourth part after a full
    // date is ignored. The test sets no clock of its own, so the last row depends on the fixture's
    // date being 7 March 2025.
    for (const auto& c : days) {
        SaveChecked("SaveOldDay", c.oldDay);
        Boot();
        EXPECT_EQ(Modules.newMissions, c.newDay) << c.oldDay;
    }

    const struct {
        std::string triple;
        int first, win, total;
    } triples[] = {{"1", 1, 0, 0}, {"1;3", 1, 3, 0}, {"1;3;30", 1, 3, 30}, {";;", 0, 0, 0}};
    // Missing or empty parts read as zero: "1;3" gives 1, 3 and 0.
    for (const auto& c : triples) {
        SaveChecked("SaveBonusWinFirst", c.triple);
        Boot();
        EXPECT_EQ(Modules.bonusFirst, c.first) << c.triple;
        EXPECT_EQ(Modules.bonusWin, c.win) << c.triple;
        EXPECT_EQ(Modules.totalWin, c.total) << c.triple;
    }
}

// The stored text is a whole number of thousandths, so "-250" becomes -0.25. A doubled minus sign
// reads like a single one, so "--1500" is also -1.5.
TEST_F(ModulesLoadDataSave, TrackPointsInThousandths) {
    const struct {
        std::string stored;
        float point;
    } cases[] = {{"-1500", -1.5f}, {"2500", 2.5f}, {"--1500", -1.5f}, {"0", 0.0f}, {"-250", -0.25f}};
    for (const auto& c : cases) {
        SaveChecked("SavePointHeroTerrain", c.stored);
        Boot();
        EXPECT_FLOAT_EQ(Modules.pointHeroTerrain, c.point) << c.stored;
    }
}

TEST_F(ModulesLoadDataSave, InterfaceLanguage) {
    // An autoCheck of 0 means the language is settled, and a saved "0" makes Boot skip the device
    // language. When the device language has no match, the saved code is used, the flag stays 1
    // and nothing new is stored. A saved code that is not known, such as "XX", gives index 0 but
    // stays in the store.
    const struct {
        std::string name, deviceLanguage, savedCheck, savedLanguage;
        int index, autoCheck;
        std::string storedCheck, storedLanguage;
    } cases[] = {
        {"supported device language is taken", "Russian", "", "", 1, 0, "0", "RU"},
        {"auto choice overrides the saved one", "Japanese", "", "FR", 7, 0, "0", "JP"},
        {"no such interface language", "Czech", "", "FR", 2, 1, "", "FR"},
        {"language missing from the table", "Unknown", "", "DE", 3, 1, "", "DE"},
        {"device ignored once chosen", "Russian", "0", "JP", 7, 0, "0", "JP"},
        {"English device maps to no code", "English", "", "", 0, 1, "", ""},
        {"unknown saved code", "Unknown", "0", "XX", 0, 0, "0", "XX"},
    };
    for (const auto& c : cases) {
        // Each row needs an empty store; otherwise the language and flag saved by the row before
        // would decide this one.
        store = MemoryKeyValueStore{};
        device.language = c.deviceLanguage;
        // An empty text in a row means the key is absent, not that an empty value is saved.
        if (!c.savedCheck.empty()) SaveChecked("SaveCheckLanguage", c.savedCheck);
        if (!c.savedLanguage.empty()) SaveChecked("SaveSetLanguage", c.savedLanguage);
        Boot();
        EXPECT_EQ(Modules.indexLanguage, c.index) << c.name;
        EXPECT_EQ(Modules.autoCheckLang, c.autoCheck) << c.name;
        EXPECT_EQ(SaveLoadData::LoadData("SaveCheckLanguage", true), c.storedCheck) << c.name;
        EXPECT_EQ(SaveLoadData::LoadData("SaveSetLanguage", true), c.storedLanguage) << c.name;
        EXPECT_EQ(Modules.fbName, AllLanguages::Text(AllLanguages::topNoName, c.index)) << c.name;
    }
}

// The first match of the device language writes every setting; the player's earlier
// choices must be what is written.
TEST_F(ModulesLoadDataSave, LanguageMatchKeepsSavedSettings) {
    // Czech has no interface language, so this Boot leaves the automatic choice open and the later
    // switch to Russian can still match.
    device.language = "Czech";
    Boot();
    Modules.volumeBackground = 0;
    Modules.valueSensitivity = 85;
    Modules.SaveSettingValue();
    device.language = "Russian";
    Boot();
    EXPECT_EQ(Modules.indexLanguage, 1);
    EXPECT_EQ(Modules.volumeBackground, 0);
    EXPECT_EQ(Modules.valueSensitivity, 85);
    // The Boot before this one may show the right values in memory yet have saved wrong ones; only
    // another launch reveals what the language match wrote to the store.
    Boot();
    EXPECT_EQ(Modules.volumeBackground, 0);
    EXPECT_EQ(Modules.valueSensitivity, 85);
}

// Calls LoadDataSave directly so that the name can be set between the reset and the load. A name
// that is already there wins over the placeholder in the interface language.
TEST_F(ModulesLoadDataSave, KnownPlayerNameIsKept) {
    Modules.reset();
    Modules.fbName = "Ann";
    SaveLoadData::Configure(GameSettings{});
    Modules.LoadDataSave();
    EXPECT_EQ(Modules.fbName, "Ann");
}

} // namespace
} // namespace zarnivo

namespace zarnivo {

// Each save routine writes its own key, and only it: the routines name their key in the
// shared table, so a key misspelt in either place shows here.
TEST_F(ModulesLoadDataSave, EachSaveRoutineWritesItsKey) {
    using Save = void (ModulesState::*)();
    const struct {
        Save save;
        std::vector<std::string> keys;
    } cases[] = {
        {&ModulesState::SaveScore, {"SaveScore"}},
        {&ModulesState::SaveCoin, {"SaveCoin"}},
        {&ModulesState::SaveKey, {"SaveKey"}},
        {&ModulesState::SaveSkis, {"SaveSkis"}},
        {&ModulesState::SaveHeadStart, {"SaveHeadStart"}},
        {&ModulesState::SaveScoreBooster, {"SaveScoreBooster"}},
        {&ModulesState::SaveBodyHero, {"SaveBodyHero"}},
        {&ModulesState::SaveSkisHero, {"SaveSkisHero"}},
        {&ModulesState::SaveLevelRocket, {"SaveLevelRocket"}},
        {&ModulesState::SaveLevelPower, {"SaveLevelPower"}},
        {&ModulesState::SaveLevelMagnet, {"SaveLevelMagnet"}},
        {&ModulesState::SaveLevelXPoint, {"SaveLevelXPoint"}},
        {&ModulesState::SaveLevelCable, {"SaveLevelCable"}},
        {&ModulesState::SaveLevelSkis, {"SaveLevelSkis"}},
        {&ModulesState::SaveListHeroUnlock, {"SaveHeroUnlock"}},
        {&ModulesState::SaveListSkisUnlock, {"SaveSkisUnlock"}},
        {&ModulesState::SaveBonusFacebook, {"SaveBonusFacebook"}},
        {&ModulesState::SaveCheckLanguage, {"SaveCheckLanguage"}},
        {&ModulesState::SaveSettingValue,
         {"SaveSetLanguage", "SaveSetVolumeBG", "SaveSetVolumeAT", "SaveReducedEffect", "SaveSkyEffect",
          "SaveSensitivity", "SaveCountryEnemy", "SaveCurvedWorld"}},
        {&ModulesState::SaveRateGame, {"SaveRateGame"}},
        {&ModulesState::SaveCheckInviteFB, {"SaveCheckInviteFB"}},
        {&ModulesState::SaveIndexTypeTerrain, {"SaveIndexTypeTerrain"}},
        {&ModulesState::SaveIndexRunTerrain, {"SaveIndexRunTerrain"}},
        {&ModulesState::SavePointRunTerrain, {"SavePointRunTerrain"}},
        {&ModulesState::SavePointHeroTerrain, {"SavePointHeroTerrain"}},
        {&ModulesState::SaveCodeRunTerrain, {"SaveCodeRunTerrain"}},
        {&ModulesState::SaveGameGuide, {"SaveGameGuide"}},
        {&ModulesState::SaveDataMissions, {"SaveDataMissions"}},
        {&ModulesState::SaveDataChallenge, {"SaveDataChallenge"}},
        {&ModulesState::SaveDataMissionsOld, {"SaveDataMissionsOld"}},
        {&ModulesState::SaveDataChallengeOld, {"SaveDataChallengeOld"}},
        {&ModulesState::SaveNetworkNamePlay, {"NetworkNamePlay"}},
        {&ModulesState::SaveNetworkNameRoom, {"NetworkNameRoom"}},
        {&ModulesState::SaveBonusWinFirst, {"SaveBonusWinFirst"}},
    };
    std::vector<std::string> written;
    // The hook receives the key of every save, so a routine that writes a wrong or additional key
    // is caught as well as one that writes nothing.
    SaveLoadData::onSave = [&written](const std::string& key) { written.push_back(key); };
    for (const auto& c : cases) {
        written.clear();
        (Modules.*c.save)();
        // Compares whole lists, so order and repeats count too; for SaveSettingValue this fixes
        // the sequence of its eight keys.
        EXPECT_EQ(written, c.keys);
    }
}

} // namespace zarnivo
