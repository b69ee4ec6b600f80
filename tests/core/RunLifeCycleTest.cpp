/*
 * Follows a run from reset through continues, game over, prizes and adverts to what the next
 * launch reads back. The fixture swaps the platform's store and device for in-memory ones, and
 * Boot replaces the global Modules record while keeping that store, so values checked after Boot
 * must have been saved. Other tests build just the scene parts a call needs, such as a banner,
 * lock icons or a label template, and look at how the call changes them. Time passes only through
 * explicit scene ticks.
 */
#include "core/LoadDataGame.h"
#include "core/SaveLoadData.h"
#include "core/Trace.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hero/HeroController.h"
#include "hero/HeroRunLinks.h"
#include "platform/FakeDevice.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Platform.h"
#include "ui/Gradient.h"
#include "ui/RunBanners.h"
#include "world/BarrierController.h"
#include "world/BarrierInformation.h"
#include "world/ItemInformation.h"
#include "world/StreamFixture.h"

#include <algorithm>
#include <sstream>

namespace zarnivo {
namespace {

// An in-run consumable button as the main screen makes it: it carries its item code.
class ItemButton final : public Component {
    // The type is local to this test, so outside code cannot name it in a cast. The describe
    // function publishes codeItem under a string, which is how code that does not know the type
    // can read it; the string has to stay in step with what that code looks up.
    ZARNIVO_COMPONENT(ItemButton)
public:
    std::string codeItem;
    static void describe(Fields<ItemButton>& f) { f.field("codeItem", &ItemButton::codeItem); }
};

// A track stream and a hero in one scene, with an in-memory store in place of the
// platform's so that what a run saves can be read back by a new launch.
class RunLifeCycleTest : public StreamFixture {
protected:
    void SetUp() override {
        StreamFixture::SetUp();
        // The whole platform record is kept by value, so TearDown can put back the store, device
        // and settings in one assignment. That has to happen before the fixture's own store and
        // device are destroyed, because the platform holds their addresses.
        previous_ = Platform::Current();
        Platform::Current().store = &store;
        Platform::Current().device = &device;
        Platform::Current().settings = GameSettings{};
        SaveLoadData::Configure(GameSettings{});
        SaveLoadData::onSave = nullptr;
        // An install that has been launched before: saves are enciphered with the device's
        // key, and a launch keeps the resume point of the same save version.
        store.SetInt("SaveVersionCode", Modules.versionCode);
        // The key depends on the device identifier, so it is set here the same way a launch would
        // find it; values enciphered under a different key would read back as absent.
        SaveLoadData::khoaBiMat = SaveLoadData::DeviceKey(device.id, GameSettings{}.cipherKey);
        // The main screen wires the run to the hero and the track; here there is none.
        WireHeroRunLinks(Modules.runLinks);
    }
    void TearDown() override {
        Platform::Current() = previous_;
        SaveLoadData::Configure(previous_.settings);
        StreamFixture::TearDown();
    }
    // A new launch reading the same store.
    void Boot() {
        // Whatever was not written to the store is lost at this point. Scene objects survive, but
        // tests that need them in Modules must assign them again afterwards, as the game-over test
        // does with MakePages.
        Modules.reset();
        WireHeroRunLinks(Modules.runLinks);
        SaveLoadData::Configure(Platform::Current().settings);
        LoadDataGame::RunFirstStep();
    }
    // The three results pages and the main screen, each with nothing on it.
    void MakePages() {
        // Call this after Boot, since Boot starts a new Modules record. The pages start inactive,
        // so a page that is active later was opened by the code under test.
        Modules.containMainGame = scene.CreateObject("MainGame");
        for (auto* page : {&Modules.containHighScore, &Modules.containOpenBox, &Modules.containAchievement}) {
            *page = scene.CreateObject("Page");
            (*page)->SetActive(false);
        }
    }
    // Pages are asked in a fixed order and the first active one wins, so if two were open at once
    // only the earlier one would be reported.
    std::string Shown() const {
        if (Modules.containHighScore->activeSelf()) return "highScore";
        if (Modules.containOpenBox->activeSelf()) return "openBox";
        if (Modules.containAchievement->activeSelf()) return "achievement";
        return "none";
    }

