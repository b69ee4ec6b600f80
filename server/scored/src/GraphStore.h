#pragma once
// The social graph's records, over either database.
#include "GraphDatabase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zarnivo::scored {

struct GraphUser {
    std::string id;
    std::string name;
};

// Who a token belongs to, and for which application it was given.
struct GraphSession {
    GraphUser user;
    std::string app;
};

struct GraphScore {
    std::int64_t score = 0;
    GraphUser user;
};

// A one-time login code, as it was given.
struct GraphCode {
    std::string userId;
    std::string redirect;
    std::string app;
    std::int64_t expires = 0;
};

struct GraphInvite {
    std::string code;
    GraphUser sender;
    std::string message;
    std::string title;
};

class GraphStore {
public:
    explicit GraphStore(std::unique_ptr<GraphDatabase> db);

    // The player of this name and password; a new name makes a new player. Nothing when
    // the name is taken with another password.
    std::optional<GraphUser> LogIn(const std::string& name, const std::string& password);
    void KeepCode(const std::string& code, const GraphCode& given);
    // The code's record, which is gone from then on: a code works once.
    std::optional<GraphCode> TakeCode(const std::string& code);
    std::string NewToken(const std::string& userId, const std::string& app);
    std::optional<GraphSession> Session(const std::string& token);
    std::optional<GraphUser> User(const std::string& id);

    void PostScore(const std::string& app, const std::string& userId, std::int64_t score);
    std::optional<GraphScore> ScoreOf(const std::string& app, const std::string& userId);
    // The player's and their friends' scores for the application, best first.
    std::vector<GraphScore> FriendsScores(const std::string& app, const std::string& userId, int limit);
    bool AreFriends(const std::string& a, const std::string& b);

    std::string NewInvite(const std::string& senderId, const std::string& message, const std::string& title);
    std::optional<GraphInvite> Invite(const std::string& code);
    // Makes the two friends; false when the player accepted their own invitation.
    bool Accept(const GraphInvite& invite, const std::string& userId);
    // Players who accepted the sender's invitations and were not told of yet, at most `limit`.
    std::vector<std::string> NewlyAccepted(const std::string& senderId, int limit);

private:
    std::unique_ptr<GraphDatabase> db_;
};

} // namespace zarnivo::scored
