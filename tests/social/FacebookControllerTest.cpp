/*
 * Drives the social-network controller and the invite, share and rate code against a scripted
 * network, and checks what reaches the game record, the save keys and the outgoing calls. A test
 * scripts replies by path with Answer, triggers one action, ticks the scene with Frames so the
 * replies can be worked through, then reads Modules, network.calls and the saved keys. The aliases
 * of FacebookFixture add no behaviour; they only sort the tests into suites. The reply parser and
 * the invitation payout are also called directly, with no request sent.
 */
#include "social/FacebookFixture.h"

#include "core/Modules.h"
#include "social/MessageInviteFB.h"
#include "social/MessageRate.h"
#include "social/MessageShareFB.h"
#include "text/AllLanguages.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zarnivo {
namespace {

// Entries keep the order they are given in, which the board tests rely on. An empty list gives
// {"data":[]}, because data starts as an explicit array; a default json value would be dumped as
// null.
std::string ScoresReply(const std::vector<std::tuple<long long, std::string, std::string>>& entries) {
    nlohmann::json data = nlohmann::json::array();
    for (const auto& [score, name, id] : entries)
        data.push_back({{"score", score}, {"user", {{"name", name}, {"id", id}}}});
    return nlohmann::json{{"data", data}}.dump();
}

// The first field of that name wins. A missing field yields "(none)", so a failed check tells it
// apart from a field that was sent empty.
std::string FormValue(const HttpForm& form, const std::string& name) {
    for (const HttpField& field : form)
        if (field.name == name) return field.value;
    return "(none)";
}

using FacebookLogin = FacebookFixture;

// The bonus is added to what the player already has: 250 + 10000 = 10250.
TEST_F(FacebookLogin, FirstLoginPaysTenThousandOnceAndFetchesNameAndPicture) {
    network.loginUser = "1001";
    network.Answer("/me", {true, R"({"first_name":"Ann","id":"1001"})"});
    network.Answer("/me/picture", {false, {}});
    Modules.totalCoin = 250;
    controller->FBlogin();
    Frames(3);
    EXPECT_EQ(Modules.totalCoin, 10250);
    EXPECT_EQ(Modules.bonusFacebook, "Yes");
    EXPECT_TRUE(Saved("SaveCoin"));
    EXPECT_TRUE(Saved("SaveBonusFacebook"));
    EXPECT_EQ(Modules.fbName, "Ann");
    EXPECT_EQ(Modules.fbID, "1001");
    // No picture came back: the address stays as it was.
    EXPECT_EQ(Modules.fbLinkAvatar, "Null");
    // CallsTo matches the path without its query, so the request for /me?fields=first_name is
    // found under "/me".
    ASSERT_EQ(network.CallsTo("/me").size(), 1u);
    EXPECT_EQ(network.CallsTo("/me").front().query, "/me?fields=first_name");

    // bonusFacebook is "Yes" by now, so a second login must leave 10250 and not reach 20250.
    controller->FBlogin();
    Frames(3);
    EXPECT_EQ(Modules.totalCoin, 10250);
}

// The failed attempt leaves bonusFacebook at "No", so the later good login still pays. That
// payment hangs on the login alone: the 10000 coins arrive although the /me request fails.
TEST_F(FacebookLogin, AFailedLoginPaysNothingAndANameErrorKeepsTheName) {
    network.loginUser = "";
    Modules.fbName = "Player";
    controller->FBlogin();
    Frames(3);
    EXPECT_EQ(Modules.totalCoin, 0);
    EXPECT_EQ(Modules.bonusFacebook, "No");

    network.loginUser = "1001";
    network.Answer("/me", {false, {}});
    controller->FBlogin();
    Frames(3);
    EXPECT_EQ(Modules.fbName, "Player");
    EXPECT_EQ(Modules.totalCoin, 10000);
}

using FacebookScores = FacebookFixture;

// The stored score is read first; the better of it and the local best is what is posted.
TEST_F(FacebookScores, PostsTheBetterOfTheStoredScoreAndTheLocalBest) {
    // When hasStored is false the reply carries an empty list and the stored number is not used.
    struct Case {
        long long stored;
        bool hasStored;
        float best;
        const char* posted;
    };
    // The local best is rounded to the nearest whole number: 500.4 is posted as 500 and 1200.6 as
    // 1201. A tie, 500 against 500, is still posted.
    for (const Case& c : {Case{9000, true, 500.0f, "9000"}, Case{300, true, 500.4f, "500"},
                          Case{500, true, 500.0f, "500"}, Case{0, false, 1200.6f, "1201"}}) {
        SCOPED_TRACE(c.posted);
        // Calls left from the fixture's start and from earlier cases would otherwise be counted,
        // and the check for exactly one post would fail from the second case on.
        network.calls.clear();
        LogIn("1001");
        network.Answer("/1001/scores", {true, c.hasStored ? ScoresReply({{c.stored, "Ann Lee", "1001"}})
                                                           : ScoresReply({})});
        network.Answer("/me/scores", {true, R"({"success":true})"});
        Modules.totalScore = c.best;
        // The previous case left this true; without the reset the last check would pass even if
        // nothing had finished.
        controller->isPostDone = false;
        controller->PostScore(true);
        // Two requests run one after the other here, since the post needs the answer to the read.
        Frames(4);
        const auto posts = network.CallsTo("/me/scores");
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts.front().method, GraphMethod::POST);
        EXPECT_EQ(FormValue(posts.front().form, "score"), c.posted);
        EXPECT_TRUE(controller->isPostDone);
    }
}