    MemoryKeyValueStore store;
    FakeDevice device;

private:
    Platform previous_;
};

TEST_F(RunLifeCycleTest, NewRunAndContinueSetTheirOwnRunState) {
    // The fields are given values that differ from the ones expected after the reset, so a field
    // that ResetGame forgets shows up as a failure rather than passing by luck.
    Modules.statusGame = StatusGame::over;
    Modules.coinPlayer = 7;
    Modules.scorePlayer = 900.0f;
    Modules.xPointPlayer = 4;
    Modules.speedGame = 1.3f;
    Modules.speedAddMoreUse = 2.0f;
    Modules.useMagnet = Modules.useBonus = true;
    Modules.allowUseHoverbike = false;
    Modules.timeSaveMe = 2;
    Modules.totalMysteryBox = 3;
    Modules.pitchCoin = 0.8f;
    Modules.runGameOverEffect = Modules.getPointFirst = Modules.startViewOnline = true;
    Modules.panelCrackGlass = scene.CreateObject("Crack");
    Modules.textXPointPlay = scene.CreateObject("XPoint")->AddComponent<Text>();

    Modules.ResetGame();
    EXPECT_EQ(Modules.statusGame, StatusGame::menu);
    EXPECT_EQ(Modules.coinPlayer, 0);
    EXPECT_EQ(Modules.scorePlayer, 0.0f);
    EXPECT_EQ(Modules.xPointPlayer, 1);
    EXPECT_FLOAT_EQ(Modules.speedGame, 0.78f);
    EXPECT_EQ(Modules.speedAddMoreUse, 1.0f);
    EXPECT_FALSE(Modules.useMagnet || Modules.useBonus);
    EXPECT_TRUE(Modules.allowUseHoverbike);
    EXPECT_EQ(Modules.distanceEnemy, 1);
    EXPECT_EQ(Modules.timeSaveMe, 0);
    EXPECT_EQ(Modules.totalMysteryBox, 0);
    EXPECT_FLOAT_EQ(Modules.pitchCoin, 0.95f);
    EXPECT_FALSE(Modules.runGameOverEffect || Modules.getPointFirst || Modules.startViewOnline);
    EXPECT_FALSE(Modules.panelCrackGlass->activeSelf());
    EXPECT_EQ(Modules.textXPointPlay->text, "x1");

    // A continue keeps the run's score and coins but puts the chaser further back.
    Modules.coinPlayer = 12;
    // The rocket, crack panel and effect flag are switched on again because the reset above has
    // just cleared them; otherwise the checks after RebornGame would pass without it doing
    // anything.
    Modules.useRocket = true;
    Modules.statusGame = StatusGame::over;
    Modules.panelCrackGlass->SetActive(true);
    Modules.runGameOverEffect = true;
    Modules.RebornGame();
    EXPECT_EQ(Modules.statusGame, StatusGame::play);
    EXPECT_EQ(Modules.distanceEnemy, 2);
    // ResetGame left the count at 0 and RebornGame itself adds the 1. HandleReborn uses this count
    // to set the price of the next continue.
    EXPECT_EQ(Modules.timeSaveMe, 1);
    EXPECT_EQ(Modules.coinPlayer, 12);
    EXPECT_FALSE(Modules.useRocket);
    EXPECT_FALSE(Modules.runGameOverEffect);
    EXPECT_FALSE(Modules.panelCrackGlass->activeSelf());

    // Without any scene parts the reset still works.
    Modules.panelCrackGlass = nullptr;
    // Both scene references are null from here on, so this reset has to skip the crack panel and
    // the label instead of dereferencing them.
    Modules.textXPointPlay = nullptr;
    Modules.ResetGame();
    EXPECT_EQ(Modules.distanceEnemy, 1);
}

TEST_F(RunLifeCycleTest, ContinuesDoubleInPriceWithinARunAndAreRefusedWithoutKeys) {
    // The four continues cost 1 + 2 + 4 + 8 = 15 keys, which leaves 1 of the 16. That last key is
    // what the launch below must read back, and it then pays for the first continue of a new run.
    Modules.totalKey = 16;
    for (int price : {1, 2, 4, 8}) {
        const int before = Modules.totalKey;
        ASSERT_TRUE(Modules.HandleReborn()) << "price " << price;
        EXPECT_EQ(Modules.totalKey, before - price);
    }
    EXPECT_EQ(Modules.timeSaveMe, 4);
    Boot();
    EXPECT_EQ(Modules.totalKey, 1) << "every payment is saved";

    Modules.ResetGame();
    ASSERT_TRUE(Modules.HandleReborn()) << "a new run starts again at one key";
    EXPECT_EQ(Modules.totalKey, 0);

    // The price is 2 to the power of the continues already used. With 2 used it is 4, so 3 keys
    // are refused and 4 are just enough. With 40 used the price no longer fits a 32-bit int, and
    // the continue must still be refused instead of wrapping round to something 1000 keys could
    // pay.
    const struct {
        int keys, timeSaveMe;
        bool paid;
    } cases[] = {{3, 2, false}, {4, 2, true}, {0, 0, false}, {1000, 40, false}};
    for (const auto& c : cases) {
        Modules.totalKey = c.keys;
        Modules.timeSaveMe = c.timeSaveMe;
        Modules.statusGame = StatusGame::over;
        EXPECT_EQ(Modules.HandleReborn(), c.paid) << c.keys << " keys, continue " << c.timeSaveMe;
        // A refused continue must leave no trace, so keys, count and status are compared only on
        // that path; the paid case is expected to change them.
        if (c.paid) continue;
        EXPECT_EQ(Modules.totalKey, c.keys);
        EXPECT_EQ(Modules.timeSaveMe, c.timeSaveMe);
        EXPECT_EQ(Modules.statusGame, StatusGame::over);
    }
}

TEST_F(RunLifeCycleTest, AContinueClearsTheTrackAroundTheHeroButNotGatesOrFixedObstacles) {
    PhysicsWorld world(scene);
    Modules.mainCharacter = scene.CreateObject("Hero");
    // The reach is 50 units here. The hero is left at its starting position, so the objects at 5,
    // 10 and 20 are inside it and the one at 80 is outside.
    Modules.speedGame = 0.5f; // cleared within 100 * 0.5 units
    auto box = [&](const char* name, float z) {
        GameObject* g = scene.CreateObject(name);
        g->transform().SetLocalPosition({0.0f, 1.0f, z});
        g->AddComponent<BoxCollider>()->isTrigger = true;
        return g;
    };
    // The collider and its BarrierInformation sit on a child, while parentBarrier points to the
    // object that stands for the whole obstacle. The parent is returned because clearing is judged
    // by whether that object, not the box that was hit, is still active.
    auto obstacle = [&](const char* name, float z, bool keep) {
        GameObject* parent = scene.CreateObject(name);
        parent->AddComponent<BarrierController>();
        GameObject* g = box("Box", z);
        g->SetParent(parent, true);
        auto* info = g->AddComponent<BarrierInformation>();
        info->parentBarrier = parent;
        info->neverDestroy = keep;
        return parent;
    };
    auto pickup = [&](const char* name, TypeItems kind, float z) {
        GameObject* g = box(name, z);
        g->AddComponent<ItemInformation>()->typeItem = kind;
        return g;
    };
    const struct {
        GameObject* object;
        bool kept;
    } cases[] = {
        {obstacle("Near", 10.0f, false), false},
        {obstacle("Fixed", 10.0f, true), true},
        {obstacle("Far", 80.0f, false), true},
        {pickup("Coin", TypeItems::coin, 20.0f), false},
        {pickup("Gate", TypeItems::nextGate, 5.0f), true},
        {pickup("Tunnel", TypeItems::startTunner, 5.0f), true},
    };
    scene.Tick(0.02f);
    // One key is the price of a first continue. The clearing is reached through HandleReborn, so
    // an unpaid continue would leave the track untouched and the test would say nothing.
    Modules.totalKey = 1;
    ASSERT_TRUE(Modules.HandleReborn());
    // The objects are read through plain pointers after the continue, so this check relies on
    // cleared ones being switched off, not destroyed.
    for (const auto& c : cases) EXPECT_EQ(c.object->activeSelf(), c.kept) << c.object->name;
}

TEST_F(RunLifeCycleTest, GameOverPaysTheCoinsAndOpensTheRightPage) {
    // A run must beat the best score to open the high score page: 100 against 100 does not count.
    // Without a new best, boxes lead to the box page, and with none the achievements follow. The
    // best is saved as a whole number, so 250.6 is read back as 251.
    const struct {
        float score, best;
        int boxes;
        const char* page;
        float savedBest; // read back by the next launch
    } cases[] = {
        {250.6f, 100.0f, 0, "highScore", 251.0f},
        {250.6f, 100.0f, 2, "highScore", 251.0f}, // a new best comes before the boxes
        {100.0f, 100.0f, 0, "achievement", 100.0f},
        {100.0f, 100.0f, 1, "openBox", 100.0f},
        {40.0f, 100.0f, 0, "achievement", 100.0f},
    };
    for (const auto& c : cases) {
        // The store carries over from one case to the next, including a best of 251 from the first
        // two. A new record is therefore made here, and the best and the coins are set again
        // before the run ends.
        Boot();
        MakePages();
        Modules.totalScore = c.best;
        // Saving the old best first gives the later read-back something to compare with: in the
        // cases without a new best, the stored 100 must still be there after the game over.
        Modules.SaveScore();
        Modules.totalCoin = 100;
        Modules.coinPlayer = 40;
        Modules.scorePlayer = c.score;
        Modules.totalMysteryBox = c.boxes;
        // A value other than the expected one is set first, so the check below can tell that the
        // game over really changed it.
        Modules.nextPageOpenBox = "ShopItems";
        Modules.HandleGameOver();
        EXPECT_EQ(Shown(), c.page) << c.score << " against " << c.best;
        EXPECT_FALSE(Modules.containMainGame->activeSelf());
        EXPECT_TRUE(Modules.showScorePlay);
        if (std::string(c.page) == "openBox") {
            EXPECT_EQ(Modules.nextPageOpenBox, "ShowAchievement")
                << "the box page returns to the leaderboards";
        }
        Boot();
        // The 40 coins of the run are added to the 100 owned, and the sum comes from the store
        // because Boot has replaced the record.
        EXPECT_EQ(Modules.totalCoin, 140);
        EXPECT_FLOAT_EQ(Modules.totalScore, c.savedBest) << c.score << " against " << c.best;
    }
}

TEST_F(RunLifeCycleTest, FirstBonusPaysOnceAndUnlocksTheBoard) {
    Modules.bonusFirstBox = scene.CreateObject("BonusFirst");
    Modules.bonusFirstBox->SetActive(false);
    Modules.ShowBonusFirst();
    EXPECT_TRUE(Modules.bonusFirstBox->activeSelf());
    Boot();
    EXPECT_EQ(Modules.totalCoin, 5000);
    EXPECT_EQ(Modules.bonusFirst, 1);
    // Counting the entries, instead of only looking for one, is what lets the same check after the
    // second payment notice a duplicate.
    EXPECT_EQ(std::count(Modules.listSkisUnlock.begin(), Modules.listSkisUnlock.end(), "002"), 1);

    // An install that already owns the board is paid but does not list it twice.
    Modules.ShowBonusFirst();
    Boot();
    EXPECT_EQ(Modules.totalCoin, 10000);
    EXPECT_EQ(std::count(Modules.listSkisUnlock.begin(), Modules.listSkisUnlock.end(), "002"), 1);
}

TEST_F(RunLifeCycleTest, EverySecondGameOverShowsAnInterstitial) {
    int shown = 0;
    // The counts are running totals. With a cadence of 3, the third and sixth runs each add one,
    // giving 0, 0, 1, 1, 1, 2.
    const struct {
        int every;
        std::vector<int> shownAfter; // interstitials shown after each ended run
    } cases[] = {{2, {0, 1, 1, 2, 2}}, {1, {1, 2, 3}}, {3, {0, 0, 1, 1, 1, 2}}};
    for (const auto& c : cases) {
        // The reset starts the run counter afresh, so runs left over from the previous cadence do
        // not bring the first advert forward. No pages are made in this test, so these game overs
        // also run without any.
        Modules.reset();
        Modules.timeShowInterstitial = c.every;
        shown = 0;
        Modules.showInterstitial = [&shown] { ++shown; };
        for (std::size_t run = 0; run < c.shownAfter.size(); ++run) {
            Modules.HandleGameOver();
            EXPECT_EQ(shown, c.shownAfter[run]) << "every " << c.every << ", run " << run + 1;
        }
    }
    // The callback captures a local by reference and must not outlive the test. Clearing it also
    // sets up the last check: the counter goes from 1 to 2, reaches the cadence and returns to 0
    // even though nothing can be shown.
    Modules.showInterstitial = nullptr;
    Modules.timeShowInterstitial = 2;
    Modules.runTimeShowInterstitial = 1;
    Modules.CheckShowAds();
    EXPECT_EQ(Modules.runTimeShowInterstitial, 0) << "without ads the cadence still counts";
}

TEST_F(RunLifeCycleTest, ResumePointIsStoredUnlessTheTrackHasNone) {
    AddTemplates({{"S"}, {"X", 10, {}, 0, false}});
    BuildPool({{"S", "X", "S", "S", "S", "S"}, {"X", "X", "S", "S", "S"}});
    MakeController({0, 1});
    Modules.mainCharacter = scene.CreateObject("Hero");
    Modules.mainCharacter->AddComponent<HeroController>();

    // The hero stands on tile 4 of the first scene, S X S S S S. The expected list matches tiles
    // 4, 3, 2 and 1 read backwards, which gives S, S, S, X.
    ResetAt(0, 4, 0.0f);
    Modules.UpdateIndexRunTerrain();
    EXPECT_EQ(Modules.indexTypeTerrain, 0);
    EXPECT_EQ(Modules.indexRunTerrain, 4);
    EXPECT_EQ(Modules.listCodeTerrain, "S;S;S;X");

    // Scene 1 from its start has no earlier tile to stand behind the menu.
    ResetAt(1, 1, 0.0f, "kept");
    // The values 7 and 3 fit neither the scene nor the tile just set, so finding them unchanged
    // proves that the update wrote nothing at all, not merely the same position.
    Modules.indexTypeTerrain = 7;
    Modules.indexRunTerrain = 3;
    Modules.UpdateIndexRunTerrain();
    EXPECT_EQ(Modules.indexTypeTerrain, 7);
    EXPECT_EQ(Modules.indexRunTerrain, 3);
    EXPECT_EQ(Modules.listCodeTerrain, "kept");

    // The 7 and 3 existed only in memory. Reading 0 and 4 here shows that the refused update did
    // not save them over the earlier point.
    Boot();
    EXPECT_EQ(Modules.indexTypeTerrain, 0) << "the stored point is the last valid one";
    EXPECT_EQ(Modules.indexRunTerrain, 4);
    EXPECT_EQ(Modules.listCodeTerrain, "S;S;S;X");
}

TEST_F(RunLifeCycleTest, RaceBannerPaysItsPrizeOnlyWithATitle) {
    // The banner: a picture, the main line (inside the second child), a title and a prize line.
    GameObject* panel = scene.CreateObject("WinLose");
    // Creation order matters: this child comes first so that the one holding the main line is the
    // second.
    scene.CreateObject("Back", panel);
    GameObject* main = scene.CreateObject("Line", scene.CreateObject("Main", panel));
    Text* mainText = main->AddComponent<Text>();
    Gradient* mainColour = main->AddComponent<Gradient>();
    GameObject* title = scene.CreateObject("Title", panel);
    Text* titleText = title->AddComponent<Text>();
    GameObject* coins = scene.CreateObject("Coins", panel);
    Text* coinText = coins->AddComponent<Text>();
    panel->SetActive(false);
    Modules.panelTextEffectWinLose = panel;

    const struct {
        int type;
        const char* title;
        int bonus;
        const char* mainLine;
        glm::vec4 colour;
        bool prize;
    } cases[] = {
        {0, "Winner", 200, "YOU WIN", {0, 255, 0, 255}, true},
        {1, "Winner", 0, "YOU LOSE", {255, 0, 0, 255}, false},
        {0, "", 200, "YOU WIN", {0, 255, 0, 255}, false},
    };
    // The same panel serves all three cases, so after the first one the title and prize line are
    // still showing and the next banner has to hide them again.
    for (const auto& c : cases) {
        Modules.totalCoin = 50;
        ShowMessageWinLose(c.type, c.title, c.bonus);
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_EQ(mainText->text, c.mainLine);
        EXPECT_EQ(mainColour->EndColor, c.colour);
        EXPECT_EQ(title->activeSelf(), c.prize) << c.title << " " << c.bonus;
        EXPECT_EQ(coins->activeSelf(), c.prize) << c.title << " " << c.bonus;
        EXPECT_EQ(Modules.totalCoin, c.prize ? 250 : 50);
        if (c.prize) {
            EXPECT_EQ(titleText->text, c.title);
            EXPECT_EQ(coinText->text, "+200 coins");
        }
    }
    // The last case left 50 coins in memory, so the 250 can only come from the store. It was
    // written by the one paid case, 50 + 200, and the unpaid banners must not have saved over it.
    Boot();
    EXPECT_EQ(Modules.totalCoin, 250) << "the prize is saved";
}

TEST_F(RunLifeCycleTest, StatusContinueAndGameOverAreLogged) {
    std::ostringstream log;
    Trace::Open(&log, &scene.time());
    Modules.statusGame = StatusGame::over;
    Modules.totalKey = 1;
    Modules.HandleReborn();
    Modules.coinPlayer = 9;
    Modules.scorePlayer = 30.0f;
    Modules.HandleGameOver();
    Modules.ResetGame();
    // Tracing is detached before the text is read and before the local stream goes away; the trace
    // would otherwise keep a pointer to a dead object.
    Trace::Open(nullptr, nullptr);
    const std::string text = log.str();
    // Each event is searched for on its own, so this checks that the lines exist and what they
    // hold, but not the order in which they were written.
    for (const char* event :
         {R"("ev":"continue","price":1)", R"("ev":"status","from":"over","to":"play")",
          R"("ev":"gameover","score":30,"coins":9)", R"("ev":"status","from":"play","to":"menu")"})
        EXPECT_NE(text.find(event), std::string::npos) << event << " in " << text;
}

TEST_F(RunLifeCycleTest, OnlyTheHeadStartButtonIsLockedWhileTheHoverbikeIsNotAllowed) {
    Modules.containButtonBuy = scene.CreateObject("Buttons");
    // A lock is shown in two ways at once: the image on the icon object is enabled, and the child
    // object below it is made active. Both are kept here so that one changing without the other is
    // caught.
    struct Lock {
        Image* picture;
        GameObject* part;
    };
    auto button = [&](const char* code) {
        GameObject* b = scene.CreateObject(code, Modules.containButtonBuy.get());
        b->AddComponent<ItemButton>()->codeItem = code;
        GameObject* lock = scene.CreateObject("IconLock", b);
        Lock l{lock->AddComponent<Image>(), scene.CreateObject("Chain", lock)};
        l.picture->SetEnabled(false);
        l.part->SetActive(false);
        return l;
    };
    const Lock headStart = button("headStart");
    const Lock booster = button("scoreBooster");
    // The repeated false shows that the call sets a state and does not toggle it; the last one
    // shows that a lock can return after being removed.
    for (bool allow : {false, false, true, false}) {
        Modules.SetAllowHoverbike(allow);
        EXPECT_EQ(Modules.allowUseHoverbike, allow);
        EXPECT_EQ(headStart.picture->enabled(), !allow);
        EXPECT_EQ(headStart.part->activeSelf(), !allow);
        EXPECT_FALSE(booster.picture->enabled() || booster.part->activeSelf());
    }
}

TEST_F(RunLifeCycleTest, MusicLoopsOnItsOwnPlayerAtTheMusicVolume) {
    GameObject* music = scene.CreateObject("Music");
    for (int volume : {1, 0}) {
        Modules.volumeBackground = volume;
        Modules.PlayAudioClipLoop("Background", music);
        // The second pass calls with the same object, so a player added on each call would make
        // this 2. With volume 0 the player is still set up with its clip and loop, only silent.
        ASSERT_EQ(music->components().size(), 1u) << "one player, made once";
        const auto* player = music->GetComponent<AudioSource>();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->clip, "Background");
        EXPECT_TRUE(player->loop);
        EXPECT_EQ(player->volume, static_cast<float>(volume));
    }
}

TEST_F(RunLifeCycleTest, PointsLabelShowsTheGainAndRemovesItselfInTime) {
    GameObject* label = scene.CreateObject("EffectAddPoint");
    scene.CreateObject("TextXPoint", label)->AddComponent<Text>();
    Modules.panelEffectAddPoint = label;
    GameObject* parent = scene.CreateObject("Parent");

    Modules.ShowPanelEffectAddPoint(25, {1.0f, 2.0f, 3.0f}, parent, 0.3f);
    ASSERT_EQ(parent->childCount(), 1);
    // A Ref turns false once its object is destroyed, which a plain pointer could not show, so it
    // is used to watch the copy disappear.
    const Ref<GameObject> copy = parent->GetChild(0);
    EXPECT_EQ(copy->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(copy->Find("TextXPoint")->GetComponent<Text>()->text, "+25");
    EXPECT_EQ(label->Find("TextXPoint")->GetComponent<Text>()->text, "") << "the template stays as it is";
    // Ten ticks of 0.02 s reach 0.2 s, short of the 0.3 s lifetime; ten more reach 0.4 s, safely
    // past it. Both checks keep away from the exact limit, where rounding could decide.
    for (int i = 0; i < 10; ++i) scene.Tick(0.02f);
    EXPECT_TRUE(copy) << "still shown after 0.2 s";
    for (int i = 0; i < 10; ++i) scene.Tick(0.02f);
    EXPECT_FALSE(copy) << "gone after 0.3 s";

    Modules.panelEffectAddPoint = nullptr;
    Modules.ShowPanelEffectAddPoint(5, {}, parent, 0.3f);
    EXPECT_EQ(parent->childCount(), 0) << "no template, no label";
}

TEST_F(RunLifeCycleTest, SecondsCountWholePhysicsSteps) {
    // A second is 50 steps of 0.02 s. Negative input is not clamped: -2 gives -100.
    for (const auto& [seconds, steps] :
         std::initializer_list<std::pair<int, int>>{{0, 0}, {1, 50}, {3, 150}, {-2, -100}})
        EXPECT_EQ(ModulesState::SecondsToTimePerFrame(seconds), steps) << seconds;
}

} // namespace
} // namespace zarnivo
