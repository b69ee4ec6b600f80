/*
 * Runs a social network's browser login and its HTTP calls as operations that advance a step at a
 * time. A request hands its caller a shared handle, and unfinished work waits in operations_ until
 * Poll has stepped it to its end. A login goes from the browser page to a code caught by
 * listener_, then to exchanging that code for a token; an invitation made while logged out
 * continues from there into its own call. The operations share login_, listener_, state_ and
 * loginInFlight_, so one operation's step can settle another's wait. Init loads the stored login,
 * so it belongs before the first request.
 */
#include "platform/SocialGraphNetwork.h"

#include <cctype>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>

namespace zarnivo {
namespace {

// Gives 32 hex digits, 4 random bits each, 128 in all. The login page carries them out and the
// return must bring them back unchanged; hex digits need no URL escaping.
std::string RandomState() {
    std::random_device device;
    static const char kHex[] = "0123456789abcdef";
    std::string state;
    for (int i = 0; i < 32; ++i) state.push_back(kHex[device() % 16]);
    return state;
}

// The value of one field of a URL query, decoded; nothing when it is not there.
std::optional<std::string> QueryField(const std::string& query, const std::string& name) {
    // For "code=a%20b&state=9f" and the name "state", the first pair ends at 10, the walk resumes
    // at 11 and returns "9f". The first field of that name wins, and names are compared undecoded.
    std::size_t at = 0;
    while (at <= query.size()) {
        const std::size_t end = std::min(query.find('&', at), query.size());
        const std::string pair = query.substr(at, end - at);
        const std::size_t eq = pair.find('=');
        if (pair.substr(0, eq) == name) {
            // A bare name without "=" counts as present with an empty value, which differs from a
            // missing field.
            const std::string raw = eq == std::string::npos ? std::string() : pair.substr(eq + 1);
            std::string value;
            for (std::size_t i = 0; i < raw.size(); ++i) {
                if (raw[i] == '+') {
                    value.push_back(' ');
                } else if (raw[i] == '%' && i + 2 < raw.size() && std::isxdigit(static_cast<unsigned char>(raw[i + 1])) &&
                           std::isxdigit(static_cast<unsigned char>(raw[i + 2]))) {
                    // Both digits were checked, so stoi cannot throw: "%2F" becomes 0x2F, a slash.
                    // A percent sign without two hex digits after it is kept as it stands.
                    value.push_back(static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16)));
                    i += 2;
                } else {
                    value.push_back(raw[i]);
                }
            }
            return value;
        }
        at = end + 1;
    }
    return std::nullopt;
}

// Looks at the path without its query, so "/me/picture?type=large" counts. StartCall fetches such
// answers as bytes instead of text.
bool IsPicture(const std::string& query) {
    const std::string path = query.substr(0, query.find('?'));
    return path.size() >= 8 && path.compare(path.size() - 8, 8, "/picture") == 0;
}

} // namespace

// The path for tokens_ comes from config_, as the parameter has been moved from by then. Members
// are initialized in declaration order, so config_ must stay declared before tokens_.
SocialGraphNetwork::SocialGraphNetwork(HttpClient& http, Device& device, Config config)
    : http_(http), device_(device), config_(std::move(config)), tokens_(config_.tokenPath) {
    // Addresses are built by plain appending, so the base must end in a slash. The empty test
    // comes first because back() needs a character.
    if (config_.graphUrl.empty() || config_.graphUrl.back() != '/') config_.graphUrl += '/';
}

// The returned request is the same whether or not a login was stored; having none simply leaves
// login_ empty.
SocialHandle SocialGraphNetwork::Init() {
    initialized_ = true;
    login_ = tokens_.Load();
    return FinishedSocialRequest(true, {});
}

// The caller's handle shares op.result, so this is how an answer reaches it. `done` is set last,
// after the fields it announces.
void SocialGraphNetwork::Finish(Operation& op, bool ok, std::string body, std::string error) {
    op.result->ok = ok;
    op.result->body = std::move(body);
    op.result->error = std::move(error);
    op.result->done = true;
}

// With a login at hand the request is finished on the spot and never queued.
SocialHandle SocialGraphNetwork::LogInWithReadPermissions(const std::vector<std::string>& permissions) {
    (void)permissions; // the service's login grants what the game uses
    Operation op;
    op.result = std::make_shared<SocialRequest>();
    if (login_) {
        Finish(op, true, {}, {});
        return op.result;
    }
    StartLogin(op);
    // Copied before the move below, which leaves op.result empty. A listener that could not open
    // has already finished the request, so it isn't queued.
    SocialHandle handle = op.result;
    if (!op.result->done) operations_.push_back(std::move(op));
    return handle;
}

