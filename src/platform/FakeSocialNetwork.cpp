/*
 * Simulates a social network whose requests complete at the next Poll. Each call is recorded and
 * its reply chosen when it is made, from the login state and script of that moment. A login takes
 * effect only in Poll, so unless loggedIn is already true, an API call made before that Poll is
 * refused even if a reply is scripted.
 */
#include "platform/FakeSocialNetwork.h"

namespace zarnivo {
namespace {

std::string PathOf(const std::string& query) {
    return query.substr(0, query.find('?'));
}

} // namespace

// Compares paths with the query cut off: a call to "me/friends?limit=5" is found under
// "me/friends". The argument itself must come without a query.
std::vector<FakeSocialNetwork::Call> FakeSocialNetwork::CallsTo(const std::string& path) const {
    std::vector<Call> found;
    for (const Call& call : calls)
        if (call.what == "api" && PathOf(call.query) == path) found.push_back(call);
    return found;
}

SocialHandle FakeSocialNetwork::Queue(Reply reply, bool logsIn) {
    auto request = std::make_shared<SocialRequest>();
    pending_.push_back({request, std::move(reply), logsIn});
    return request;
}

SocialHandle FakeSocialNetwork::Init() {
    calls.push_back({"init", {}, GraphMethod::GET, {}});
    // Set at once, while the returned request is done only after Poll.
    initialized = true;
    return Queue({true, {}});
}

SocialHandle FakeSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>& permissions) {
    std::string asked;
    for (const std::string& p : permissions) asked += (asked.empty() ? "" : ",") + p;
    calls.push_back({"login", asked, GraphMethod::GET, {}});
    // An empty loginUser makes the login fail and leaves the login state as it was.
    return Queue({!loginUser.empty(), {}}, !loginUser.empty());
}

SocialHandle FakeSocialNetwork::LogInWithPublishPermissions(const std::vector<std::string>& permissions) {
    std::string asked;
    for (const std::string& p : permissions) asked += (asked.empty() ? "" : ",") + p;
    calls.push_back({"publish", asked, GraphMethod::GET, {}});
    return Queue({loggedIn, {}});
}

SocialHandle FakeSocialNetwork::API(const std::string& query, GraphMethod method, const HttpForm& form) {
    calls.push_back({"api", query, method, form});
    if (!loggedIn) return Queue({false, {}});
    // A reply scripted for the full query wins over one for its path alone.
    auto found = script_.find(query);
    if (found == script_.end()) found = script_.find(PathOf(query));
    if (found == script_.end()) {
        auto request = std::make_shared<SocialRequest>();
        pending_.push_back({request, {false, {}}, false});
        // Set ahead of Poll, which keeps an error already present.
        request->error = "no scripted reply";
        return request;
    }
    return Queue(found->second);
}

SocialHandle FakeSocialNetwork::ShareLink(const ShareLinkContent& content) {
    calls.push_back({"share", content.contentUrl, GraphMethod::GET,
                     {{"title", content.title}, {"description", content.description}, {"photo", content.photoUrl}}});
    return Queue({shareOk, {}});
}

SocialHandle FakeSocialNetwork::AppRequest(const std::string& message, int maxRecipients, const std::string& data,
                                           const std::string& title) {
    calls.push_back({"request", message, GraphMethod::POST,
                     {{"max_recipients", std::to_string(maxRecipients)}, {"data", data}, {"title", title}}});
    return Queue(requestReply);
}

SocialHandle FakeSocialNetwork::FeedShare(const std::string& name, const std::string& caption,
                                          const std::string& description, const std::string& link) {
    calls.push_back({"feed", link, GraphMethod::POST,
                     {{"name", name}, {"caption", caption}, {"description", description}}});
    return Queue({shareOk, {}});
}

void FakeSocialNetwork::Poll() {
    std::vector<Pending> due;
    // Taking the whole queue first means each request is completed once, in the order made.
    due.swap(pending_);
    for (Pending& p : due) {
        // The login state and results are written before done, so a caller that sees done finds
        // them in place.
        if (p.logsIn) {
            loggedIn = true;
            userId = loginUser;
        }
        p.request->ok = p.reply.ok;
        p.request->body = std::move(p.reply.body);
        if (!p.reply.ok && p.request->error.empty()) p.request->error = "refused";
        p.request->done = true;
    }
}

} // namespace zarnivo
