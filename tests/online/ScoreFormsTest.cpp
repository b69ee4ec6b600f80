/*
 * Pins the forms that go out for a score post, the rankings and the two records. Whole HttpForm
 * values are compared, so the names, the text and the order of the fields are all part of the
 * contract. An empty avatar or country goes out as the word "Null", not as an empty value.
 */
#include "online/ScoreForms.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace zarnivo {
namespace {

TEST(ScoreForms, ScoresRoundToTheNearestHalvesToEven) {
    // The pairs 2.5 to "2" and 3.5 to "4" rule out both plain truncation and rounding halves up.
    // 123456.5f is exact in a float, so it is a true half and goes down to the even 123456.
    // Negative, NaN and infinite scores all become "0".
    const std::pair<float, const char*> cases[] = {
        {2.5f, "2"},  {3.5f, "4"},           {0.5f, "0"},
        {1.5f, "2"},  {2.4f, "2"},           {2.6f, "3"},
        {0.0f, "0"},  {123456.5f, "123456"}, {1e9f, "1000000000"},
        {-3.0f, "0"}, {std::nanf(""), "0"},  {std::numeric_limits<float>::infinity(), "0"},
    };
    for (const auto& [score, text] : cases) EXPECT_EQ(ScoreText(score), text) << score;
}

TEST(ScoreForms, PostScoreCarriesEveryFieldInOrder) {
    ScorePost post;
    post.idUser = "abc123";
    post.name = "Ana & Bo";
    post.avatar = "";
    post.totalScore = 3.5f;
    post.country = "";
    post.win = 2;
    post.lose = 1;
    post.fail = 0;
    const HttpForm expected = {
        {"table", "useZarnivo"}, {"idUser", "abc123"}, {"name", "Ana & Bo"}, {"avatar", "Null"},
        {"score", "4"},          {"country", "Null"},  {"win", "2"},         {"lose", "1"},
        {"fail", "0"},
    };
    EXPECT_EQ(PostScoreForm(post), expected);
    // A space becomes "+" and the ampersand in the name becomes "%26", so a name cannot split its
    // field in two.
    EXPECT_EQ(EncodeForm(PostScoreForm(post)), "table=useZarnivo&idUser=abc123&name=Ana+%26+Bo&avatar=Null&"
                                               "score=4&country=Null&win=2&lose=1&fail=0");

    post.avatar = "https://pics.test/a.png?s=1";
    post.country = "VN";
    const HttpForm form = PostScoreForm(post);
    // Index 3 is the avatar and 5 the country, by the order checked above. The form holds the raw
    // address; escaping is left to EncodeForm.
    EXPECT_EQ(form[3].value, "https://pics.test/a.png?s=1");
    EXPECT_EQ(form[5].value, "VN");
}

TEST(ScoreForms, RankingAndRecordRequests) {
    const HttpForm board = {{"table", "useZarnivo"}, {"limit", "30"}};
    EXPECT_EQ(WorldRankingForm(), board);
    EXPECT_EQ(RaceRankingForm(), board);
    EXPECT_EQ(CountryRankingForm(""),
              (HttpForm{{"table", "useZarnivo"}, {"limit", "30"}, {"country", "Null"}}));
    EXPECT_EQ(CountryRankingForm("HK"),
              (HttpForm{{"table", "useZarnivo"}, {"limit", "30"}, {"country", "HK"}}));
    EXPECT_EQ(MissionForm(), (HttpForm{{"table", "MissionsKavo"}}));
    EXPECT_EQ(ChallengeForm(), (HttpForm{{"table", "ChallengeKavo"}}));
}

} // namespace
} // namespace zarnivo
