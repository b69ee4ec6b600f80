// The main screen built from the shipped scene data: what it hands to the state record,
// the menu it starts in, tap to play through the intro, the menu buttons and pages, the
// consumable buttons, the counter effect and the rating prompt.

#include "core/Trace.h"
#include "engine/TypeInfo.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RoutineTarget.h"
#include "engine/ui/Text.h"
#include "hero/EnemyController.h"
#include "text/AllLanguages.h"
#include "ui/MainScreenFixture.h"

#include <sstream>
#include <vector>

namespace zarnivo::main_screen_test {
namespace {

// Every reference the screen needs is wired in the scene data, and the shared ones reach the
// state record: a path typo or a forgotten field shows here, not mid-run.
TEST_F(PageMainGameTest, WiresEveryReference) {
    Build();
    // Made at run time, or a model whose scene data comes with a later feature (the
    // passed-friend effect comes with the friends' scores).
    const std::vector<std::string> later = {"policeCar", "createEnemyLeft", "carPolice", "effectAvatar",
                                            "containEffectAvatar"};
    for (const FieldInfo& field : page->type().fields) {
        if (field.kind != FieldKind::ObjectRef && field.kind != FieldKind::ComponentRef) continue;
        if (std::find(later.begin(), later.end(), field.name) != later.end()) continue;
        field.eachRef(*page, [&](RefBase& ref) { EXPECT_NE(ref.object(), nullptr) << field.name; });
    }
    EXPECT_EQ(Modules.containMainGame.get(), &page->gameObject());
    EXPECT_EQ(Modules.mesNotEnoughKey, page->mesNotEnoughKey);
    EXPECT_EQ(Modules.panelEffectAddPoint, page->panelEffectAddPoint);
    EXPECT_EQ(Modules.containAchievement, page->containAchievement);
    EXPECT_EQ(Modules.textXPointPlay, page->textXPointPlay);
    EXPECT_EQ(Modules.itemMagnet, page->itemMagnet);
    EXPECT_EQ(page->textTapToPlay->text, AllLanguages::menuTapToPlay[0]);
}

TEST_F(PageMainGameTest, StartsInTheMenuWithTheChosenHero) {
    Modules.codeHeroUse = "002";
    Modules.pointHeroTerrain = 2.0f;
    Build();
    EXPECT_EQ(Modules.statusGame, StatusGame::menu);
    EXPECT_TRUE(Shown(page->containUIMenu));
    EXPECT_FALSE(Shown(page->containUIPlay));
    ASSERT_NE(Hero(), nullptr);
    EXPECT_EQ(Hero()->idHero, "002");
    EXPECT_EQ(Modules.mainCharacter->parent(), &page->gameObject());
    EXPECT_FLOAT_EQ(page->parentCam->transform().localPosition().y, 2.0f);
    // Made 0.3 above the saved ground height; two frames of falling since.
    EXPECT_NEAR(Modules.mainCharacter->transform().localPosition().y, 2.3f, 0.05f);
    ASSERT_TRUE(page->createEnemyLeft);
    EXPECT_NE(page->createEnemyLeft->GetComponent<EnemyController>(), nullptr);
    EXPECT_EQ(Hero()->enemyController.get(), page->createEnemyLeft->GetComponent<EnemyController>());
    EXPECT_TRUE(Shown(Modules.poolTerrains));
}

// Tap to play fires the play animation; its end starts the intro, and the intro's end
// starts the run with the HUD up.
TEST_F(PageMainGameTest, TapToPlayRunsTheIntroIntoPlay) {
    Build();
    Tap(kMiddle);
    EXPECT_FALSE(Shown(page->containUIMenu));
    EXPECT_EQ(Modules.statusGame, StatusGame::menu);
    for (int i = 0; i < 200 && Modules.statusGame == StatusGame::menu; ++i) Frame();
    ASSERT_EQ(Modules.statusGame, StatusGame::start);
    EXPECT_TRUE(page->mesAniStart);
    EXPECT_FALSE(Shown(page->containUIPlay));
    for (int i = 0; i < 300 && Modules.statusGame == StatusGame::start; ++i) Frame();
    ASSERT_EQ(Modules.statusGame, StatusGame::play);
    EXPECT_FALSE(page->mesAniStart);
    EXPECT_TRUE(Shown(page->containUIPlay));
    EXPECT_TRUE(page->buttonPause->interactable);
    // The chaser runs up to his near point behind the hero.
    const EnemyController* chaser = page->createEnemyLeft->GetComponent<EnemyController>();
    EXPECT_NEAR(page->pointEnemyLeftTarget.z, chaser->pointZNear, 1e-4f);
}

TEST_F(PageMainGameTest, AutoTapSkipsTheMenu) {
    Build();
    Modules.autoTapPlay = true;
    RoutineTarget::Call(Modules.containMainGame.get(), "ResetGame");
    EXPECT_FALSE(Modules.autoTapPlay);
    EXPECT_FALSE(Shown(page->containUIMenu));
    EXPECT_TRUE(page->aniMainGame->IsTriggerSet("TriPlay"));
}

struct ConsumableCase {
    int headStarts;
    int boosters;
    std::vector<std::pair<std::string, float>> buttons; // name and height, in order
};

TEST_F(PageMainGameTest, ConsumableButtonsStackFromTheBottom) {
    const ConsumableCase cases[] = {
        {0, 2, {{"scoreBooster", 0.0f}}},
        {1, 1, {{"headStart", 0.0f}, {"scoreBooster", 120.0f}}},
        {3, 0, {{"headStart", 0.0f}}},
        {0, 0, {}},
    };
    Build();
    for (const ConsumableCase& c : cases) {
        Modules.totalHeadStart = c.headStarts;
        Modules.totalScoreBooster = c.boosters;
        page->ReCreateButtonItemBuys();
        Frame();
        const std::vector<GameObject*>& made = page->containButtonBuy->children();
        ASSERT_EQ(made.size(), c.buttons.size()) << c.headStarts << " " << c.boosters;
        for (std::size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(made[i]->name, c.buttons[i].first);
            EXPECT_EQ(made[i]->transform().localPosition(), glm::vec3(0.0f, c.buttons[i].second, 0.0f));
            const int owned = c.buttons[i].first == "headStart" ? c.headStarts : c.boosters;
            EXPECT_EQ(made[i]->Find("Number")->GetComponent<Text>()->text, std::to_string(owned));
            EXPECT_EQ(made[i]->Find("Icon")->GetComponent<Image>()->sprite,
                      c.buttons[i].first == "headStart" ? page->iconHeadStart : page->iconScoreBooster);
        }
        EXPECT_FALSE(Modules.allowUseHoverbike);
    }
}

// Two seconds in, the counters float what changed since they were last shown: the whole
// stock once on a fresh install (+5 hoverboards, nothing for 0 keys), then nothing.
TEST_F(PageMainGameTest, CounterEffectFloatsTheStockOnce) {
    Build();
    auto labels = [&](const Ref<GameObject>& anchor) {
        std::vector<std::string> out;
        for (GameObject* child : anchor->children())
            if (GameObject* t = child->Find("TextXPoint")) out.push_back(t->GetComponent<Text>()->text);
        return out;
    };
    Seconds(1.9f);
    EXPECT_TRUE(labels(page->parentSkis).empty());
    Seconds(0.2f);
    EXPECT_EQ(labels(page->parentSkis), std::vector<std::string>{"+5"});
    EXPECT_TRUE(labels(page->parentKey).empty());
    // The stock at the bottom of the menu never says otherwise than the counter at the top.
    EXPECT_EQ(page->textSkis->text, "0");
    EXPECT_EQ(page->textTotalSkis->text, "0");
    Seconds(0.4f);
    EXPECT_EQ(page->textSkis->text, "5");
    EXPECT_EQ(page->textTotalSkis->text, "5");
    EXPECT_TRUE(labels(page->parentSkis).empty());
    Seconds(2.0f);
    EXPECT_TRUE(labels(page->parentSkis).empty());
    // Keys won on a page show up at the next tick, as a gain.
    Modules.totalKey = 3;
    Seconds(1.6f);
    EXPECT_EQ(labels(page->parentKey), std::vector<std::string>{"+3"});
}

struct RateCase {
    int boots;
    int clickRate;
    bool offered;
};

TEST_F(PageMainGameTest, OffersTheRatingFromTheThirdBoot) {
    for (const RateCase c : {RateCase{2, 0, false}, RateCase{3, 0, true}, RateCase{9, 1, false}}) {
        TearDown();
        SetUp();
        Modules.totalUseGame = c.boots;
        Modules.clickRate = c.clickRate;
        Build();
        Seconds(0.9f);
        EXPECT_FALSE(Shown(page->rateBox)) << c.boots;
        Seconds(0.2f);
        EXPECT_EQ(Shown(page->rateBox), c.offered) << c.boots;
    }
}

// A menu button opens its page in place of the main screen (and of the track behind it);
// the page's way back returns to the menu.
TEST_F(PageMainGameTest, PagesReplaceTheMainScreen) {
    Modules.indexLanguage = 2;
    Build();
    std::ostringstream trace;
    Trace::Open(&trace, &scene_->time());
    page->ButtonRankingClick();
    Trace::Open(nullptr, nullptr);
    EXPECT_NE(trace.str().find(R"("ev":"page","name":"ContainAchievement")"), std::string::npos)
        << trace.str();
    Frame();
    EXPECT_TRUE(Shown(page->containAchievement));
    EXPECT_FALSE(Shown(page->containMainGame));
    EXPECT_FALSE(Shown(Modules.poolTerrains));
    const GameObject* panel = page->containAchievement->Find("ParentListCountry");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->Find("TextTitle"), nullptr);
    EXPECT_EQ(panel->Find("TextTitle")->GetComponent<Text>()->text, AllLanguages::topTopCountry[2]);
    RoutineTarget::Call(page->containAchievement->Find("MainCamera"), "ButtonGoHomeClick");
    Frame();
    EXPECT_FALSE(Shown(page->containAchievement));
    EXPECT_TRUE(Shown(page->containMainGame));
    EXPECT_TRUE(Shown(Modules.poolTerrains));
    EXPECT_EQ(Modules.statusGame, StatusGame::menu);
}

// After a run the results page leads back to a fresh menu: a new hero at the start, the
// old one gone, and the next tap plays again.
TEST_F(PageMainGameTest, TheResultsPageReturnsToANewRun) {
    Build();
    StartRun();
    const Ref<GameObject> runner = Modules.mainCharacter;
    Modules.statusGame = StatusGame::over;
    Modules.HandleGameOver();
    Frame();
    ASSERT_TRUE(Shown(page->containAchievement));
    EXPECT_FALSE(Shown(page->containMainGame));
    RoutineTarget::Call(page->containAchievement->Find("MainCamera"), "ButtonGoHomeClick");
    Frame();
    EXPECT_EQ(Modules.statusGame, StatusGame::menu);
    EXPECT_TRUE(Shown(page->containUIMenu));
    EXPECT_FALSE(Shown(page->containUIPlay));
    EXPECT_FALSE(runner);
    ASSERT_TRUE(Modules.mainCharacter);
    EXPECT_TRUE(page->containButtonBuy->children().empty());
    StartRun();
    EXPECT_TRUE(Shown(page->containUIPlay));
}

// Dialogs open over the screen with their animation and close with it.
TEST_F(PageMainGameTest, DialogsOpenAndClose) {
    Build();
    page->ButtonKeyMenuClick();
    Frame();
    ASSERT_TRUE(Shown(page->getKeysBox));
    EXPECT_FALSE(page->CheckNoMessageShow());
    EXPECT_TRUE(page->getKeysBox->GetComponent<Animator>()->IsInState("Open") ||
                page->getKeysBox->GetComponent<Animator>()->IsInState("Shown"));
    Seconds(0.3f);
    RoutineTarget::Call(page->getKeysBox.get(), "ButtonCloseClick");
    Seconds(0.3f);
    EXPECT_FALSE(Shown(page->getKeysBox));
    EXPECT_TRUE(page->CheckNoMessageShow());
}

TEST_F(PageMainGameTest, NotEnoughKeysShowsThePriceAndTheKeysOwned) {
    Build();
    Modules.timeSaveMe = 2;
    Modules.totalKey = 3;
    Modules.MessageBuyKeys();
    EXPECT_TRUE(Modules.mesNotEnoughKey->activeSelf());
    EXPECT_EQ(page->textNeedKeys->text, AllLanguages::playKeyNeed[0] + " 4");
    EXPECT_EQ(page->textTotalKeySave->text, "3");
}

} // namespace
} // namespace zarnivo::main_screen_test
