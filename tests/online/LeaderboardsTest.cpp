// The leaderboards page and the opponent list against a scripted score service: what the
// page shows when opened, the boards built after the score post, the double-coins offer,
// leaving the page, and the opponents of a run.

#include "LeaderboardsFixture.h"

#include "core/SaveLoadData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "hero/HeroController.h"
#include "online/RewardedVideo.h"
#include "platform/ImageCodec.h"
#include "text/AllLanguages.h"

#include <algorithm>
#include <vector>

namespace zarnivo::main_screen_test {

// Stands in for the social network's controller: a logged-in player whose score post and
// friends' scores complete at once.
class FakeSocialController final : public Component {
    ZARNIVO_COMPONENT(FakeSocialController)
public:
    // The page waits on the first two flags and lowers them once it has acted. getEnemy is raised
    // by a run reset when opponents are to come from friends.
    bool isPostDone = false, isGetDone = false, getEnemy = true;
    Ref<GameObject> panelGetInfo;
    // Call counts, so a test can tell one request from a repeated one.
    int posts = 0, fetches = 0, logins = 0;
    void FBlogin() { ++logins; }
    void PostScore() {
        ++posts;
        isPostDone = true;
    }
    // Builds the list at the scene's root, leaving it to the page to move it under its own parent.
    // The list is stored before the flag goes up, so whoever sees the flag finds the list.
    void GetScores() {
        ++fetches;
        GameObject* list = scene()->CreateObject("FriendsList");
        list->AddComponent<RectTransform>();
        panelGetInfo = list;
        isGetDone = true;
    }
    // The game cannot know this test class, so it reaches these members by their registered names.
    // A renamed entry here would no longer be found.
    static void describe(Fields<FakeSocialController>& f) {
        f.field("isPostDone", &FakeSocialController::isPostDone);
        f.field("isGetDone", &FakeSocialController::isGetDone);
        f.field("getEnemy", &FakeSocialController::getEnemy);
        f.field("panelGetInfo", &FakeSocialController::panelGetInfo);
        f.routine("FBlogin", &FakeSocialController::FBlogin);
        f.routine("PostScore", &FakeSocialController::PostScore);
        f.routine("GetScores", &FakeSocialController::GetScores);
    }
};

namespace {

// A picture larger than an avatar shows, so the crop has something to cut.
std::string Picture(int width, int height) {
    // Three bytes per pixel in one flat colour; the cast widens the product before it is
    // multiplied out.
    const std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3, 128);
    const std::vector<std::uint8_t> jpeg = ImageCodec::EncodeJpeg(rgb, width, height);
    return {jpeg.begin(), jpeg.end()};
}

TEST_F(LeaderboardsTest, FromTheMenuThePageShowsTheTotalsWithTheOfferDimmed) {
    // The fraction tests the display: 1234.4 must appear as 1234.
    Modules.totalScore = 1234.4f;
    Modules.totalCoin = 560;
    Modules.totalKey = 7;
    BuildGame();
    page->ButtonRankingClick();
    Run(1.0f);
    PageAchievement* ranks = Page();
    ASSERT_NE(ranks, nullptr);
    EXPECT_EQ(TextOf(ranks->textHighScore), "1234");
    EXPECT_EQ(TextOf(ranks->textHighCoin), "560");
    EXPECT_EQ(TextOf(ranks->textCoin), "560");
    EXPECT_EQ(TextOf(ranks->textKey), "7");
    EXPECT_EQ(TextOf(ranks->fbScore), "1234");
    EXPECT_EQ(TextOf(ranks->textScore), AllLanguages::topScore[Modules.indexLanguage]);
    // With no run just finished there are no coins to double, so the button is off, keeps its
    // first blink colour and has no blink scheduled.
    const auto* offer = ranks->doubleCoin->GetComponent<Button>();
    EXPECT_FALSE(offer->interactable);
    EXPECT_EQ(ranks->doubleCoin->GetComponent<Image>()->color, ranks->colorBlinkCoinA);
    EXPECT_FALSE(ranks->IsInvoking("BlinkDoubleCoin"));
    // The chosen hero stands on the page, idling.
    ASSERT_TRUE(ranks->mainCharacter);
    const auto* hero = ranks->mainCharacter->GetComponentInChildren<HeroController>(true);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->idHero, Modules.codeHeroUse);
    EXPECT_TRUE(hero->aniHero->IsPlaying(hero->aniIdleMenu));
    // Not logged in to the social network: the friends board asks to log in.
    EXPECT_TRUE(ranks->panelFBLogin->activeSelf());
    EXPECT_FALSE(ranks->panelLoadingA->activeSelf());
}

