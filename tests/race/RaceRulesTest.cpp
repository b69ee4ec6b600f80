/*
 * Checks two sets of race rules that need no scene or network: joining and splitting lists of
 * names, and the coins due at a given number of wins.
 */
#include "race/DataArray.h"
#include "race/RaceMilestones.h"

#include <gtest/gtest.h>

namespace zarnivo {
namespace {

TEST(RaceRules, NameListsJoinWithoutTrailingSeparatorAndSplitKeepingEmptyPieces) {
    EXPECT_EQ(ImportDataArray({"A", "B"}, ';'), "A;B");
    EXPECT_EQ(ImportDataArray({"Solo"}, ';'), "Solo");
    EXPECT_EQ(ImportDataArray({}, ';'), "");
    EXPECT_EQ(ExportDataArray("A;B", ';'), (std::vector<std::string>{"A", "B"}));
    // Three separators make four pieces, so the doubled one and the trailing one each leave an
    // empty name.
    EXPECT_EQ(ExportDataArray("A;;B;", ';'), (std::vector<std::string>{"A", "", "B", ""}));
    EXPECT_EQ(ExportDataArray("", ';'), (std::vector<std::string>{""}));
}

TEST(RaceRules, WinBonusesPayOnceEachAndAddUpWhicheverIsSkipped) {
    struct Case {
        int totalWin, bonusWin;
        WinBonus expected;
    };
    // At 30 wins with no bonus taken all three are due: 1000 + 5000 + 10000 = 16000. With bonus 1
    // taken the first drops out, leaving 15000, and with bonus 2 only 10000 remains.
    const Case cases[] = {
        {1, 0, {0, 0, 0}},        {2, 0, {0, 0, 0}},         {3, 0, {1000, 3, 1}},     {9, 0, {1000, 3, 1}},
        {4, 1, {0, 0, 1}},        {10, 0, {6000, 10, 2}},    {10, 1, {5000, 10, 2}},   {29, 2, {0, 0, 2}},
        {30, 0, {16000, 30, 3}},  {30, 1, {15000, 30, 3}},   {30, 2, {10000, 30, 3}},  {100, 3, {0, 0, 3}},
        {101, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const WinBonus got = WinMilestone(c.totalWin, c.bonusWin);
        EXPECT_EQ(got.coins, c.expected.coins) << c.totalWin << " wins, bonus " << c.bonusWin;
        EXPECT_EQ(got.milestone, c.expected.milestone) << c.totalWin << " wins, bonus " << c.bonusWin;
        EXPECT_EQ(got.bonusWin, c.expected.bonusWin) << c.totalWin << " wins, bonus " << c.bonusWin;
    }
}

} // namespace
} // namespace zarnivo
