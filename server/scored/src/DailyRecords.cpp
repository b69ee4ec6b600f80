/*
 * Builds the semicolon-separated text that names the mission and the challenge of a day. An
 * instance holds either operator records, parsed and checked once by FromToml, or none, and then
 * each reply is generated from the day number by a seeded generator. Missions and challenges take
 * that choice separately, so a file listing only missions still gets generated challenges. The
 * catalogue is read before the records because items and words are checked against it, and the
 * generators draw from it too. A fault in a file throws before any instance is returned, so a
 * half-read list is never served.
 */
#include "DailyRecords.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <toml++/toml.h>

namespace zarnivo::scored {

namespace {

using std::chrono::sys_days;

// The splitmix64 step: an added constant, then shifts and multiplications that spread each input
// bit over the whole word, so neighbouring day numbers give unrelated states. Changing a constant
// changes every generated record.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A small generator seeded by the day, so every instance makes the same record.
class DayDice {
public:
    // The salt keeps the mission and the challenge of one day on different sequences.
    DayDice(sys_days day, std::uint64_t salt)
        : state_(Mix(static_cast<std::uint64_t>(day.time_since_epoch().count()) ^ salt)) {}
    // Advances the state, then reduces it to 0 to n - 1. n must be positive: zero would divide by
    // zero. Each call moves the sequence on, so adding, removing or reordering draws changes the
    // values that follow.
    int Below(int n) {
        state_ = Mix(state_);
        return static_cast<int>(state_ % static_cast<std::uint64_t>(n));
    }
    // Both ends are included: Between(3, 10) is 3 + Below(8), so 3 to 10.
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }

private:
    std::uint64_t state_;
};

// Words of the run and the city; a catalogue without their letters gets letters instead.
constexpr std::array<const char*, 16> kWords = {"RUN",    "JUMP", "COIN",   "DASH",   "ROLL",  "TRAIN",
                                                "CITY",   "ZOOM", "MAGNET", "ROCKET", "BOARD", "SPRINT",
                                                "ESCAPE", "KEYS", "STREET", "ZARNIVO"};

// Four-digit years give eight characters, such as 20261226, which fit the buffer with the closing
// zero.
std::string DateText(sys_days day) {
    const std::chrono::year_month_day ymd{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return text;
}

// Days since 1970-01-01; 2026-12-26 is 20813.
unsigned DayNumber(sys_days day) {
    return static_cast<unsigned>(day.time_since_epoch().count());
}

// A record dated for the day wins, the first one if several share the date. Otherwise the undated
// ones take turns in file order: with three of them, day 20813 gives 20813 % 3 = 2, the third, and
// the next day the first. A dated day still uses up its turn in the rotation. Returns null when
// nothing is dated for the day and nothing is undated. The pointer leads into `records`, so it
// lasts only while that vector is unchanged.
template <typename Record> const Record* Pick(const std::vector<Record>& records, sys_days day) {
    for (const Record& r : records)
        if (r.date && *r.date == day) return &r;
    std::vector<const Record*> rotation;
    for (const Record& r : records)
        if (!r.date) rotation.push_back(&r);
    if (rotation.empty()) return nullptr;
    return rotation[DayNumber(day) % rotation.size()];
}

[[noreturn]] void Refuse(const std::string& where, const std::string& why) {
    throw std::runtime_error(where + ": " + why);
}

// Stops a misspelt optional key from passing unnoticed: a mistyped "date" would otherwise turn a
// dated record into one of the rotation.
void OnlyKeys(const toml::table& table, std::set<std::string> allowed, const std::string& where) {
    for (const auto& [key, value] : table) {
        (void)value;
        if (!allowed.count(std::string(key.str())))
            Refuse(where, "unknown key \"" + std::string(key.str()) + "\"");
    }
}

// Reads a whole number from 0 to 999999999, a range that always fits an int. A missing key takes
// the fallback if there is one and is refused otherwise; a present but wrong value is refused even
// when a fallback exists.
int Integer(const toml::table& table, const char* key, const std::string& where,
            std::optional<int> fallback = {}) {
    const toml::node* node = table.get(key);
    if (!node) {
        if (fallback) return *fallback;
        Refuse(where, std::string("\"") + key + "\" is missing");
    }
    const auto value = node->value<std::int64_t>();
    // value() may convert from another TOML type, so the node's own type is checked as well.
    if (!node->is_integer() || !value || *value < 0 || *value >= 1'000'000'000)
        Refuse(where, std::string("\"") + key + "\" must be a whole number from 0 to 999999999");
    return static_cast<int>(*value);
}

// No "date" key means the rotation. A quoted string or a date with a time is refused, since
// is_date() accepts a plain TOML date only.
std::optional<sys_days> Date(const toml::table& table, const std::string& where) {
    const toml::node* node = table.get("date");
    if (!node) return std::nullopt;
    const auto date = node->value<toml::date>();
    if (!node->is_date() || !date) Refuse(where, "\"date\" must be a date such as 2026-12-26");
    const std::chrono::year_month_day ymd{std::chrono::year{date->year}, std::chrono::month{date->month},
                                          std::chrono::day{date->day}};
    return sys_days{ymd};
}

// Only the upper end needs a test here, because Integer has already refused negative numbers.
void CheckReward(int reward, const std::string& where) {
    if (reward >= kRewardKinds) Refuse(where, "\"reward\" must be 0 to 4");
}

} // namespace

// Leaves both lists empty, which is what makes Mission and Challenge generate their records.
// FromToml starts from this state and fills the lists.
DailyRecords::DailyRecords(Catalogue catalogue) : catalogue_(std::move(catalogue)) {}

DailyRecords DailyRecords::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return FromToml(text.str(), path);
}

DailyRecords DailyRecords::FromToml(std::string_view text, const std::string& source) {
    toml::table root;
    try {
        root = toml::parse(text, source);
    } catch (const toml::parse_error& e) {
        // Turns the parser's exception into the std::runtime_error that callers expect, with
        // source and line in front.
        std::ostringstream why;
        why << source << ":" << e.source().begin.line << ": " << e.description();
        throw std::runtime_error(why.str());
    }
    OnlyKeys(root, {"catalogue", "mission", "challenge"}, source);

    Catalogue catalogue;
    if (const toml::node* node = root.get("catalogue")) {
        const std::string where = source + ": [catalogue]";
        const toml::table* table = node->as_table();
        if (!table) Refuse(where, "must be a table");
        OnlyKeys(*table, {"missionItems", "letters"}, where);
        // A missing key keeps the default already in `catalogue`.
        catalogue.missionItems = Integer(*table, "missionItems", where, catalogue.missionItems);
        if (catalogue.missionItems < 1) Refuse(where, "\"missionItems\" must be at least 1");
        if (const toml::node* letters = table->get("letters")) {
            const auto value = letters->value<std::string>();
            if (!value || value->empty()) Refuse(where, "\"letters\" must be a non-empty string");
            // ";" and "," separate the fields of a reply, so a word containing one would shift
            // what the reader sees.
            for (const char c : *value)
                if (c < 0x21 || c > 0x7E || c == ';' || c == ',')
                    Refuse(where, "\"letters\" may hold printable ASCII other than \";\" and \",\" only");
            catalogue.letters = *value;
        }
    }

    DailyRecords records(catalogue);
    // Null when the key is absent, which leaves that list empty. The array-of-tables test is what
    // lets the loops below dereference as_table() without checking it.
    const auto list = [&](const char* key) -> const toml::array* {
        const toml::node* node = root.get(key);
        if (!node) return nullptr;
        const toml::array* array = node->as_array();
        if (!array || !array->is_array_of_tables())
            Refuse(source, std::string("write each ") + key + " as [[" + key + "]]");
        return array;
    };
    if (const toml::array* missions = list("mission")) {
        for (std::size_t i = 0; i < missions->size(); ++i) {
            const std::string where = source + ": mission " + std::to_string(i + 1);
            const toml::table& t = *missions->get(i)->as_table();
            OnlyKeys(t, {"date", "id", "item", "count", "reward", "amount"}, where);
            MissionRecord m;
            m.date = Date(t, where);
            // Without an "id" the record takes its place in the file, counted from 1, so inserting
            // an entry renumbers those after it.
            m.id = static_cast<unsigned>(Integer(t, "id", where, static_cast<int>(i + 1)));
            m.item = Integer(t, "item", where);
            m.count = Integer(t, "count", where);
            m.reward = Integer(t, "reward", where);
            m.amount = Integer(t, "amount", where);
            // Items count from 0: with 8 mission items the highest is 7.
            if (m.item >= catalogue.missionItems)
                Refuse(where, "\"item\" must be below the catalogue's " +
                                  std::to_string(catalogue.missionItems) + " mission items");
            if (m.count < 1) Refuse(where, "\"count\" must be at least 1");
            CheckReward(m.reward, where);
            if (m.amount < 1) Refuse(where, "\"amount\" must be at least 1");
            records.missions_.push_back(m);
        }
    }
    if (const toml::array* challenges = list("challenge")) {
        for (std::size_t i = 0; i < challenges->size(); ++i) {
            const std::string where = source + ": challenge " + std::to_string(i + 1);
            const toml::table& t = *challenges->get(i)->as_table();
            OnlyKeys(t, {"date", "id", "word", "reward", "min", "max"}, where);
            ChallengeRecord c;
            c.date = Date(t, where);
            c.id = static_cast<unsigned>(Integer(t, "id", where, static_cast<int>(i + 1)));
            const auto word = t["word"].value<std::string>();
            if (!word || word->empty() || word->size() > 16)
                Refuse(where, "\"word\" must be 1 to 16 letters");
            // The catalogue holds single bytes and the test is case-sensitive, so with the default
            // letters "coin" is refused and "COIN" passes.
            for (const char ch : *word)
                if (catalogue.letters.find(ch) == std::string::npos)
                    Refuse(where,
                           std::string("\"word\" uses \"") + ch + "\", which is not in the letter catalogue");
            c.word = *word;
            c.reward = Integer(t, "reward", where);
            c.min = Integer(t, "min", where);
            c.max = Integer(t, "max", where);
            CheckReward(c.reward, where);
            // max itself is never drawn, so equal ends would leave no amount to draw; min 1 with
            // max 2 always means 1.
            if (c.min < 1 || c.min >= c.max) Refuse(where, "\"min\" must be at least 1 and below \"max\"");
            records.challenges_.push_back(c);
        }
    }
    return records;
}

// The draws run in a fixed order (item, count, reward, amount) that must stay the same on all
// instances. Needs at least one mission item in the catalogue, or the first draw divides by zero.
MissionRecord DailyRecords::GeneratedMission(sys_days day) const {
    DayDice dice(day, 0x6D697373);
    MissionRecord m;
    m.id = DayNumber(day);
    m.item = dice.Below(catalogue_.missionItems);
    m.count = dice.Between(3, 10);
    m.reward = dice.Below(kRewardKinds);
    switch (m.reward) {
    case 0:
        // Coins come in hundreds, 200 to 1000; the other kinds are counted in single pieces.
        m.amount = 100 * dice.Between(2, 10);
        break;
    case 1:
        m.amount = dice.Between(1, 3);
        break;
    case 2:
        m.amount = dice.Between(1, 3);
        break;
    default:
        m.amount = dice.Between(1, 2);
        break;
    }
    return m;
}

// Takes a listed word the catalogue can spell, or else random letters. As with missions, the order
// of the draws is part of the result.
ChallengeRecord DailyRecords::GeneratedChallenge(sys_days day) const {
    DayDice dice(day, 0x63686C6E);
    ChallengeRecord c;
    c.id = DayNumber(day);
    std::vector<std::string> spelt;
    for (const char* word : kWords) {
        const std::string w = word;
        // A word qualifies when no character of it is outside the catalogue. The default alphabet
        // spells all the words, while "ABCD" spells none and leads to the random branch.
        if (w.find_first_not_of(catalogue_.letters) == std::string::npos) spelt.push_back(w);
    }
    if (!spelt.empty()) {
        c.word = spelt[static_cast<std::size_t>(dice.Below(static_cast<int>(spelt.size())))];
    } else {
        // Three to six letters, repeats allowed. The catalogue must hold at least one letter here.
        const int length = dice.Between(3, 6);
        for (int i = 0; i < length; ++i)
            c.word.push_back(catalogue_.letters[static_cast<std::size_t>(
                dice.Below(static_cast<int>(catalogue_.letters.size())))]);
    }
    c.reward = dice.Below(kRewardKinds);
    switch (c.reward) {
    case 0:
        // The width is added to min, which keeps max above it: draws of 3 and 2 give 300 and 500,
        // so amounts from 300 to 499.
        c.min = 100 * dice.Between(2, 5);
        c.max = c.min + 100 * dice.Between(1, 5);
        break;
    case 1:
        c.min = dice.Between(1, 2);
        c.max = c.min + dice.Between(1, 3);
        break;
    default:
        // A max of 2 always gives one piece, a max of 3 gives one or two.
        c.min = 1;
        c.max = dice.Between(2, 3);
        break;
    }
    return c;
}

// Once any mission is listed nothing is generated, so a list of dated missions alone answers
// "null" on other days. Fields after date and id are item, count, reward and amount, as in
// 20261226;3;5;10;0;500.
std::string DailyRecords::Mission(sys_days day) const {
    // Declared out here because `m` may point to it until the reply is built.
    MissionRecord generated;
    const MissionRecord* m = nullptr;
    if (!missions_.empty()) {
        m = Pick(missions_, day);
    } else {
        generated = GeneratedMission(day);
        m = &generated;
    }
    if (!m) return "null";
    return DateText(day) + ";" + std::to_string(m->id) + ";" + std::to_string(m->item) + ";" +
           std::to_string(m->count) + ";" + std::to_string(m->reward) + ";" + std::to_string(m->amount);
}

// Chooses as Mission does, but from its own list. The two ends of the amount share the last field,
// split by a comma: 20261226;20813;COIN;0;300,500.
std::string DailyRecords::Challenge(sys_days day) const {
    ChallengeRecord generated;
    const ChallengeRecord* c = nullptr;
    if (!challenges_.empty()) {
        c = Pick(challenges_, day);
    } else {
        generated = GeneratedChallenge(day);
        c = &generated;
    }
    if (!c) return "null";
    return DateText(day) + ";" + std::to_string(c->id) + ";" + c->word + ";" + std::to_string(c->reward) +
           ";" + std::to_string(c->min) + "," + std::to_string(c->max);
}

} // namespace zarnivo::scored
