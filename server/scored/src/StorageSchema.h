#pragma once
// The one schema both backends create, and the statements they run, written in the SQL
// the two share. Parameters are always bound, never spliced into the text.
namespace zarnivo::scored::schema {

// `reached` is when the best score was first reached (microseconds): of two equal scores
// the older ranks first. The checks keep a hand-edited or buggy write from storing what no
// request may store.
inline constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS players ("
    " board TEXT NOT NULL,"
    " device TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " avatar TEXT NOT NULL,"
    " country TEXT NOT NULL,"
    " score BIGINT NOT NULL CHECK (score >= 0 AND score < 1000000000),"
    " wins BIGINT NOT NULL DEFAULT 0 CHECK (wins >= 0),"
    " losses BIGINT NOT NULL DEFAULT 0 CHECK (losses >= 0),"
    " fails BIGINT NOT NULL DEFAULT 0 CHECK (fails >= 0),"
    " reached BIGINT NOT NULL,"
    " PRIMARY KEY (board, device));"
    "CREATE INDEX IF NOT EXISTS players_by_score ON players (board, score DESC, reached);"
    "CREATE INDEX IF NOT EXISTS players_by_country ON players (board, country, score DESC, reached);"
    "CREATE INDEX IF NOT EXISTS players_by_wins ON players (board, wins DESC);";

// $1 board, $2 device, $3 name, $4 avatar, $5 country, $6 score, $7 wins, $8 losses,
// $9 fails, $10 reached. The WHERE leaves the row alone when nothing would change, so the
// caller learns from the affected rows whether a board moved. `best` is the backend's
// two-argument maximum.
#define ZARNIVO_STORE_SQL(best)                                                                              \
    "INSERT INTO players (board, device, name, avatar, country, score, wins, losses, fails, reached)"        \
    " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)"                                                      \
    " ON CONFLICT (board, device) DO UPDATE SET"                                                             \
    " name = excluded.name, avatar = excluded.avatar, country = excluded.country,"                           \
    " score = " best "(players.score, excluded.score),"                                                      \
    " reached = CASE WHEN excluded.score > players.score THEN excluded.reached ELSE players.reached END,"    \
    " wins = players.wins + excluded.wins, losses = players.losses + excluded.losses,"                       \
    " fails = players.fails + excluded.fails"                                                                \
    " WHERE excluded.score > players.score OR excluded.name <> players.name"                                 \
    " OR excluded.avatar <> players.avatar OR excluded.country <> players.country"                           \
    " OR excluded.wins > 0 OR excluded.losses > 0 OR excluded.fails > 0"

inline constexpr const char* kWorld = "SELECT name, avatar, score FROM players WHERE board = $1"
                                      " ORDER BY score DESC, reached, device LIMIT $2";
inline constexpr const char* kCountry =
    "SELECT name, avatar, score FROM players WHERE board = $1 AND country = $2"
    " ORDER BY score DESC, reached, device LIMIT $3";
// Players who raced at least once, most wins first; of equal wins, fewer races lost or
// abandoned first.
inline constexpr const char* kRaces =
    "SELECT name, avatar, wins FROM players WHERE board = $1 AND wins + losses + fails > 0"
    " ORDER BY wins DESC, losses + fails, reached, device LIMIT $2";
inline constexpr const char* kAll =
    "SELECT board, device, name, avatar, country, score, wins, losses, fails FROM players"
    " ORDER BY board, device";

} // namespace zarnivo::scored::schema
