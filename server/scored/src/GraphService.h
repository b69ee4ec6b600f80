#pragma once
// The small social graph the game uses, under /graph/: login through the browser, the
// player's name and picture, per-application scores of the player and their friends,
// invitations that make friends when accepted, and the share page.
#include "GraphStore.h"
#include "RateLimiter.h"
#include "ScoreService.h"

#include <string_view>

namespace zarnivo::scored {

class Form;

class GraphService {
public:
    static constexpr std::string_view kPrefix = "/graph/";
    // However many rows are asked for, a friends board has at most this many.
    static constexpr int kMaxRows = 30;
    // A login code is exchanged right after the browser brings it back.
    static constexpr int kCodeSeconds = 120;

    // `loginRate` logins a second per client address (burst 10 times that; 0: no limit).
    GraphService(GraphStore& store, double loginRate);

    // `path` starts with kPrefix. Everything that touches the database is the reply's job.
    ServiceReply Handle(const ServiceRequest& request, std::string_view path, const Form& form);

    // A redirect target the login may send a code to: http on a loopback address with a
    // port, where only the player's own game can be listening.
    static bool IsLoopbackRedirect(std::string_view uri);

private:
    ServiceReply LoginPage(const Form& form);
    ServiceReply LogIn(const Form& form, std::string_view client);
    ServiceReply Exchange(const Form& form);
    ServiceReply InvitePage(const Form& form);
    ServiceReply AcceptInvite(const Form& form, std::string_view client);
    ServiceReply Api(std::string method, std::string path, const Form& form);

    GraphStore& store_;
    RateLimiter logins_;
};

} // namespace zarnivo::scored
