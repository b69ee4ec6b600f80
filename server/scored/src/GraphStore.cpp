/*
 * Keeps players, tokens, login codes, scores, friendships and invitations in SQL tables, reached
 * through a GraphDatabase that the store owns. The constructor creates the tables, and the other
 * methods rely on them. Rows come back as text in the order of the query's SELECT or RETURNING
 * list, so a changed list means changed indexes below it. Login codes and tokens are stored as
 * hashes and found by hashing the given value again, while invitation codes are stored as they
 * are.
 */
#include "GraphStore.h"

#include "GraphSecrets.h"
#include "ScoreStorage.h"

#include <chrono>

namespace zarnivo::scored {

namespace {

// The checks keep a hand-edited or buggy write from storing what no request may store.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS graph_users ("
    " id TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE, salt TEXT NOT NULL, pass TEXT NOT NULL,"
    " created BIGINT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS graph_tokens ("
    " hash TEXT PRIMARY KEY, user_id TEXT NOT NULL, app TEXT NOT NULL, created BIGINT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS graph_codes ("
    " hash TEXT PRIMARY KEY, user_id TEXT NOT NULL, redirect TEXT NOT NULL, app TEXT NOT NULL,"
    " expires BIGINT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS graph_scores ("
    " app TEXT NOT NULL, user_id TEXT NOT NULL,"
    " score BIGINT NOT NULL CHECK (score >= 0 AND score < 1000000000), PRIMARY KEY (app, user_id));"
    "CREATE TABLE IF NOT EXISTS graph_friends (a TEXT NOT NULL, b TEXT NOT NULL, PRIMARY KEY (a, b));"
    "CREATE TABLE IF NOT EXISTS graph_invites ("
    " code TEXT PRIMARY KEY, sender TEXT NOT NULL, message TEXT NOT NULL, title TEXT NOT NULL,"
    " created BIGINT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS graph_accepts ("
    " invite TEXT NOT NULL, user_id TEXT NOT NULL, reported BIGINT NOT NULL DEFAULT 0,"
    " PRIMARY KEY (invite, user_id));"
    "CREATE INDEX IF NOT EXISTS graph_invites_by_sender ON graph_invites (sender);";

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t Number(const std::string& text) {
    // An empty column counts as 0; other text that does not start with a number makes std::stoll
    // throw.
    return text.empty() ? 0 : std::stoll(text);
}

} // namespace

GraphStore::GraphStore(std::unique_ptr<GraphDatabase> db) : db_(std::move(db)) {
    // Runs at each start and leaves existing tables alone, so a column added to a CREATE statement
    // does not reach a database that already has the table.
    db_->Script(kSchema);
}

std::optional<GraphUser> GraphStore::LogIn(const std::string& name, const std::string& password) {
    // The second round is there only for an insert that throws: a name that is found, or an insert
    // that works, returns in the same round.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto found = db_->Run("SELECT id, salt, pass FROM graph_users WHERE name = $1", {name});
        if (!found.empty()) {
            const GraphRow& row = found.front();
            // Hashing with the row's own salt gives the same 64 digits for the same password. A
            // wrong one returns here, so a name that is taken never reaches the insert.
            if (!secrets::SameSecret(secrets::PasswordHash(password, row[1]), row[2])) return std::nullopt;
            return GraphUser{row[0], name};
        }
        // Eight bytes give an id of 16 hex digits, and 16 bytes a salt of 32. The salt goes into
        // the hash as that hex text, both here and when the password is checked, so the two must
        // change together.
        const std::string id = secrets::RandomHex(8);
        const std::string salt = secrets::RandomHex(16);
        try {
            db_->Run("INSERT INTO graph_users (id, name, salt, pass, created) VALUES ($1, $2, $3, $4, $5)",
                     {id, name, salt, secrets::PasswordHash(password, salt), NowSeconds()});
            return GraphUser{id, name};
        } catch (const StorageError&) {
            // Someone took the name at the same moment: log in against their row.
        }
    }
    return std::nullopt;
}

