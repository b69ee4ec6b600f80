#pragma once
// Where players and their scores live. Two backends share one schema and one behaviour:
// SQLite for a single machine, PostgreSQL for several instances behind a load balancer.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zarnivo::scored {

// A post that passed every field rule; the backends store it as it is.
struct ScorePost {
    std::string table;
    std::string device;
    std::string name;
    std::string avatar;
    std::string country;
    std::int64_t score = 0;
    std::int64_t win = 0;
    std::int64_t lose = 0;
    std::int64_t fail = 0;
};

struct RankingRow {
    std::string name;
    std::string avatar;
    std::int64_t value = 0; // the score, or the races won on the races board
};

enum class Board { World, Country, Races };

class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScoreStorage {
public:
    virtual ~ScoreStorage() = default;

    // Keeps the best score (never lowered), takes the latest name, avatar and country and
    // adds the race tallies. Returns whether any board may show something new.
    virtual bool Store(const ScorePost& post) = 0;

    // The board's first `limit` rows, best first. `country` matters on the country board only.
    virtual std::vector<RankingRow> Top(Board board, const std::string& table, const std::string& country,
                                        int limit) = 0;

    // Called from any thread whenever another instance sharing the database changed a board.
    virtual void OnRemoteChange(std::function<void()> callback) { (void)callback; }

    // Every player row, for checks that the database holds only valid rows.
    virtual std::vector<ScorePost> AllPlayers() = 0;
};

// "postgresql://…" or "postgres://…" opens PostgreSQL; anything else is a SQLite file path.
// `connections` bounds how many requests may use the database at once.
std::unique_ptr<ScoreStorage> OpenStorage(const std::string& db, int connections);

} // namespace zarnivo::scored
