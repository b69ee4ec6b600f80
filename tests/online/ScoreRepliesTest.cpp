/*
 * Checks how plain-text replies become typed values: an accepted flag, ranking rows, a mission or
 * a challenge. A ranking is split into lines and then at semicolons, and it tolerates odd lines. A
 * mission or challenge is a single record that is refused whole when one field is wrong. The rows
 * from ParseRanking feed RowsAtOrAbove, which picks opponents by score.
 */
#include "online/ScoreReplies.h"

#include <gtest/gtest.h>

namespace zarnivo {
namespace {

TEST(ScoreReplies, OnlyDoneIsAnAcceptedPost) {
    // The match is exact: a change of case, a leading space or a trailing line feed is enough to
    // refuse the reply.
    const std::pair<const char*, bool> cases[] = {
        {"Done", true},   {"done", false}, {"DONE", false}, {"Done\n", false},
        {" Done", false}, {"", false},     {"null", false},
    };
    for (const auto& [reply, done] : cases) EXPECT_EQ(IsDone(reply), done) << reply;
}

TEST(ScoreReplies, RankingRowsKeepTheirLinePositions) {
    // Bo is the second row in the list but stands on the third line, so his rank is 3: the blank
    // line uses up a place. His fourth field is ignored.
    const auto rows = ParseRanking("Ana;Null;500\n\nBo;http://pics.test/bo.png;300;extra");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0].name, "Ana");
    EXPECT_EQ((*rows)[0].rank(), 1);
    EXPECT_FALSE((*rows)[0].hasAvatar());
    EXPECT_EQ((*rows)[0].score, "500");
    EXPECT_EQ((*rows)[1].name, "Bo");
    EXPECT_EQ((*rows)[1].avatar, "http://pics.test/bo.png");
    EXPECT_TRUE((*rows)[1].hasAvatar());
    EXPECT_EQ((*rows)[1].rank(), 3);
    EXPECT_EQ((*rows)[1].scoreValue(), 300);
}

TEST(ScoreReplies, RankingFailuresAndOddLines) {
    // A failed fetch gives no list at all, so a caller has to test the result before reading rows
    // from it.
    EXPECT_FALSE(ParseRanking("null"));
    EXPECT_FALSE(ParseRanking(""));
    // "Null" is a player called Null, not a failed fetch.
    ASSERT_TRUE(ParseRanking("Null;Null;1"));
    EXPECT_EQ(ParseRanking("Null;Null;1")->size(), 1u);

    // A short line is skipped but keeps its place; a trailing line feed adds nothing.
    const auto rows = ParseRanking("short;line\nCy;;12\n");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0].rank(), 2);
    EXPECT_EQ((*rows)[0].avatar, "");
    EXPECT_FALSE((*rows)[0].hasAvatar());

    // An unreadable score gives no value, which keeps it apart from a real 0. The last text has 19
    // digits and would still fit a signed 64-bit number, so it is refused by a tighter limit than
    // overflow.
    const std::pair<const char*, std::optional<long long>> scores[] = {
        {"0", 0},
        {"900", 900},
        {"999999999999", 999999999999LL},
        {"", std::nullopt},
        {"-5", std::nullopt},
        {"12a", std::nullopt},
        {"1.5", std::nullopt},
        {"1234567890123456789", std::nullopt},
    };
    for (const auto& [score, value] : scores)
        EXPECT_EQ((RankingRow{"n", "Null", score, 0}.scoreValue()), value) << score;
}

