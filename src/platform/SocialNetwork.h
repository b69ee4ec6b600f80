#pragma once

#include "platform/HttpForm.h"

#include <memory>
#include <string>
#include <vector>

namespace zarnivo {

// One call to the social network as its caller sees it: the network fills it in while the
// caller polls `done`; once done, nothing changes any more.
struct SocialRequest {
    bool done = false;
    // Done and answered without an error. A cancelled share or dialog is not ok.
    bool ok = false;
    // The reply: JSON text, a picture's bytes, or a dialog's raw result.
    std::string body;
    // Why it is not ok, in plain words; never holds the access token.
    std::string error;
};
using SocialHandle = std::shared_ptr<const SocialRequest>;

enum class GraphMethod { GET, POST };

// A link the player shares with friends.
struct ShareLinkContent {
    std::string contentUrl;
    std::string title;
    std::string description;
    std::string photoUrl;
};

// The social network: login, the graph calls the game makes, sharing and app requests.
// Everything completes while the game calls Poll() once a frame; there are no callbacks.
class SocialNetwork {
public:
    virtual ~SocialNetwork() = default;

    virtual bool IsInitialized() const = 0;
    // Readies the network (a login kept from an earlier launch comes back with it).
    virtual SocialHandle Init() = 0;
    // Tells the network the game is in front again.
    virtual void ActivateApp() = 0;
    virtual bool IsLoggedIn() const = 0;
    // The logged-in player's id; empty when nobody is logged in.
    virtual std::string UserId() const = 0;
    virtual SocialHandle LogInWithReadPermissions(const std::vector<std::string>& permissions) = 0;
    virtual SocialHandle LogInWithPublishPermissions(const std::vector<std::string>& permissions) = 0;
    // A graph call: `query` is the path and query from the root ("/me?fields=first_name").
    virtual SocialHandle API(const std::string& query, GraphMethod method, const HttpForm& form) = 0;
    virtual SocialHandle ShareLink(const ShareLinkContent& content) = 0;
    // The reply's body is the raw result, JSON with the recipients in "to".
    virtual SocialHandle AppRequest(const std::string& message, int maxRecipients, const std::string& data,
                                    const std::string& title) = 0;
    virtual SocialHandle FeedShare(const std::string& name, const std::string& caption,
                                   const std::string& description, const std::string& link) = 0;
    // The graph's base address, ending in "/": picture addresses are built on it.
    virtual std::string GraphUrl() const = 0;
    virtual void Poll() = 0;

    // The network the game uses; none when the game has no social network (tests without
    // one, offline runs): every social feature then waits as if logged out.
    static SocialNetwork*& Current();
};

// A request that is done at once, for replies that need no waiting.
SocialHandle FinishedSocialRequest(bool ok, std::string body, std::string error = {});

} // namespace zarnivo