// Rows keep the service's order and numbering (an empty line takes a rank), odd lines take
// the line colour, and only real picture addresses are downloaded.
TEST_F(LeaderboardsTest, BoardsAreBuiltAfterTheScorePostInTheServicesOrder) {
    // The world board has four lines, the third one empty; the country board has a single line,
    // and the race board uses the fixture's default.
    ScriptService("Cat;Null;90", "Ann;Null;500\nBob;http://pics.test/bob.jpg;300\n\nCid;Null;100");
    // Larger than 128 on both sides, so the corner must come out as 128 by 128.
    http.Answer("bob.jpg", Picture(200, 150));
    BuildGame();
    page->ButtonRankingClick();
    Run(3.0f);
    PageAchievement* ranks = Page();
    ASSERT_TRUE(ranks->panelTopWorld);
    EXPECT_EQ(ranks->panelTopWorld->parent(), ranks->parentListWorld.get());
    EXPECT_FALSE(ranks->panelLoadingB->activeSelf());

    const GameObject* content = ranks->panelTopWorld->Find("Content");
    ASSERT_NE(content, nullptr);
    // The empty line makes no row, although it uses up a rank.
    ASSERT_EQ(content->childCount(), 3);
    struct Row {
        const char* name;
        const char* score;
        const char* index;
        bool lineColour;
    };
    const Row expected[] = {{"Ann", "500", "1", false}, {"Bob", "300", "2", true}, {"Cid", "100", "4", true}};
    for (int i = 0; i < 3; ++i) {
        const GameObject* row = content->GetChild(i);
        EXPECT_EQ(ChildText(row, "Name"), expected[i].name);
        EXPECT_EQ(ChildText(row, "Score"), expected[i].score);
        EXPECT_EQ(ChildText(row, "Index"), expected[i].index);
        EXPECT_EQ(row->GetComponent<Image>()->color == Modules.colorListLine, expected[i].lineColour) << i;
    }
    // One slot per row, so the empty line has none. Ann's slot stays empty because her address is
    // "Null".
    ASSERT_EQ(ranks->listAvatarWorld->size(), 3u);
    EXPECT_FALSE((*ranks->listAvatarWorld)[0]);
    ASSERT_TRUE((*ranks->listAvatarWorld)[1]);
    EXPECT_EQ((*ranks->listAvatarWorld)[1]->width, 128);
    EXPECT_EQ((*ranks->listAvatarWorld)[1]->height, 128);
    // The row's avatar shows the downloaded corner; a row without one keeps its default.
    const Image* shown = content->GetChild(1)->Find("Avatar")->GetComponent<Image>();
    ASSERT_TRUE(shown->picture);
    EXPECT_EQ(shown->picture->width, 128);
    // The row must show the very pixels kept in the page's list, not just a picture of the same
    // size.
    EXPECT_EQ(shown->picture->rgba, (*ranks->listAvatarWorld)[1]->pixels);
    EXPECT_FALSE(content->GetChild(0)->Find("Avatar")->GetComponent<Image>()->picture);
    for (const auto& s : http.sent) EXPECT_NE(s.url, "Null");

    // The country and race boards too, the score post first of all.
    ASSERT_TRUE(ranks->panelTopCountry && ranks->panelTopMultiplayer);
    EXPECT_EQ(ChildText(ranks->panelTopCountry->Find("Content")->GetChild(0), "Name"), "Cat");
    EXPECT_EQ(ChildText(ranks->panelTopMultiplayer->Find("Content")->GetChild(0), "Score"), "3");
    // (The goal dialogs fetch the day's mission and challenge on their own; only the boards
    // wait for the post.)
    const auto isBoard = [](const std::string& url) {
        return url.find("GetScoreVK.php") != std::string::npos ||
               url.find("GetScoreCountryVK.php") != std::string::npos ||
               url.find("GetDataMultiplayerVK.php") != std::string::npos;
    };
    const auto firstPost = std::find_if(http.sent.begin(), http.sent.end(), [](const auto& s) {
        return s.url.find("PostScoreVK.php") != std::string::npos;
    });
    // Without a post the search returns the end and the check below would cover the whole list,
    // where it could pass with no board requested at all.
    ASSERT_NE(firstPost, http.sent.end());
    EXPECT_TRUE(std::none_of(http.sent.begin(), firstPost, [&](const auto& s) { return isBoard(s.url); }));

    // Opened again, the page keeps its boards until new ones replace them.
    ranks->ButtonGoHomeClick();
    page->ButtonRankingClick();
    // A single frame without the poll that Run adds, so the boards seen here are still those of
    // the first visit.
    Frame();
    EXPECT_TRUE(ranks->panelTopWorld);
    EXPECT_FALSE(ranks->panelLoadingB->activeSelf());
}

