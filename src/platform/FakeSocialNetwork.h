#pragma once

#include "platform/SocialNetwork.h"

#include <map>
#include <string>
#include <vector>

namespace zarnivo {

// A social network for tests: logins succeed or fail as told, graph calls are answered
// from a script, and every call is remembered.
//
// Graph answers are found by the exact query first, then by its path without the query.
// A call nobody scripted fails with "no scripted reply". Calls complete at the next Poll().
class FakeSocialNetwork final : public SocialNetwork {
public:
    struct Call {
        std::string what;  // "api", "login", "publish", "share", "request", "feed"
        std::string query; // the graph query, or the dialog's main text (message, link)
        GraphMethod method = GraphMethod::GET;
        HttpForm form;
    };
    struct Reply {
        bool ok = true;
        std::string body;
    };

    // What the next logins do: the user id they log in as, or a failed login when empty.
    std::string loginUser = "1001";
    bool initialized = false;
    bool loggedIn = false;
    std::string userId;
    // The raw result of app requests, and whether shares succeed.
    Reply requestReply{true, "{}"};
    bool shareOk = true;
    std::vector<Call> calls;
    int activations = 0;

    void Answer(const std::string& query, Reply reply) { script_[query] = std::move(reply); }
    // The graph calls made to a path (the query left out), in order.
    std::vector<Call> CallsTo(const std::string& path) const;

    bool IsInitialized() const override { return initialized; }
    SocialHandle Init() override;
    void ActivateApp() override { ++activations; }
    bool IsLoggedIn() const override { return loggedIn; }
    std::string UserId() const override { return loggedIn ? userId : std::string(); }
    SocialHandle LogInWithReadPermissions(const std::vector<std::string>& permissions) override;
    SocialHandle LogInWithPublishPermissions(const std::vector<std::string>& permissions) override;
    SocialHandle API(const std::string& query, GraphMethod method, const HttpForm& form) override;
    SocialHandle ShareLink(const ShareLinkContent& content) override;
    SocialHandle AppRequest(const std::string& message, int maxRecipients, const std::string& data,
                            const std::string& title) override;
    SocialHandle FeedShare(const std::string& name, const std::string& caption, const std::string& description,
                           const std::string& link) override;
    std::string GraphUrl() const override { return "https://graph.test/"; }
    void Poll() override;

private:
    struct Pending {
        std::shared_ptr<SocialRequest> request;
        Reply reply;
        bool logsIn = false;
    };
    SocialHandle Queue(Reply reply, bool logsIn = false);

    std::map<std::string, Reply> script_;
    std::vector<Pending> pending_;
};

} // namespace zarnivo