// With the stored score unknown, posting 10 could replace a higher one, so no post goes out.
// isPostDone must turn true all the same, or whatever waits for it would never go on.
TEST_F(FacebookScores, AnUnreadableStoredScoreIsNotOverwrittenButTheBoardStillLoads) {
    LogIn("1001");
    network.Answer("/1001/scores", {false, {}});
    Modules.totalScore = 10.0f;
    controller->PostScore(true);
    Frames(4);
    EXPECT_TRUE(network.CallsTo("/me/scores").empty());
    EXPECT_TRUE(controller->isPostDone);
}

TEST_F(FacebookScores, LoggedOutRequestsWait) {
    controller->PostScore(true);
    controller->checkScore = false;
    controller->GetScores();
    Frames(3);
    // The single call is the "init" from the fixture's start, so neither request was sent. Both
    // done flags stay false: logged out means still pending, not finished.
    EXPECT_TRUE(network.calls.size() == 1u && network.calls.front().what == "init");
    EXPECT_FALSE(controller->isPostDone);
    EXPECT_FALSE(controller->isGetDone);
}

TEST_F(FacebookScores, FriendsBoardListsFirstNamesInOrderAndFillsTheOpponents) {
    LogIn("1001");
    // Against a best of 450, Mary (900) and Bo (450) qualify as opponents and Cy (300) does not.
    // Ann also has 450 but carries the logged-in id 1001, so she is left out.
    network.Answer("/app/scores", {true, ScoresReply({{900, "Mary Ann Jones", "2002"},
                                                      {450, "Ann Lee", "1001"},
                                                      {450, "Bo", "3003"},
                                                      {300, "Cy Young", "4004"}})});
    Modules.countryEnemy = 0;
    Modules.totalScore = 450.0f;
    controller->getEnemy = true;
    controller->checkScore = false;
    controller->GetScores();
    Frames(3);
    EXPECT_EQ(network.CallsTo("/app/scores").front().query, "/app/scores?fields=score,user.limit(30)");
    const std::vector<std::vector<std::string>> rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    // Only the first word of a name is shown, and the index counts from 1.
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Mary", "900", "1"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Ann", "450", "2"}));
    EXPECT_EQ(rows[3], (std::vector<std::string>{"Cy", "300", "4"}));
    // Odd rows take the list's line colour.
    GameObject* content = GetChildObject(controller->panelGetInfo.get(), "Content");
    EXPECT_EQ(content->children()[1]->GetComponent<Image>()->color, Modules.colorListLine);
    EXPECT_NE(content->children()[0]->GetComponent<Image>()->color, Modules.colorListLine);
    // Friends at or above the best score are the opponents; the player is not one.
    EXPECT_EQ(Modules.fbNameEnemy, (std::vector<std::string>{"Mary", "Bo"}));
    // The enemy lists run in parallel: the same position in the name, score and avatar lists
    // belongs to one friend.
    EXPECT_EQ(Modules.fbHighScore, (std::vector<float>{900.0f, 450.0f}));
    EXPECT_EQ(Modules.fbAvatarEnemy.front(), "https://graph.test/2002/picture?g&width=128&height=128");
    EXPECT_TRUE(controller->isGetDone);
    // getEnemy is a one-time request, cleared once the opponents are filled in.
    EXPECT_FALSE(controller->getEnemy);

    // The next fetch replaces the list rather than adding to it.
    network.Answer("/app/scores", {true, ScoresReply({{10, "Solo", "1001"}})});
    controller->GetScores();
    Frames(3);
    EXPECT_EQ(Rows().size(), 1u);

    // A failed fetch keeps the board that is shown, and still ends the wait for it.
    network.Answer("/app/scores", {false, {}});
    // The earlier fetches left this true, so it is lowered to prove that the failed one raises it.
    controller->isGetDone = false;
    controller->GetScores();
    Frames(3);
    EXPECT_EQ(Rows().size(), 1u);
    EXPECT_TRUE(controller->isGetDone);
}