TEST_F(LeaderboardsTest, WithoutAStoredScoreNoBoardIsLoaded) {
    // The lower-case "done" is the service's answer here, and it must not open the boards; the
    // healthy script answers "Done".
    http.Answer("PostScoreVK.php", "done");
    BuildGame();
    page->ButtonRankingClick();
    Run(5.0f);
    PageAchievement* ranks = Page();
    EXPECT_GE(SentTo("PostScoreVK.php"), 1);
    // Counts cannot be negative, so a sum of zero means that none of the three was asked for.
    EXPECT_EQ(SentTo("GetScoreVK.php") + SentTo("GetScoreCountryVK.php") + SentTo("GetDataMultiplayerVK.php"), 0);
    for (const Ref<GameObject>* loading : {&ranks->panelLoadingB, &ranks->panelLoadingC, &ranks->panelLoadingD})
        EXPECT_TRUE((*loading)->activeSelf());
    EXPECT_FALSE(ranks->panelTopWorld);
}

TEST_F(LeaderboardsTest, AFailedBoardStaysOnItsLoadingText) {
    // A reply of "null" for the country board alone; the other two get their usual rows.
    ScriptService("null");
    BuildGame();
    page->ButtonRankingClick();
    Run(3.0f);
    PageAchievement* ranks = Page();
    EXPECT_FALSE(ranks->panelTopCountry);
    EXPECT_TRUE(ranks->panelLoadingC->activeSelf());
    // rfind from position 0 is a starts-with test, so text that follows the loading words does not
    // matter.
    EXPECT_EQ(TextOf(ranks->textLoadingC).rfind(AllLanguages::topLoading[Modules.indexLanguage], 0), 0u)
        << TextOf(ranks->textLoadingC);
    EXPECT_TRUE(ranks->panelTopWorld) << "the other boards load on";
}

// Ends a run on the leaderboards page, where the coins of that run can be doubled by watching a
// video.
class DoubleCoinsTest : public LeaderboardsTest {
protected:
    void TearDown() override {
        // The request hook is static and a test may leave in it a lambda that refers to its own
        // locals, so it is replaced before the next test can call it. The replacement reports a
        // video not watched.
        RewardedVideo::request = [](RewardedVideo::Done done) { done(false); };
        LeaderboardsTest::TearDown();
    }

    // A run with 250 coins that beat nothing ends on the leaderboards.
    PageAchievement* AfterARun() {
        // The best of 5000 is far above the run's 40, so the run sets no record. Its 250 coins
        // bring the total from 1000 to 1250.
        Modules.totalScore = 5000;
        Modules.totalCoin = 1000;
        BuildGame();
        StartRun();
        // Set once the run has started, so that they are the figures the game-over handling finds.
        Modules.coinPlayer = 250;
        Modules.scorePlayer = 40;
        Modules.statusGame = StatusGame::over;
        Modules.HandleGameOver();
        Run(1.0f);
        return Page();
    }
};

TEST_F(DoubleCoinsTest, AVideoWatchedToTheEndDoublesTheRunsCoinsOnce) {
    PageAchievement* ranks = AfterARun();
    ASSERT_TRUE(Shown(Modules.containAchievement));
    // After a run these labels show its own score and coins, where opening from the menu shows the
    // totals.
    EXPECT_EQ(TextOf(ranks->textHighScore), "40");
    EXPECT_EQ(TextOf(ranks->textHighCoin), "250");
    auto* offer = ranks->doubleCoin->GetComponent<Button>();
    EXPECT_TRUE(offer->interactable);
    EXPECT_TRUE(ranks->IsInvoking("BlinkDoubleCoin"));
    const auto* hero = ranks->mainCharacter->GetComponentInChildren<HeroController>(true);
    EXPECT_TRUE(hero->aniHero->IsPlaying(hero->aniOhNoMenu)) << "dazed after the crash";

    int asked = 0;
    // Answers inside the request itself, so the reward may be paid before Click returns.
    RewardedVideo::request = [&](RewardedVideo::Done done) {
        ++asked;
        done(true);
    };
    offer->Click();
    Run(1.0f);
    EXPECT_EQ(Modules.itemBonusViewAds, "DoubleCoins");
    // 1000 before the run, 250 earned and 250 more for the video. The label for the run goes from
    // 250 to 500.
    EXPECT_EQ(Modules.totalCoin, 1500);
    // The new total must also be in the save, not just in memory.
    EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "1500");
    EXPECT_EQ(TextOf(ranks->textCoin), "1500");
    EXPECT_EQ(TextOf(ranks->textHighCoin), "500");
    EXPECT_FALSE(offer->interactable);
    EXPECT_FALSE(ranks->IsInvoking("BlinkDoubleCoin"));
    // The button is off by now, so a second click must neither ask for a video nor pay again.
    offer->Click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Modules.totalCoin, 1500);
}

