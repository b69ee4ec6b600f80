#pragma once

#include "platform/Device.h"
#include "platform/HttpClient.h"
#include "platform/SocialLoopbackListener.h"
#include "platform/SocialNetwork.h"
#include "platform/SocialTokenStore.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zarnivo {

// The desktop's social network: the graph paths over HTTP at a configured base address.
//
// Login is the usual one of native programs: the service's login page opens in the
// browser with a loopback address to come back to; the browser brings a one-time code
// there, which is exchanged for the access token by a direct request. The token is kept
// owner-only in the save directory and goes to the service only, never to a log.
// Shares open the service's share page in the browser.
class SocialGraphNetwork final : public SocialNetwork {
public:
    struct Config {
        // Ends in "/": "http://127.0.0.1:8731/graph/".
        std::string graphUrl;
        std::string appId;
        // The file the login is kept in.
        std::string tokenPath;
        // A login the browser never brings back ends after this.
        std::chrono::seconds loginTimeout{300};
    };

    SocialGraphNetwork(HttpClient& http, Device& device, Config config);

    bool IsInitialized() const override { return initialized_; }
    SocialHandle Init() override;
    void ActivateApp() override {}
    bool IsLoggedIn() const override { return login_.has_value(); }
    std::string UserId() const override { return login_ ? login_->userId : std::string(); }
    SocialHandle LogInWithReadPermissions(const std::vector<std::string>& permissions) override;
    // The service grants publishing with the login itself.
    SocialHandle LogInWithPublishPermissions(const std::vector<std::string>& permissions) override;
    SocialHandle API(const std::string& query, GraphMethod method, const HttpForm& form) override;
    SocialHandle ShareLink(const ShareLinkContent& content) override;
    SocialHandle AppRequest(const std::string& message, int maxRecipients, const std::string& data,
                            const std::string& title) override;
    SocialHandle FeedShare(const std::string& name, const std::string& caption, const std::string& description,
                           const std::string& link) override;
    std::string GraphUrl() const override { return config_.graphUrl; }
    void Poll() override;

    // The login page's address the browser is sent to; for tests that play the browser.
    const std::string& lastLoginPage() const { return lastLoginPage_; }

private:
    enum class Stage { Browser, Exchange, Call };
    struct Operation {
        std::shared_ptr<SocialRequest> result;
        Stage stage = Stage::Call;
        HttpHandle http;
        // For a call that waits on a login first: how to make it once logged in.
        std::string query;
        GraphMethod method = GraphMethod::GET;
        HttpForm form;
        bool afterLogin = false;
        bool opensLink = false;
    };

    void StartLogin(Operation& op);
    void StartCall(Operation& op);
    // True when the operation is finished.
    bool Step(Operation& op);
    static void Finish(Operation& op, bool ok, std::string body, std::string error);

    HttpClient& http_;
    Device& device_;
    Config config_;
    SocialTokenStore tokens_;
    SocialLoopbackListener listener_;
    bool initialized_ = false;
    std::optional<SocialLogin> login_;
    std::string state_;
    // A browser login is under way (its page is open, or its code is being exchanged).
    bool loginInFlight_ = false;
    std::string lastLoginPage_;
    std::chrono::steady_clock::time_point loginStarted_;
    std::vector<Operation> operations_;
};

} // namespace zarnivo