void GraphStore::KeepCode(const std::string& code, const GraphCode& given) {
    // Each new code first clears out those past their time, so codes that were never exchanged do
    // not pile up.
    db_->Run("DELETE FROM graph_codes WHERE expires < $1", {NowSeconds()});
    db_->Run("INSERT INTO graph_codes (hash, user_id, redirect, app, expires) VALUES ($1, $2, $3, $4, $5)",
             {secrets::Sha256Hex(code), given.userId, given.redirect, given.app, given.expires});
}

std::optional<GraphCode> GraphStore::TakeCode(const std::string& code) {
    // Reading and deleting are one statement, so of two exchanges of the same code only one gets
    // the row. The expiry is returned and not tested here: the caller has to compare it with the
    // clock.
    const auto rows = db_->Run("DELETE FROM graph_codes WHERE hash = $1 RETURNING user_id, redirect, app, expires",
                               {secrets::Sha256Hex(code)});
    if (rows.empty()) return std::nullopt;
    return GraphCode{rows[0][0], rows[0][1], rows[0][2], Number(rows[0][3])};
}

std::string GraphStore::NewToken(const std::string& userId, const std::string& app) {
    // The caller gets the only readable copy: the table holds the hash, from which the token
    // cannot be given out again.
    const std::string token = secrets::RandomHex(32);
    db_->Run("INSERT INTO graph_tokens (hash, user_id, app, created) VALUES ($1, $2, $3, $4)",
             {secrets::Sha256Hex(token), userId, app, NowSeconds()});
    return token;
}

std::optional<GraphSession> GraphStore::Session(const std::string& token) {
    // The join means that a token whose player has no row gives no session.
    const auto rows = db_->Run("SELECT u.id, u.name, t.app FROM graph_tokens t JOIN graph_users u ON u.id = t.user_id"
                               " WHERE t.hash = $1",
                               {secrets::Sha256Hex(token)});
    if (rows.empty()) return std::nullopt;
    return GraphSession{{rows[0][0], rows[0][1]}, rows[0][2]};
}

std::optional<GraphUser> GraphStore::User(const std::string& id) {
    const auto rows = db_->Run("SELECT id, name FROM graph_users WHERE id = $1", {id});
    if (rows.empty()) return std::nullopt;
    return GraphUser{rows[0][0], rows[0][1]};
}

void GraphStore::PostScore(const std::string& app, const std::string& userId, std::int64_t score) {
    // As the network keeps it: the score posted last, which the game makes its best.
    db_->Run("INSERT INTO graph_scores (app, user_id, score) VALUES ($1, $2, $3)"
             " ON CONFLICT (app, user_id) DO UPDATE SET score = excluded.score",
             {app, userId, score});
}

std::optional<GraphScore> GraphStore::ScoreOf(const std::string& app, const std::string& userId) {
    // The player's name comes from graph_users through the join, so the score row holds only the
    // id.
    const auto rows = db_->Run("SELECT s.score, u.id, u.name FROM graph_scores s JOIN graph_users u ON u.id = s.user_id"
                               " WHERE s.app = $1 AND s.user_id = $2",
                               {app, userId});
    if (rows.empty()) return std::nullopt;
    return GraphScore{Number(rows[0][0]), {rows[0][1], rows[0][2]}};
}

std::vector<GraphScore> GraphStore::FriendsScores(const std::string& app, const std::string& userId, int limit) {
    // The player's own row is asked for beside the friends', as nobody is stored as their own
    // friend. Looking under "a" alone finds all friends, because Accept stores both directions.
    // Equal scores are ordered by name and then id, so the limit cuts at the same place each time.
    const auto rows = db_->Run(
        "SELECT s.score, u.id, u.name FROM graph_scores s JOIN graph_users u ON u.id = s.user_id"
        " WHERE s.app = $1 AND (s.user_id = $2 OR s.user_id IN (SELECT b FROM graph_friends WHERE a = $2))"
        " ORDER BY s.score DESC, u.name, u.id LIMIT $3",
        {app, userId, static_cast<std::int64_t>(limit)});
    std::vector<GraphScore> scores;
    for (const GraphRow& row : rows) scores.push_back({Number(row[0]), {row[1], row[2]}});
    return scores;
}