TEST_F(DoubleCoinsTest, AVideoNotWatchedGrantsNothingAndTheOfferStays) {
    PageAchievement* ranks = AfterARun();
    auto* offer = ranks->doubleCoin->GetComponent<Button>();
    offer->Click(); // no advertising yet: never watched
    Run(1.0f);
    // The run's own coins stay, 1000 + 250, and nothing is added. The offer remains open for
    // another try.
    EXPECT_EQ(Modules.totalCoin, 1250);
    EXPECT_TRUE(offer->interactable);
    EXPECT_TRUE(ranks->IsInvoking("BlinkDoubleCoin"));
    // The blink swaps both looks.
    const glm::vec4 before = ranks->doubleCoin->GetComponent<Image>()->color;
    Run(0.5f);
    EXPECT_NE(ranks->doubleCoin->GetComponent<Image>()->color, before);
}

TEST_F(LeaderboardsTest, TheWaysOutOfThePage) {
    BuildGame();
    struct Case {
        const char* name;
        std::function<void(PageAchievement&)> leave;
        // A pointer to member names the container that must be visible afterwards; it is looked up
        // in Modules at the time of the check.
        Ref<GameObject> ModulesState::*shown;
    };
    const Case cases[] = {
        {"back key", [](PageAchievement&) { Input::PressBack(); }, &ModulesState::containMainGame},
        {"home", [](PageAchievement& p) { p.ButtonGoHomeClick(); }, &ModulesState::containMainGame},
        {"shop", [](PageAchievement& p) { p.ButtonShopClick(); }, &ModulesState::containShopItem},
    };
    for (const Case& c : cases) {
        page->ButtonRankingClick();
        Frame();
        Frame();
        // The back key is only pressed here; the frame that follows is what lets the page react to
        // it.
        c.leave(*Page());
        Frame();
        EXPECT_FALSE(Shown(Modules.containAchievement)) << c.name;
        EXPECT_TRUE(Shown(Modules.*c.shown)) << c.name;
        // Puts the main screen back, since the shop row ends elsewhere and each round opens the
        // page from the menu.
        Modules.containShopItem->SetActive(false);
        Modules.containMainGame->SetActive(true);
    }
    page->ButtonRankingClick();
    Frame();
    Page()->ButtonPlayClick();
    EXPECT_TRUE(Shown(Modules.containMainGame));
    Frames(3);
    EXPECT_FALSE(Shown(page->containUIMenu)) << "play starts the run";
}

// The opponents are the country board's players at or above the best, in its order; the
// run screen aims at the last of them.
TEST_F(LeaderboardsTest, TheOpponentsOfARunAreTheCountryRowsAtOrAboveTheBest) {
    // The best equals Bob's score, which tests the boundary: 900 and 450 qualify, 300 does not.
    Modules.totalScore = 450;
    ScriptService("Ann;http://pics.test/a.png;900\nBob;Null;450\nCid;Null;300");
    BuildGame();
    Modules.ResetGame();
    Run(3.0f);
    // Three parallel lists, in which one index stands for one player. A player without a picture
    // keeps the "Null" entry, so the positions still match.
    EXPECT_EQ(Modules.fbNameEnemy, (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(Modules.fbHighScore, (std::vector<float>{900.0f, 450.0f}));
    EXPECT_EQ(Modules.fbAvatarEnemy, (std::vector<std::string>{"http://pics.test/a.png", "Null"}));
    // Set again for each country field found, so the last board request decides.
    bool askedForCountry = false;
    for (const auto& s : http.sent)
        for (const auto& [field, value] : s.form)
            if (s.url.find("GetScoreCountryVK.php") != std::string::npos && field == "country")
                askedForCountry = value == "US"; // the language's guess for English
    EXPECT_TRUE(askedForCountry);

    StartRun();
    Run(2.0f);
    const GameObject* target = Modules.panelHighScoreNow.get();
    // The null test comes first, so a missing panel fails the assertion instead of being followed.
    ASSERT_TRUE(target && target->activeInHierarchy());
    // Bob is the last and lowest of the opponents, so he is the first to beat. His name is shown
    // in capitals.
    EXPECT_EQ(ChildText(target, "TextHighScore"), "BOB");
    EXPECT_FLOAT_EQ(Modules.totalScoreNow, 450.0f);
}

// A reset forgets the last run's opponents, and a board that was still on its way for
// that run does not fill the next one.
TEST_F(LeaderboardsTest, EachResetStartsTheOpponentsAfresh) {
    http.Answer("PostScoreVK.php", "Done");
    FakeHttpReply slow;
    // Two answers are scripted for one address and served in turn: the first board request gets
    // the slow list, the second gets Ann.
    slow.body = "Old;Null;999";
    slow.delaySeconds = 30;
    http.Answer("GetScoreCountryVK.php", slow);
    http.Answer("GetScoreCountryVK.php", "Ann;Null;900");
    BuildGame();
    // Planted leftovers, which the reset must clear at once, before a frame has run.
    Modules.fbNameEnemy = {"Left"};
    Modules.fbHighScore = {1};
    Modules.fbAvatarEnemy = {"Null"};
    Modules.ResetGame();
    EXPECT_TRUE(Modules.fbNameEnemy.empty());
    Run(3.0f); // the slow board is asked for and still on its way
    Modules.ResetGame();
    // Longer than the slow reply's 30 s, so the old list has time to arrive. Were it accepted,
    // "Old" would appear beside or instead of Ann.
    Run(40.0f);
    EXPECT_EQ(Modules.fbNameEnemy, (std::vector<std::string>{"Ann"}));
}

} // namespace
} // namespace zarnivo::main_screen_test