TEST(ScoreReplies, OpponentsAreTheRowsAtOrAboveTheBestScore) {
    const auto rows = ParseRanking("A;Null;900\nB;http://p.test/b.png;450\nC;Null;300\nD;Null;n/a");
    ASSERT_TRUE(rows);
    // The limit is inclusive: 450 keeps A and B, 450.5 leaves only A with 900, and 0 keeps the
    // three rows whose score can be read.
    const std::vector<RankingRow> opponents = RowsAtOrAbove(*rows, 450.0f);
    ASSERT_EQ(opponents.size(), 2u);
    EXPECT_EQ(opponents[0].name, "A");
    EXPECT_EQ(opponents[1].name, "B");
    EXPECT_EQ(RowsAtOrAbove(*rows, 450.5f).size(), 1u);
    EXPECT_EQ(RowsAtOrAbove(*rows, 0.0f).size(), 3u) << "an unreadable score is never an opponent";
}

TEST(ScoreReplies, MissionRecords) {
    // Numbers are taken by position: the third to sixth fields are 3, 25, 1 and 5, and text keeps
    // the whole record as received.
    const auto mission = ParseMission("2026-12-26;7;3;25;1;5");
    ASSERT_TRUE(mission);
    EXPECT_EQ(mission->text, "2026-12-26;7;3;25;1;5");
    EXPECT_EQ(mission->indexItem, 3);
    EXPECT_EQ(mission->totalItem, 25);
    EXPECT_EQ(mission->indexBonus, 1);
    EXPECT_EQ(mission->totalBonus, 5);

    // The numeric fields take digits only, so a sign, a blank before the 25 or an empty last field
    // refuses the whole record.
    const char* refused[] = {
        "null",
        "",
        "a;b;3;25;1",     // five fields
        "a;b;3;25;1;5;6", // seven fields
        "a;b;x;25;1;5",
        "a;b;3;-2;1;5",
        "a;b;3; 25;1;5",
        "a;b;3;25;1;",           // not plain digits
        "a;b;3;0;1;5",           // nothing to collect would never complete
        "a;b;3;25;5;5",          // no sixth reward kind
        "a;b;3;25;1;1000000000", // beyond any counter
    };
    for (const char* reply : refused) EXPECT_FALSE(ParseMission(reply)) << reply;
}

TEST(ScoreReplies, ChallengeRecords) {
    // The last field is itself a pair split at the comma, 5 and 9 here, and the word is also cut
    // into one string per letter.
    const auto challenge = ParseChallenge("2026-12-26;8;RUN;0;5,9");
    ASSERT_TRUE(challenge);
    EXPECT_EQ(challenge->word, "RUN");
    EXPECT_EQ(challenge->letters, (std::vector<std::string>{"R", "U", "N"}));
    EXPECT_EQ(challenge->indexBonus, 0);
    EXPECT_EQ(challenge->minBonus, 5);
    EXPECT_EQ(challenge->maxBonus, 9);
    // Equal bounds are a valid range; only a minimum above the maximum, such as 9,5 below, is
    // refused.
    const auto equal = ParseChallenge("d;1;GO;4;3,3");
    ASSERT_TRUE(equal);
    EXPECT_EQ(equal->minBonus, 3);
    EXPECT_EQ(equal->maxBonus, 3);

    const char* refused[] = {
        "null",
        "",
        "d;1;RUN;0",
        "d;1;RUN;0;5,9;x", // four and six fields
        "d;1;RUN;0;5,9\n", // the record runs to the last digit
        "d;1;;0;5,9",      // no word
        "d;1;RUN;7;5,9",   // no such reward kind
        "d;1;RUN;0;9,5",
        "d;1;RUN;0;5",
        "d;1;RUN;0;5,",
        "d;1;RUN;0;5,9,11",
        "d;1;RUN;0;a,9",
    };
    for (const char* reply : refused) EXPECT_FALSE(ParseChallenge(reply)) << reply;
    // Each kind of record is refused where the other is expected.
    EXPECT_FALSE(ParseChallenge("2026-12-26;7;3;25;1;5"));
    // The field counts already tell the two apart: a mission has six fields and a challenge five.
    EXPECT_FALSE(ParseMission("2026-12-26;8;RUN;0;5,9"));
}

} // namespace
} // namespace zarnivo
