#pragma once
// The mission and the challenge of the day, as the records the game reads.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace zarnivo::scored {

// What the game's catalogues hold: the number of mission items (the record's item index
// points into them) and the letters a challenge word may use.
struct Catalogue {
    int missionItems = 8;
    std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
};

// Reward kinds: 0 coins, 1 keys, 2 hoverboards, 3 head starts, 4 score boosters.
inline constexpr int kRewardKinds = 5;

struct MissionRecord {
    std::optional<std::chrono::sys_days> date; // served on that day; none: in the rotation
    unsigned id = 0;
    int item = 0;
    int count = 1;
    int reward = 0;
    int amount = 1;
};

struct ChallengeRecord {
    std::optional<std::chrono::sys_days> date;
    unsigned id = 0;
    std::string word;
    int reward = 0;
    int min = 1;
    int max = 2; // the amount is drawn from min up to, not including, max
};

class DailyRecords {
public:
    // Records made up from the date alone, the same on every instance for a given day.
    explicit DailyRecords(Catalogue catalogue);

    // An operator's TOML file. Throws std::runtime_error naming the faulty entry.
    static DailyRecords FromFile(const std::string& path);
    static DailyRecords FromToml(std::string_view text, const std::string& source);

    // The reply of the mission and challenge scripts for `day` (UTC): fields 0 and 1 are the
    // date (YYYYMMDD) and the record's id, so two days never look alike to the game.
    std::string Mission(std::chrono::sys_days day) const;
    std::string Challenge(std::chrono::sys_days day) const;

    const Catalogue& catalogue() const { return catalogue_; }

private:
    MissionRecord GeneratedMission(std::chrono::sys_days day) const;
    ChallengeRecord GeneratedChallenge(std::chrono::sys_days day) const;

    Catalogue catalogue_;
    std::vector<MissionRecord> missions_;
    std::vector<ChallengeRecord> challenges_;
};

} // namespace zarnivo::scored