namespace zarnivo::main_screen_test {
namespace {

// Adds a logged-in player, so the friends board and friend opponents go through the social
// controller.
class SocialBoardsTest : public LeaderboardsTest {
protected:
    // Needs the scene, so it is called after BuildGame. The returned pointer belongs to the
    // scene's object and lets a test read the counts and flags.
    FakeSocialController* LogIn() {
        GameObject* object = scene_->CreateObject("FacebookController");
        auto* social = object->AddComponent<FakeSocialController>();
        Modules.facebookController = object;
        Modules.fbID = "1029";
        Modules.fbName = "Ivy";
        return social;
    }
};

TEST_F(SocialBoardsTest, LoggedInTheFriendsBoardIsTheControllersList) {
    ScriptService("C;Null;1");
    Modules.totalScore = 77;
    BuildGame();
    FakeSocialController* social = LogIn();
    page->ButtonRankingClick();
    PageAchievement* ranks = Page();
    // Checked before a frame has run: the page picks loading over the login prompt as soon as it
    // opens.
    EXPECT_FALSE(ranks->panelFBLogin->activeSelf());
    EXPECT_TRUE(ranks->panelLoadingA->activeSelf());
    Run(3.0f);
    EXPECT_EQ(social->posts, 1);
    EXPECT_EQ(social->fetches, 1);
    // The page must lower both flags after use, or its next visit would take the old results for
    // new ones.
    EXPECT_FALSE(social->isPostDone);
    EXPECT_FALSE(social->isGetDone) << "the page took the list";
    ASSERT_TRUE(social->panelGetInfo);
    // The list was created without a parent, so finding it here shows that the page moved it.
    EXPECT_EQ(social->panelGetInfo->parent(), ranks->parentListFriend.get());
    EXPECT_FALSE(ranks->panelLoadingA->activeSelf());
    EXPECT_EQ(TextOf(ranks->fbName), "Ivy");
    EXPECT_EQ(TextOf(ranks->fbScore), "77");
    EXPECT_EQ(TextOf(ranks->fbIndex), "1");
    ranks->ButtonLoginFacebook();
    // The page's login button has to reach the controller's routine, even though the player is
    // already logged in.
    EXPECT_EQ(social->logins, 1);
}

TEST_F(SocialBoardsTest, FriendOpponentsAreLeftToTheController) {
    // With 0 the opponents come from friends; the country board tests leave this value alone.
    Modules.countryEnemy = 0;
    BuildGame();
    FakeSocialController* social = LogIn();
    // Lowered first, because it starts out true and the check below would pass without the reset
    // doing anything.
    social->getEnemy = false;
    Modules.ResetGame();
    EXPECT_TRUE(social->getEnemy);
    Run(3.0f);
    EXPECT_EQ(social->posts, 1);
    EXPECT_EQ(social->fetches, 1);
    // The score service must stay out of it completely: no post and no country board.
    EXPECT_EQ(SentTo("PostScoreVK.php") + SentTo("GetScoreCountryVK.php"), 0);
}

} // namespace
} // namespace zarnivo::main_screen_test