// Three of the six entries survive. A score sent as the text "77" is read as 77, and a name that
// is a number becomes empty text while its score of 12 is kept.
TEST(FacebookReplies, MalformedScoreEntriesAreSkipped) {
    const auto scores = FacebookController::DeserializeScores(
        R"({"data":[{"score":"77","user":{"name":"A","id":"1"}},{"score":5},7,{"user":[]},)"
        R"({"score":1e300,"user":{"name":"B","id":"2"}},{"score":12,"user":{"name":3,"id":"3"}}]})");
    ASSERT_EQ(scores.size(), 3u);
    EXPECT_EQ(scores[0].score, 77);
    EXPECT_EQ(scores[2].name, "");
    EXPECT_EQ(scores[2].score, 12);
    // Empty text, a wrong root or data type, cut-off JSON and an invalid byte must each give an
    // empty list, not an exception.
    for (const char* broken : {"", "null", "[]", R"({"data":{}})", "{\"data\":[", "\xff"})
        EXPECT_TRUE(FacebookController::DeserializeScores(broken).empty()) << broken;
}

using FacebookInvite = FacebookFixture;

// Each recipient is worth 300 coins, and what is paid comes off coinMaxInvite.
TEST_F(FacebookInvite, InvitationCoinsArePaidPerRecipientUpToTheDaysCap) {
    struct Case {
        const char* reply;
        int capBefore;
        int paid;
        int capAfter;
    };
    // Twenty recipients would earn 6000 but the cap cuts that to 5000; three earn 900 and leave
    // 4100; with only 200 left, three earn 200. The recipients may come as comma-separated text or
    // as an array, and an empty text counts as nobody, not as one.
    const Case cases[] = {
        {R"({"request":"r","to":"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20"})", 5000, 5000, 0},
        {R"({"request":"r","to":"1,2,3"})", 5000, 900, 4100},
        {R"({"request":"r","to":["1","2"]})", 5000, 600, 4400},
        {R"({"request":"r","to":"1,2,3"})", 200, 200, 0},
        {R"({"request":"r","to":""})", 5000, 0, 5000},
        {R"({"request":"r"})", 5000, 0, 5000},
        {"not json", 5000, 0, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        Modules.totalCoin = 100;
        Modules.coinMaxInvite = c.capBefore;
        MessageInviteFB::RewardInviteFB(c.reply);
        EXPECT_EQ(Modules.totalCoin, 100 + c.paid);
        EXPECT_EQ(Modules.coinMaxInvite, c.capAfter);
    }
}

// Three recipients at 300 coins give 900. The direct invitation sends a request too, yet the total
// must stay at 900.
TEST_F(FacebookInvite, TheDialogsInvitationPaysButTheDirectOneDoesNot) {
    network.requestReply = {true, R"({"to":"1,2,3"})"};
    Modules.totalCoin = 0;
    controller->SendInvite(true);
    Frames(3);
    EXPECT_EQ(Modules.totalCoin, 900);
    EXPECT_TRUE(Saved("SaveCheckInviteFB"));
    ASSERT_EQ(network.calls.back().what, "request");
    EXPECT_EQ(FormValue(network.calls.back().form, "max_recipients"), "100");
    EXPECT_EQ(FormValue(network.calls.back().form, "title"), AllLanguages::menuTitleInvite[0]);

    controller->InviteFacebook();
    Frames(3);
    EXPECT_EQ(Modules.totalCoin, 900);
    EXPECT_EQ(network.calls.back().what, "request");
    EXPECT_EQ(network.calls.back().query, AllLanguages::menuMessageInvite[0]);
}

using FacebookShare = FacebookFixture;

// The hero is unlocked whatever the share's result, so CheckReceivedFB turns true even with
// shareOk off.
TEST_F(FacebookShare, ASharedLinkUnlocksTheHeroEvenWhenTheShareFails) {
    network.shareOk = false;
    Modules.totalScore = 1250.0f;
    ASSERT_FALSE(CheckReceivedFB());
    ClickShareFB();
    Frames(3);
    ASSERT_EQ(network.calls.back().what, "share");
    EXPECT_EQ(network.calls.back().query, Modules.linkChange + "?index=0");
    EXPECT_EQ(FormValue(network.calls.back().form, "title"), "Quobble");
    const std::string text = FormValue(network.calls.back().form, "description");
    EXPECT_EQ(text, "Zarnivo is a fun, addicting, endless running game. I scored 1250 " + AllLanguages::menuInforEnd[0]);
    // Guards the place where the sentences are joined: no doubled full stop may appear.
    EXPECT_EQ(text.find(".."), std::string::npos);
    EXPECT_TRUE(CheckReceivedFB());
    EXPECT_TRUE(Saved("SaveHeroUnlock"));

    // Once received it is never added twice.
    saved.clear();
    RewardShareFB(true);
    EXPECT_EQ(std::count(Modules.listHeroUnlock.begin(), Modules.listHeroUnlock.end(), Modules.codeHeroReward), 1);
    // The saved keys were cleared just before, so this speaks for the repeated reward alone.
    EXPECT_FALSE(Saved("SaveHeroUnlock"));
}

using FacebookDialogs = FacebookFixture;

TEST_F(FacebookDialogs, TheRatePromptFillsInTheLanguageOpensTheStorePageAndCloses) {
    GameObject* box = scene->CreateObject("RateBox");
    auto* rate = box->AddComponent<MessageRate>();
    rate->textTitle = scene->CreateObject("Title", box)->AddComponent<Text>();
    rate->textNote = scene->CreateObject("Note", box)->AddComponent<Text>();
    rate->textButton = scene->CreateObject("Button", box)->AddComponent<Text>();
    // An index other than 0 shows that texts and fonts are picked by language and are not simply
    // the first entries.
    Modules.indexLanguage = 6;
    rate->StartShowMessage();
    EXPECT_EQ(rate->textTitle->text, AllLanguages::menuRate[6]);
    EXPECT_EQ(rate->textNote->text, AllLanguages::menuNoteRate[6]);
    EXPECT_EQ(rate->textNote->font, AllLanguages::FontB(6));
    EXPECT_EQ(rate->textButton->font, AllLanguages::FontA(6));

    // Must be set before the click, which opens the address held in the settings.
    Platform::Current().settings.storePageUrl = "https://store.test/zarnivo";
    rate->ButtonRateClick();
    EXPECT_EQ(device.openedUrls, (std::vector<std::string>{"https://store.test/zarnivo"}));
    EXPECT_EQ(Modules.clickRate, 1);
    EXPECT_TRUE(Saved("SaveRateGame"));
    EXPECT_FALSE(box->activeSelf());
}

TEST_F(FacebookDialogs, TheShareDialogSharesAndClosesWhileTheControllerWaitsForTheResult) {
    GameObject* box = scene->CreateObject("ShareFBBox");
    auto* share = box->AddComponent<MessageShareFB>();
    share->ButtonShareClick();
    // The box is already off before any frame runs, so the share and the unlock below cannot
    // depend on the dialog staying active.
    EXPECT_FALSE(box->activeSelf());
    Frames(3);
    EXPECT_EQ(network.calls.back().what, "share");
    EXPECT_TRUE(CheckReceivedFB());
}

} // namespace
} // namespace zarnivo
