// The mission and challenge of the day, made up or read from an operator's file.
#include "DailyRecords.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using namespace zarnivo::scored;
using namespace std::chrono;

// Empty fields are kept: "a;;b" gives three parts and "" gives one empty part. A size check on the
// result therefore counts the separators exactly.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(sep, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// Takes digits only, so a sign or a space fails the test. The EXPECT checks do not stop the
// function: std::stoi still runs and throws if there is no number to read, which gtest also
// reports as a failure.
int Number(const std::string& field) {
    EXPECT_FALSE(field.empty());
    EXPECT_EQ(field.find_first_not_of("0123456789"), std::string::npos) << field;
    return std::stoi(field);
}

// Walks 400 days from 1 January 2026, so the run crosses a month's end many times and a year's end
// once. The small catalogue of four items and three letters lets the run meet each item.
TEST(DailyRecords, MadeUpRecordsStayInsideTheCatalogues) {
    const Catalogue catalogue{4, "XYZ"};
    const DailyRecords records(catalogue);
    const sys_days first = year{2026} / 1 / 1;
    std::set<int> items, kinds;
    std::string yesterday;
    for (int d = 0; d < 400; ++d) {
        const sys_days day = first + days{d};
        const auto m = Split(records.Mission(day), ';');
        ASSERT_EQ(m.size(), 6u);
        // The date is packed as one number, year * 10000 + month * 100 + day, so 26 December 2026
        // reads 20261226.
        EXPECT_EQ(Number(m[0]),
                  static_cast<int>(year_month_day{day}.year()) * 10000 +
                      static_cast<int>(static_cast<unsigned>(year_month_day{day}.month())) * 100 +
                      static_cast<int>(static_cast<unsigned>(year_month_day{day}.day())));
        items.insert(Number(m[2]));
        EXPECT_GE(Number(m[3]), 1);
        kinds.insert(Number(m[4]));
        EXPECT_GE(Number(m[5]), 1);

        const std::string text = records.Challenge(day);
        const auto c = Split(text, ';');
        ASSERT_EQ(c.size(), 5u);
        EXPECT_EQ(c[0], m[0]);
        EXPECT_FALSE(c[2].empty());
        EXPECT_EQ(c[2].find_first_not_of(catalogue.letters), std::string::npos) << c[2];
        // Missions and challenges share one set of reward kinds, which is compared as a whole
        // after the loop.
        kinds.insert(Number(c[3]));
        const auto range = Split(c[4], ',');
        ASSERT_EQ(range.size(), 2u);
        EXPECT_LT(Number(range[0]), Number(range[1]));
        EXPECT_NE(text, yesterday);
        yesterday = text;
        // A newly built object must agree with the one used all along, so a record may depend on
        // the day and the catalogue but not on earlier calls or on a seed drawn per process.
        EXPECT_EQ(records.Mission(day), DailyRecords(catalogue).Mission(day)) << "the same on every instance";
    }
    // Equality checks both directions: no index outside 0 to 3 turned up, and none of the four was
    // left out over the 400 days. The same holds for the reward kinds 0 to 4.
    EXPECT_EQ(items, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST(DailyRecords, AnOperatorsFileGivesDatedRecordsThenItsRotation) {
    const DailyRecords records = DailyRecords::FromToml(R"(
[catalogue]
missionItems = 3
letters = "ABCNRU"

[[mission]]
date = 2026-12-26
id = 41
item = 2
count = 5
reward = 0
amount = 500

[[mission]]
item = 0
count = 3
reward = 1
amount = 2

[[challenge]]
word = "RUN"
reward = 4
min = 5
max = 9
)",
                                                        "daily.toml");
    const sys_days christmas = year{2026} / 12 / 25;
    // The dated entry is used on its own day and keeps its given id, 41.
    EXPECT_EQ(records.Mission(christmas + days{1}), "20261226;41;2;5;0;500");
    // No entry is dated the 25th, so the undated one serves. It gives no id, and the expected 2
    // matches its place as the second mission in the file; the only challenge likewise gets 1.
    EXPECT_EQ(records.Mission(christmas), "20261225;2;0;3;1;2");
    EXPECT_EQ(records.Challenge(christmas), "20261225;1;RUN;4;5,9");
}

// Each case pairs a file with a piece of text its error message must hold, so the operator learns
// which entry or key to mend. The last case is broken TOML, where the message must give the file
// name and line instead.
TEST(DailyRecords, FaultyFilesAreRefusedWithTheEntryNamed) {
    const struct {
        const char* toml;
        const char* names;
    } cases[] = {
        {"[[mission]]\nitem = 8\ncount = 1\nreward = 0\namount = 1\n", "mission 1"},
        {"[[mission]]\nitem = 0\ncount = 1\nreward = 5\namount = 1\n", "\"reward\""},
        {"[[mission]]\nitem = 0\ncount = 0\nreward = 0\namount = 1\n", "\"count\""},
        {"[[mission]]\nitem = -1\ncount = 1\nreward = 0\namount = 1\n", "\"item\""},
        {"[[mission]]\nitem = 0\ncount = 1\nreward = 0\n", "\"amount\" is missing"},
        {"[[challenge]]\nword = \"RUN\"\nreward = 0\nmin = 3\nmax = 3\n", "\"min\""},
        {"[[challenge]]\nword = \"run\"\nreward = 0\nmin = 1\nmax = 3\n", "letter catalogue"},
        {"[[challenge]]\nword = \"R;N\"\nreward = 0\nmin = 1\nmax = 3\n", "letter catalogue"},
        {"[[mission]]\nitem = 0\ncount = 1\nreward = 0\namount = 1\ncolour = 2\n", "unknown key"},
        {"mission = 3\n", "[[mission]]"},
        {"[catalogue]\nletters = \"A;B\"\n", "letters"},
        {"[[mission]\n", "daily.toml:1"},
    };
    // Only std::runtime_error is caught. An exception of an unrelated type leaves the loop and
    // fails the test, so the type is part of what is checked.
    for (const auto& c : cases) {
        try {
            DailyRecords::FromToml(c.toml, "daily.toml");
            ADD_FAILURE() << "accepted: " << c.toml;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
        }
    }
}

} // namespace