// Opens no browser: it succeeds if a read login exists and fails otherwise.
SocialHandle SocialGraphNetwork::LogInWithPublishPermissions(const std::vector<std::string>& permissions) {
    (void)permissions;
    return FinishedSocialRequest(login_.has_value(), {}, login_ ? std::string() : "not logged in");
}

// When the listener is already open this merely puts the operation in the Browser stage, where
// Step settles it by the outcome of the login under way.
void SocialGraphNetwork::StartLogin(Operation& op) {
    op.stage = Stage::Browser;
    // One browser login at a time: a second one waits on the same return address.
    if (!listener_.isOpen()) {
        std::string error;
        if (!listener_.Open(error)) return Finish(op, false, {}, error);
        // The listener is open by now, as the page address below needs its RedirectUri. The
        // timeout is counted from here, not from when a waiting operation joined.
        state_ = RandomState();
        loginInFlight_ = true;
        loginStarted_ = std::chrono::steady_clock::now();
        lastLoginPage_ = config_.graphUrl + "login?client_id=" + FormEscape(config_.appId) +
                         "&redirect_uri=" + FormEscape(listener_.RedirectUri()) + "&state=" + state_;
        device_.OpenURL(lastLoginPage_);
    }
}

// Fails at once when logged out and does not start a login, unlike AppRequest.
SocialHandle SocialGraphNetwork::API(const std::string& query, GraphMethod method, const HttpForm& form) {
    Operation op;
    op.result = std::make_shared<SocialRequest>();
    op.query = query;
    op.method = method;
    op.form = form;
    if (!login_) {
        Finish(op, false, {}, "not logged in");
        return op.result;
    }
    StartCall(op);
    SocialHandle handle = op.result;
    operations_.push_back(std::move(op));
    return handle;
}

// Needs login_ to be set, since it reads the token; callers make sure of that first. The leading
// slash is dropped because graphUrl ends in one.
void SocialGraphNetwork::StartCall(Operation& op) {
    op.stage = Stage::Call;
    std::string path = op.query;
    if (!path.empty() && path.front() == '/') path.erase(0, 1);
    const std::string url = config_.graphUrl + path;
    if (op.method == GraphMethod::POST) {
        HttpForm form = op.form;
        form.push_back({"access_token", login_->token});
        op.http = http_.PostForm(url, form);
    } else {
        // The token joins a query that may already exist: "/me?fields=name" gets "&access_token=",
        // plain "/me" gets "?access_token=".
        const std::string signedUrl =
            url + (url.find('?') == std::string::npos ? "?" : "&") + "access_token=" + FormEscape(login_->token);
        op.http = IsPicture(op.query) ? http_.GetBytes(signedUrl) : http_.GetText(signedUrl);
    }
}

SocialHandle SocialGraphNetwork::ShareLink(const ShareLinkContent& content) {
    device_.OpenURL(config_.graphUrl + "dialog/share?href=" + FormEscape(content.contentUrl) +
                    "&title=" + FormEscape(content.title) + "&description=" + FormEscape(content.description) +
                    "&picture=" + FormEscape(content.photoUrl));
    // The page takes it from here; the game learns nothing more of it.
    return FinishedSocialRequest(true, {});
}

// Needs no login and reports success once the page is opened; whether the player posts anything is
// not known here.
SocialHandle SocialGraphNetwork::FeedShare(const std::string& name, const std::string& caption,
                                           const std::string& description, const std::string& link) {
    device_.OpenURL(config_.graphUrl + "dialog/feed?name=" + FormEscape(name) + "&caption=" + FormEscape(caption) +
                    "&description=" + FormEscape(description) + "&link=" + FormEscape(link));
    return FinishedSocialRequest(true, {});
}

SocialHandle SocialGraphNetwork::AppRequest(const std::string& message, int maxRecipients, const std::string& data,
                                            const std::string& title) {
    Operation op;
    op.result = std::make_shared<SocialRequest>();
    op.query = "/me/apprequests";
    op.method = GraphMethod::POST;
    op.form = {{"message", message},
               {"title", title},
               {"max_recipients", std::to_string(maxRecipients)},
               {"data", data}};
    op.opensLink = true;
    // An invitation needs a player to come from: the login comes first.
    if (login_) {
        StartCall(op);
    } else {
        // Must be set so that Step goes on to the call when the login arrives, instead of
        // finishing the request there.
        op.afterLogin = true;
        StartLogin(op);
    }
    SocialHandle handle = op.result;
    if (!op.result->done) operations_.push_back(std::move(op));
    return handle;
}

