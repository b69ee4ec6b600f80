// Cost of the checked save store on the real save file: one value saved (two writes and a
// flushed transaction) and the whole boot load of a full save.
#include "core/Modules.h"
#include "core/SaveLoadData.h"
#include "platform/FakeDevice.h"
#include "platform/Platform.h"
#include "platform/SqliteKeyValueStore.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace zarnivo {
namespace {

// A save file in a fresh temporary directory, wired in as the platform store; removed after.
class BenchSave {
public:
    BenchSave() {
        // mkdtemp overwrites the six X in place, so the pattern must be a writable string, and
        // dir_ is taken from it only afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "zarnivo-save-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        dir_ = pattern;
        std::string error;
        store_ = SqliteKeyValueStore::Open((dir_ / "save.db").string(), error);
        if (!store_) std::abort();
        // Platform gets plain pointers while this object keeps ownership, so it must outlive any
        // use of the store or device. Both are wired in before Configure and the Modules reset,
        // and so before a benchmark saves anything.
        Platform::Current().store = store_.get();
        Platform::Current().device = &device_;
        SaveLoadData::Configure(Platform::Current().settings);
        Modules.reset();
    }
    // The pointers are cleared first so that Platform is not left with dangling ones. Then the
    // store is closed, and only after that is the folder with its database file deleted.
    ~BenchSave() {
        Platform::Current().store = nullptr;
        Platform::Current().device = nullptr;
        store_.reset();
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<SqliteKeyValueStore> store_;
    // Platform holds this member's address, so a BenchSave has to stay where it was built.
    FakeDevice device_;
};

void BM_SaveData(benchmark::State& state) {
    BenchSave save;
    int coins = 0;
    // The count goes up before each save, so the text differs every time (\"1\", \"2\", \"3\") and
    // no iteration stores the value already there. Making the string is part of the measured time.
    for (auto _ : state) SaveLoadData::SaveData("SaveCoin", std::to_string(++coins), true);
}
BENCHMARK(BM_SaveData);

void BM_LoadDataSave(benchmark::State& state) {
    BenchSave save;
    ModulesState& m = Modules;
    // The first boot takes the device's key and stamps the version and the day, so the
    // saves below are read back and the timed boots only read.
    m.LoadDataSave();
    // Sample values, there to give the load real text to read: eight codes in each unlock list,
    // 400 characters of terrain code and four mission strings. The coin total is also the figure
    // compared after the load below.
    m.totalCoin = 123456;
    m.listHeroUnlock = {"001", "002", "003", "004", "005", "006", "007", "008"};
    m.listSkisUnlock = m.listHeroUnlock;
    m.pointRunTerrain = -1234.5f;
    m.listCodeTerrain = std::string(400, 'T');
    m.dataMissionsUse = m.dataChallengeUse = m.dataMissionsOld = m.dataChallengeOld = "3;12;40;2;500;WORD";
    m.namePlayOnline = "Player";
    m.nameRoomOnline = "Room12";
    // Calls the save routines one by one through member pointers, which must all have the same
    // signature for the list to compile. A value whose routine is not listed here is not written
    // by this loop, so a new one has to be added to keep the save full.
    for (auto routine : {&ModulesState::SaveScore,
                         &ModulesState::SaveCoin,
                         &ModulesState::SaveKey,
                         &ModulesState::SaveSkis,
                         &ModulesState::SaveHeadStart,
                         &ModulesState::SaveScoreBooster,
                         &ModulesState::SaveBodyHero,
                         &ModulesState::SaveSkisHero,
                         &ModulesState::SaveLevelRocket,
                         &ModulesState::SaveLevelPower,
                         &ModulesState::SaveLevelMagnet,
                         &ModulesState::SaveLevelXPoint,
                         &ModulesState::SaveLevelCable,
                         &ModulesState::SaveLevelSkis,
                         &ModulesState::SaveListHeroUnlock,
                         &ModulesState::SaveListSkisUnlock,
                         &ModulesState::SaveBonusFacebook,
                         &ModulesState::SaveCheckLanguage,
                         &ModulesState::SaveSettingValue,
                         &ModulesState::SaveRateGame,
                         &ModulesState::SaveCheckInviteFB,
                         &ModulesState::SaveIndexTypeTerrain,
                         &ModulesState::SaveIndexRunTerrain,
                         &ModulesState::SavePointRunTerrain,
                         &ModulesState::SavePointHeroTerrain,
                         &ModulesState::SaveCodeRunTerrain,
                         &ModulesState::SaveGameGuide,
                         &ModulesState::SaveDataMissions,
                         &ModulesState::SaveDataChallenge,
                         &ModulesState::SaveDataMissionsOld,
                         &ModulesState::SaveDataChallengeOld,
                         &ModulesState::SaveNetworkNamePlay,
                         &ModulesState::SaveNetworkNameRoom,
                         &ModulesState::SaveBonusWinFirst})
        (m.*routine)();
    // One load outside the timing, to check the coin total before measuring.
    m.LoadDataSave();
    // There is no return here: after SkipWithError the loop below runs no iterations, and save
    // still cleans up at the end.
    if (m.totalCoin != 123456) state.SkipWithError("the full save did not read back");
    for (auto _ : state) {
        // Loads over the same state each time. Nothing is saved between iterations, so each one
        // reads the same file.
        m.LoadDataSave();
        benchmark::DoNotOptimize(m.totalCoin);
    }
}
BENCHMARK(BM_LoadDataSave);

} // namespace
} // namespace zarnivo
