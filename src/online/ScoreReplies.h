#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarnivo {

// Readers of the score service's plain-text replies. They hold no game state: the callers
// decide what a reply changes.

// A score post was stored only when the reply is exactly "Done".
bool IsDone(std::string_view reply);

// Splits on `separator`, keeping empty fields ("a;;b" is three fields).
std::vector<std::string> SplitFields(std::string_view text, char separator);

// One player's line of a ranking.
struct RankingRow {
    std::string name;   // shown as it is
    std::string avatar; // picture address, "Null" for none
    std::string score;  // shown as it is
    // Position of the line in the reply, from 0; empty and unreadable lines take a
    // position too, so ranks follow the service's numbering.
    int line = 0;

    int rank() const { return line + 1; }
    bool hasAvatar() const { return !avatar.empty() && avatar != "Null"; }
    // The score as a number where it is compared; nothing when it is not a plain decimal
    // integer.
    std::optional<long long> scoreValue() const;
};

// Rows of a ranking reply, in the service's order. Nothing for "null" or an empty reply
// (the fetch failed). Lines with fewer than three fields are skipped.
std::optional<std::vector<RankingRow>> ParseRanking(std::string_view reply);

// The rows a run's opponents come from: those whose score, read as a number, is at least
// the player's best, in the service's order. Rows without a readable score are left out.
std::vector<RankingRow> RowsAtOrAbove(const std::vector<RankingRow>& rows, float bestScore);

// Reward kinds of missions and challenges; also the index of the reward icon.
inline constexpr int kRewardKinds = 5; // coins, keys, hoverboards, head starts, boosters

// A mission of the day: collect `totalItem` pickups of catalogue item `indexItem` in one run.
struct MissionRecord {
    std::string text; // the record as received, compared with the last completed one
    int indexItem = 0;
    int totalItem = 0;
    int indexBonus = 0;
    int totalBonus = 0;
};

// Exactly six fields; fields 2 to 5 plain decimal digits, the count at least 1 and the
// reward kind one of the five. Whether the item index fits the catalogue is the caller's
// to check. Nothing for anything else, "null" and an empty reply included.
std::optional<MissionRecord> ParseMission(std::string_view reply);

// A challenge of the day: collect the letters of `word` in order.
struct ChallengeRecord {
    std::string text;
    std::string word;
    std::vector<std::string> letters; // the word, one character each
    int indexBonus = 0;
    int minBonus = 0; // the reward is drawn from minBonus up to, not including, maxBonus
    int maxBonus = 0;
};

// Exactly five fields: a non-empty word, a reward kind, and a range "min,max" of plain
// decimal digits with min <= max. Nothing for anything else.
std::optional<ChallengeRecord> ParseChallenge(std::string_view reply);

} // namespace zarnivo