// Returns true when the operation is finished and can leave the queue, false to be stepped again
// at the next Poll.
bool SocialGraphNetwork::Step(Operation& op) {
    if (op.result->done) return true;
    switch (op.stage) {
    case Stage::Browser: {
        if (login_) {
            // Another operation's login finished meanwhile.
            if (!op.afterLogin) {
                Finish(op, true, {}, {});
                return true;
            }
            op.afterLogin = false;
            StartCall(op);
            return false;
        }
        // Comes after the login_ test because a successful login clears the flag too. Here it
        // means the shared login failed, so those waiting on it fail as well.
        if (!loginInFlight_) {
            Finish(op, false, {}, "the login did not finish");
            return true;
        }
        if (!listener_.isOpen()) return false; // another operation is exchanging the code
        // The first operation to notice the timeout closes the listener and clears the flag;
        // others still waiting then end through the test above.
        if (std::chrono::steady_clock::now() - loginStarted_ > config_.loginTimeout) {
            listener_.Close();
            loginInFlight_ = false;
            Finish(op, false, {}, "the login was not finished in the browser in time");
            return true;
        }
        const std::optional<std::string> query = listener_.Poll();
        if (!query) return false;
        const std::optional<std::string> code = QueryField(*query, "code");
        const std::optional<std::string> state = QueryField(*query, "state");
        // Taken before the listener closes, because OAuth wants the exchange to repeat the
        // redirect address the login page was given.
        const std::string redirect = listener_.RedirectUri();
        listener_.Close();
        // A return that is not the answer to this login (another page's, or a denial) ends it.
        if (!code || !state || *state != state_ || code->empty()) {
            loginInFlight_ = false;
            Finish(op, false, {}, "the login was refused or cancelled");
            return true;
        }
        op.stage = Stage::Exchange;
        op.http = http_.PostForm(config_.graphUrl + "oauth/access_token",
                                 {{"client_id", config_.appId}, {"code", *code}, {"redirect_uri", redirect}});
        return false;
    }
    case Stage::Exchange: {
        if (!op.http->done) return false;
        loginInFlight_ = false;
        // With exceptions off, a malformed or empty body parses to a discarded value, which
        // is_object() rejects. A failed request is fed in as an empty body and so ends the same
        // way.
        const nlohmann::json reply = nlohmann::json::parse(op.http->ok ? op.http->body : std::string(), nullptr, false);
        if (!reply.is_object() || !reply.contains("access_token") || !reply["access_token"].is_string() ||
            !reply.contains("user_id") || !reply["user_id"].is_string()) {
            Finish(op, false, {}, "the service did not give a login");
            return true;
        }
        SocialLogin login{reply["user_id"].get<std::string>(), reply["access_token"].get<std::string>()};
        // A failed save costs only the next launch its login; this session goes on with the token
        // in memory.
        if (!tokens_.Save(login)) std::cerr << "zarnivo: the social login could not be kept for the next launch\n";
        login_ = std::move(login);
        if (op.afterLogin) {
            op.afterLogin = false;
            StartCall(op);
            return false;
        }
        Finish(op, true, {}, {});
        return true;
    }
    case Stage::Call: {
        if (!op.http->done) return false;
        // This request still finishes as failed below. With login_ cleared, later API calls are
        // refused until a new login.
        if (op.http->status == 401) {
            // The service no longer knows this login: the next login asks again.
            tokens_.Forget();
            login_.reset();
        }
        std::string error = op.http->ok ? std::string() : "the social network answered HTTP " + std::to_string(op.http->status);
        // Status 0 without success means no HTTP answer came, so "HTTP 0" is replaced by a plainer
        // message.
        if (op.http->status == 0 && !op.http->ok) error = "the social network did not answer";
        if (op.http->ok && op.opensLink) {
            // The invitation's page opens for the player to pass its address on.
            const nlohmann::json reply = nlohmann::json::parse(op.http->body, nullptr, false);
            // A reply without a request id opens no page, but the invitation still counts as
            // successful.
            if (reply.is_object() && reply.contains("request") && reply["request"].is_string())
                device_.OpenURL(config_.graphUrl + "invite?request=" + FormEscape(reply["request"].get<std::string>()));
        }
        Finish(op, op.http->ok, op.http->ok ? op.http->body : std::string(), std::move(error));
        return true;
    }
    }
    return true;
}

// Nothing moves between calls, so the game must keep calling this. Each operation gets one step
// per call: a request sent in this step has its answer looked at on a later Poll.
void SocialGraphNetwork::Poll() {
    // Steps may add no operations, so a plain walk is safe.
    std::erase_if(operations_, [this](Operation& op) { return Step(op); });
}

} // namespace zarnivo
