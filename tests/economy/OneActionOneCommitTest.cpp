// A scripted session on the main screen — a game over with a new best, the first bonus, a
// finished mission's reward, an upgrade, a consumable and a hero bought — with the game
// stopped right after each single commit of the save: every save it could leave behind is
// reopened as a new launch would, and must hold each action whole or not at all.

#include "core/SaveLoadData.h"
#include "economy/ButtonBuyItem.h"
#include "economy/ButtonUpgradesItem.h"
#include "economy/PageConstructHero.h"
#include "economy/PageShopItems.h"
#include "ui/MainScreenFixture.h"

#include <sstream>
#include <variant>
#include <vector>

namespace zarnivo::main_screen_test {
namespace {

using Committed = std::map<std::string, std::variant<int, std::string>>;

// The game's store, recording what is on disk after every commit that lands: each entry
// is what a launch finds if the game is killed just then.
class CommitRecorder final : public KeyValueStore {
public:
    explicit CommitRecorder(MemoryKeyValueStore& disk) : disk_(disk) {}

    std::string GetString(const std::string& key, const std::string& def = "") override {
        return disk_.GetString(key, def);
    }
    void SetString(const std::string& key, const std::string& value) override { disk_.SetString(key, value); }
    int GetInt(const std::string& key, int def = 0) override { return disk_.GetInt(key, def); }
    void SetInt(const std::string& key, int value) override { disk_.SetInt(key, value); }
    bool HasKey(const std::string& key) override { return disk_.HasKey(key); }
    void DeleteKey(const std::string& key) override { disk_.DeleteKey(key); }
    std::vector<std::string> Keys() override { return disk_.Keys(); }
    bool HasUnflushedChanges() const override { return disk_.HasUnflushedChanges(); }
    std::string FlushProblem() const override { return disk_.FlushProblem(); }
    void Flush() override {
        disk_.Flush();
        if (disk_.HasUnflushedChanges()) return;
        Committed now;
        for (const std::string& key : disk_.Keys()) {
            if (disk_.KindOf(key) == MemoryKeyValueStore::Kind::Integer)
                now[key] = disk_.GetInt(key);
            else
                now[key] = disk_.GetString(key);
        }
        commits.push_back(std::move(now));
    }

    std::vector<Committed> commits;

private:
    MemoryKeyValueStore& disk_;
};

// The values the session's actions change, as one line that says which is which.
std::string Progress(const ModulesState& m) {
    const auto list = [](const std::vector<std::string>& codes) {
        std::string out;
        for (const std::string& c : codes) out += c + ",";
        return out;
    };
    std::ostringstream out;
    out << "coins " << m.totalCoin << " best " << m.totalScore << " rocket " << m.levelUpgradeRocket
        << " boards " << m.totalSkis << " heroes " << list(m.listHeroUnlock) << " boardsOwned "
        << list(m.listSkisUnlock) << " firstBonus " << m.bonusFirst << " missions '" << m.dataMissionsUse
        << "' done '" << m.dataMissionsOld << "' run " << m.indexRunTerrain;
    return out.str();
}

class OneActionOneCommitTest : public PageMainGameTest {
protected:
    // What a launch reads from the save left at one commit.
    std::string Reopen(const Committed& committed) {
        MemoryKeyValueStore disk;
        for (const auto& [key, value] : committed) {
            if (const int* n = std::get_if<int>(&value))
                disk.SetInt(key, *n);
            else
                disk.SetString(key, std::get<std::string>(value));
        }
        disk.Flush();
        KeyValueStore* live = Platform::Current().store;
        Platform::Current().store = &disk;
        auto reopened = std::make_unique<ModulesState>();
        reopened->LoadDataSave();
        Platform::Current().store = live;
        return Progress(*reopened);
    }

    template <class T> T* Control(const Ref<GameObject>& page, int code) const {
        std::vector<T*> all;
        page->GetComponentsInChildren<T>(all, true);
        for (T* c : all)
            if (c->codeItem == code) return c;
        ADD_FAILURE() << "no control with code " << code;
        return nullptr;
    }
};

TEST_F(OneActionOneCommitTest, EverySaveLeftByAKillHoldsEachActionWholeOrNotAtAll) {
    Modules.totalCoin = 20000;
    Modules.totalScore = 100.0f;
    Build();
    CommitRecorder recorder(store);
    Platform::Current().store = &recorder;
    SaveLoadData::khoaBiMat = SaveLoadData::DeviceKey(device.id, GameSettings{}.cipherKey);
    Modules.SaveCoin();
    Modules.SaveScore();
    // What the save holds once each action is done, starting from the save as it stands.
    std::vector<std::string> afterEach{Progress(Modules)};
    const auto done = [&] { afterEach.push_back(Progress(Modules)); };

    StartRun();
    Modules.scorePlayer = 4321;
    Modules.coinPlayer = 250;
    Modules.statusGame = StatusGame::over;
    Modules.HandleGameOver();
    done();
    ASSERT_EQ(Modules.totalScore, 4321.0f);

    Modules.ShowBonusFirst();
    done();
    ASSERT_EQ(Modules.bonusFirst, 1);

    Modules.dataMissionsUse = "0;1;2";
    Modules.SaveDataMissions();
    done();
    Modules.totalItemMissions = 1;
    Modules.runItemMissions = 0;
    Modules.indexBonusMissions = 0;
    Modules.totalBonusMissions = 700;
    Modules.TakeItemMissions();
    done();
    ASSERT_TRUE(Modules.dataMissionsUse.empty());

    Modules.containAchievement->SetActive(false);
    Modules.containShopItem->SetActive(true);
    Modules.containShopItem->Find("MainCamera")->GetComponent<PageShopItems>()->CallStart();
    Frame();
    ButtonUpgradesItem* upgrade = Control<ButtonUpgradesItem>(Modules.containShopItem, 0);
    ASSERT_NE(upgrade, nullptr);
    upgrade->ButtonClick();
    done();
    ASSERT_EQ(Modules.levelUpgradeRocket, 1);
    ButtonBuyItem* boards = Control<ButtonBuyItem>(Modules.containShopItem, 2);
    ASSERT_NE(boards, nullptr);
    const int boardsBefore = Modules.totalSkis;
    boards->ButtonClick();
    done();
    ASSERT_EQ(Modules.totalSkis, boardsBefore + 1);

    Modules.containShopItem->SetActive(false);
    Modules.containHeroConstruct->SetActive(true);
    auto* heroPage = Modules.containHeroConstruct->Find("MainCamera")->GetComponent<PageConstructHero>();
    ASSERT_NE(heroPage, nullptr);
    heroPage->CallStart();
    Frames(12);
    const auto* hero = Modules.listHeroUse[1]->GetComponent<HeroController>();
    ASSERT_LE(static_cast<int>(hero->costHero), Modules.totalCoin);
    heroPage->ButtonHeroClick(hero->idHero);
    heroPage->ButtonCoinHeroClick();
    done();
    ASSERT_EQ(Modules.listHeroUnlock.back(), hero->idHero);

    // Consecutive commits that change none of these values leave the same save twice.
    std::vector<std::string> reopened;
    for (const Committed& c : recorder.commits) {
        std::string progress = Reopen(c);
        if (reopened.empty() || reopened.back() != progress) reopened.push_back(std::move(progress));
    }
    std::vector<std::string> expected;
    for (const std::string& p : afterEach)
        if (expected.empty() || expected.back() != p) expected.push_back(p);
    EXPECT_EQ(reopened, expected);
}

} // namespace
} // namespace zarnivo::main_screen_test
