/*
 * Turns the service's text replies into typed records, with no state kept between calls. Rankings
 * are split into lines and then fields, dropping bad lines one by one, while a mission or
 * challenge is accepted or refused whole. An empty optional means the reply was unusable, which
 * differs from a ranking that parsed to zero rows.
 */
#include "online/ScoreReplies.h"

namespace zarnivo {
namespace {

// Plain decimal digits, short enough that the value fits an int below 10^9.
std::optional<int> ReadCount(std::string_view text) {
    // Nine digits reach at most 999999999, so the sum below can't overflow a 32-bit int. Signs and
    // spaces fail the digit check.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

bool IsDone(std::string_view reply) {
    return reply == "Done";
}

// Always gives at least one field: empty text yields one empty field, and a trailing separator
// adds an empty last one. Callers can therefore check the field count and then index.
std::vector<std::string> SplitFields(std::string_view text, char separator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            fields.emplace_back(text.substr(start));
            return fields;
        }
        fields.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::optional<long long> RankingRow::scoreValue() const {
    // Eighteen digits stay below the long long limit of about 9.2e18, so the loop can't overflow.
    if (score.empty() || score.size() > 18) return std::nullopt;
    long long value = 0;
    for (char c : score) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<std::vector<RankingRow>> ParseRanking(std::string_view reply) {
    if (reply.empty() || reply == "null") return std::nullopt;
    std::vector<RankingRow> rows;
    int line = 0;
    for (const std::string& text : SplitFields(reply, '\n')) {
        const int position = line++;
        if (text.empty()) continue;
        std::vector<std::string> fields = SplitFields(text, ';');
        if (fields.size() < 3) continue;
        rows.push_back(
            RankingRow{std::move(fields[0]), std::move(fields[1]), std::move(fields[2]), position});
    }
    return rows;
}

std::vector<RankingRow> RowsAtOrAbove(const std::vector<RankingRow>& rows, float bestScore) {
    std::vector<RankingRow> kept;
    for (const RankingRow& row : rows) {
        const std::optional<long long> score = row.scoreValue();
        // Compared as double because float can't hold every integer above 16777216; 16777217 would
        // round down to it.
        if (score && static_cast<double>(*score) >= bestScore) kept.push_back(row);
    }
    return kept;
}

std::optional<MissionRecord> ParseMission(std::string_view reply) {
    if (reply.empty() || reply == "null") return std::nullopt;
    const std::vector<std::string> fields = SplitFields(reply, ';');
    // The first two fields count towards the six but are not read. "a;b;3;5;0;200" gives item 3,
    // count 5, kind 0 and amount 200.
    if (fields.size() != 6) return std::nullopt;
    const auto item = ReadCount(fields[2]), count = ReadCount(fields[3]);
    const auto kind = ReadCount(fields[4]), amount = ReadCount(fields[5]);
    if (!item || !count || !kind || !amount) return std::nullopt;
    if (*count < 1 || *kind >= kRewardKinds) return std::nullopt;
    return MissionRecord{std::string(reply), *item, *count, *kind, *amount};
}

std::optional<ChallengeRecord> ParseChallenge(std::string_view reply) {
    if (reply.empty() || reply == "null") return std::nullopt;
    const std::vector<std::string> fields = SplitFields(reply, ';');
    // As with missions, the first two fields are only counted. "a;b;RUN;1;2,5" gives the letters
    // R, U, N, kind 1 and the range 2 to 5.
    if (fields.size() != 5 || fields[2].empty()) return std::nullopt;
    const auto kind = ReadCount(fields[3]);
    const std::vector<std::string> range = SplitFields(fields[4], ',');
    if (!kind || *kind >= kRewardKinds || range.size() != 2) return std::nullopt;
    const auto low = ReadCount(range[0]), high = ReadCount(range[1]);
    if (!low || !high || *low > *high) return std::nullopt;
    ChallengeRecord record{std::string(reply), fields[2], {}, *kind, *low, *high};
    // Splits by char, so a letter encoded in several bytes would become several entries.
    for (char letter : record.word) record.letters.emplace_back(1, letter);
    return record;
}

} // namespace zarnivo