bool GraphStore::AreFriends(const std::string& a, const std::string& b) {
    // One direction is enough, since Accept writes the pair both ways.
    return !db_->Run("SELECT 1 FROM graph_friends WHERE a = $1 AND b = $2", {a, b}).empty();
}

std::string GraphStore::NewInvite(const std::string& senderId, const std::string& message, const std::string& title) {
    const std::string code = secrets::RandomHex(16);
    db_->Run("INSERT INTO graph_invites (code, sender, message, title, created) VALUES ($1, $2, $3, $4, $5)",
             {code, senderId, message, title, NowSeconds()});
    return code;
}

std::optional<GraphInvite> GraphStore::Invite(const std::string& code) {
    // An invitation is found only while its sender has a row, so the sender's name is there for
    // the pages to show.
    const auto rows = db_->Run("SELECT i.code, u.id, u.name, i.message, i.title FROM graph_invites i"
                               " JOIN graph_users u ON u.id = i.sender WHERE i.code = $1",
                               {code});
    if (rows.empty()) return std::nullopt;
    return GraphInvite{rows[0][0], {rows[0][1], rows[0][2]}, rows[0][3], rows[0][4]};
}

bool GraphStore::Accept(const GraphInvite& invite, const std::string& userId) {
    // The one case that returns false; it comes first, so nobody becomes their own friend.
    if (invite.sender.id == userId) return false;
    // A friend already is not a new one: accepting a second invitation pays nobody again.
    if (AreFriends(invite.sender.id, userId)) return true;
    // Sender S and player P become the rows (S, P) and (P, S), which AreFriends and FriendsScores
    // count on. A row that already exists is left as it is.
    for (const auto& [a, b] : {std::pair{invite.sender.id, userId}, std::pair{userId, invite.sender.id}})
        db_->Run("INSERT INTO graph_friends (a, b) VALUES ($1, $2) ON CONFLICT DO NOTHING", {a, b});
    // The new row's "reported" column starts at its default 0, which is what NewlyAccepted looks
    // for. The key is the invitation with the player, so several players can accept the same
    // invitation.
    db_->Run("INSERT INTO graph_accepts (invite, user_id) VALUES ($1, $2) ON CONFLICT DO NOTHING",
             {invite.code, userId});
    return true;
}

std::vector<std::string> GraphStore::NewlyAccepted(const std::string& senderId, int limit) {
    // The limit holds back the rest for later: with p1, p2 and p3 waiting and a limit of 2, this
    // call takes p1 and p2, and the next one finds p3.
    const auto waiting = db_->Run(
        "SELECT a.invite, a.user_id FROM graph_accepts a JOIN graph_invites i ON i.code = a.invite"
        " WHERE i.sender = $1 AND a.reported = 0 ORDER BY a.user_id LIMIT $2",
        {senderId, static_cast<std::int64_t>(limit)});
    std::vector<std::string> told;
    for (const GraphRow& row : waiting) {
        // Two invitations sent at once each tell of an acceptance only once.
        const auto marked = db_->Run("UPDATE graph_accepts SET reported = 1"
                                     " WHERE invite = $1 AND user_id = $2 AND reported = 0 RETURNING user_id",
                                     {row[0], row[1]});
        // No row back means another call marked this acceptance after the SELECT, so it is left
        // out here and the list can be shorter than the limit.
        if (!marked.empty()) told.push_back(row[1]);
    }
    return told;
}

} // namespace zarnivo::scored
