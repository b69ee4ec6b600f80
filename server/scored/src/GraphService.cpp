/*
 * Answers the requests under /graph/: Handle picks a method from the rest of the path and from
 * whether the request is a POST. Checks that need only the form give a finished reply at once,
 * while work on the store goes into a job made by Later, which yields the real reply when it runs.
 * A browser login goes from LoginPage to LogIn, which sends a one-time code to the redirect, and
 * then to Exchange, which turns that code into the access token Api asks for. Accepting an
 * invitation logs the player in too, but makes friends instead of giving a code.
 */
#include "GraphService.h"

#include "FieldRules.h"
#include "FormDecoder.h"
#include "GraphPages.h"
#include "GraphPicture.h"
#include "GraphSecrets.h"

#include <chrono>
#include <nlohmann/json.hpp>

namespace zarnivo::scored {

namespace {

using nlohmann::json;

constexpr std::string_view kJson = "application/json";
constexpr std::string_view kHtml = "text/html; charset=utf-8";
constexpr std::size_t kMaxPassword = 128;
constexpr std::size_t kMaxText = 512;

ServiceReply Reply(int status, std::string body, std::string_view type, std::string_view outcome) {
    ServiceReply reply;
    reply.status = status;
    // The text sits behind a shared pointer to const, so handing the pointer on does not copy a
    // whole page or picture.
    reply.body = std::make_shared<const std::string>(std::move(body));
    reply.contentType = type;
    reply.outcome = outcome;
    return reply;
}

ServiceReply Json(int status, const json& value, std::string_view outcome) {
    return Reply(status, value.dump(), kJson, outcome);
}

// Errors as the graph gives them: {"error": {"message": ..., "type": ..., "code": ...}}.
ServiceReply Error(int status, const char* message, std::string_view outcome) {
    // The HTTP status is repeated as the error's code: a 404 reply also says "code": 404 in its
    // body.
    return Json(status, {{"error", {{"message", message}, {"type", "GraphMethodException"}, {"code", status}}}},
                outcome);
}

ServiceReply Html(int status, std::string page, std::string_view outcome) {
    return Reply(status, std::move(page), kHtml, outcome);
}

// The job can run after the method that made it has returned, so callers capture their strings by
// value and not as views into the request. The service itself is captured as a pointer and must
// outlive its jobs.
ServiceReply Later(std::function<ServiceReply()> job) {
    ServiceReply reply;
    reply.job = std::move(job);
    return reply;
}

std::string Field(const Form& form, std::string_view name) {
    // A missing field and an empty one look the same to the callers.
    return std::string(form.Get(name).value_or(""));
}

bool Clean(std::string_view text, std::size_t max) {
    // Looks only at the length in bytes, not at the characters: text of exactly max bytes passes,
    // and so does empty text.
    return text.size() <= max;
}

json Entry(const GraphScore& score) {
    return {{"score", score.score}, {"user", {{"name", score.user.name}, {"id", score.user.id}}}};
}

std::string FirstName(const std::string& name) {
    // "Ann Lee" gives "Ann". Without a space, find returns npos and substr keeps the whole name.
    return name.substr(0, name.find(' '));
}

bool IsUserId(std::string_view id) {
    // Accepts 1 to 32 lowercase hex digits. Player ids have 16 and invitation codes 32, and the
    // invitation pages use this check too, so the upper bound must not drop below 32.
    return !id.empty() && id.size() <= 32 && id.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// A name and password as a form gives them, checked; the name as the boards show it.
std::optional<std::pair<std::string, std::string>> Credentials(const Form& form) {
    const std::string name = FieldRules::CleanName(form.Get("name").value_or(""));
    const std::string password = Field(form, "password");
    // The name is tested after cleaning, so one that comes out as "Null" is refused as if it were
    // missing. The password is taken as typed: 128 bytes pass, 129 do not.
    if (name == "Null" || password.empty() || password.size() > kMaxPassword) return std::nullopt;
    return std::pair{name, password};
}

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

// A rate of 0.5 gives a burst of 5. LogIn and AcceptInvite draw on this one limiter, so a client's
// tries on both pages count together.
GraphService::GraphService(GraphStore& store, double loginRate) : store_(store), logins_(loginRate, loginRate * 10) {}

bool GraphService::IsLoopbackRedirect(std::string_view uri) {
    constexpr std::string_view kScheme = "http://";
    if (uri.size() > 512 || uri.substr(0, kScheme.size()) != kScheme) return false;
    // LogIn appends the code to this address and sends it as the reply's location, so spaces,
    // control characters and non-ASCII bytes are kept out. After a '#' the code would land in the
    // fragment, which a browser does not send to the game. The unsigned type makes bytes from 0x80
    // up compare as large, not negative.
    for (unsigned char c : uri)
        if (c <= ' ' || c >= 0x7f || c == '#' || c == '\\' || c == '"' || c == '<' || c == '>') return false;
    std::string_view rest = uri.substr(kScheme.size());
    std::string_view host;
    // Each entry ends in its colon, so the host must match whole: "localhost.test:80/" matches
    // none of them. Removing the entry then leaves the port in front.
    for (std::string_view loopback : {"127.0.0.1:", "localhost:", "[::1]:"})
        if (rest.substr(0, loopback.size()) == loopback) host = loopback;
    if (host.empty()) return false;
    rest.remove_prefix(host.size());
    const std::size_t slash = rest.find('/');
    // A slash after the port is required: "localhost:8080/cb" passes, "localhost:8080" does not.
    if (slash == std::string_view::npos) return false;
    const std::string_view port = rest.substr(0, slash);
    // All of the text between the colon and the first slash must be digits, so "80@host" fails
    // here. The limit of five digits also keeps std::stoi from overflowing.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    const int number = std::stoi(std::string(port));
    // Five digits can still say 99999 or 00000, so the range is checked as well.
    return number > 0 && number <= 65535;
}

ServiceReply GraphService::Handle(const ServiceRequest& request, std::string_view path, const Form& form) {
    // The prefix is skipped without being checked: "/graph/me/scores" leaves "me/scores", and a
    // path shorter than the prefix would make substr throw.
    const std::string_view rest = path.substr(kPrefix.size());
    const bool post = request.method == "POST";
    if (rest == "login") return post ? LogIn(form, request.client) : LoginPage(form);
    if (rest == "oauth/access_token") {
        if (!post) return Error(405, "Codes are exchanged with a POST", "bad method");
        return Exchange(form);
    }
    if (rest == "invite") return post ? AcceptInvite(form, request.client) : InvitePage(form);
    if (rest == "dialog/share" || rest == "dialog/feed") {
        const bool share = rest == "dialog/share";
        const std::string title = share ? Field(form, "title") : Field(form, "name");
        const std::string text = share ? Field(form, "description") : Field(form, "description");
        const std::string link = share ? Field(form, "href") : Field(form, "link");
        // The limits are in bytes: 512 for the title and the link, 1024 for the text.
        if (!Clean(title, kMaxText) || !Clean(text, 2 * kMaxText) || !Clean(link, kMaxText))
            return Html(400, pages::Message("Share", "This share is too long."), "refused share");
        return Html(200, pages::Share(title, text, link), "share page");
    }
    // A friend's picture is public: the boards download it by its address alone.
    const std::size_t slash = rest.find('/');
    // The match is on all that follows the first slash, so "ab12/picture" fits and
    // "ab12/x/picture" does not. "me/picture" falls through to Api, because only a token tells who
    // "me" is.
    if (slash != std::string_view::npos && rest.substr(slash) == "/picture" && rest.substr(0, slash) != "me") {
        const std::string id(rest.substr(0, slash));
        if (!IsUserId(id)) return Error(404, "Unknown user", "not found");
        return Later([this, id] {
            // The picture is made from the id alone; the lookup is what keeps an id without a
            // player from getting one.
            if (!store_.User(id)) return Error(404, "Unknown user", "not found");
            return Reply(200, GraphPicture(id), "image/png", "picture");
        });
    }
    // Whatever matched nothing above is treated as an API path, so an unknown path without a token
    // gets a 401, and a 404 only with a valid token.
    return Api(std::string(request.method), std::string(rest), form);
}

ServiceReply GraphService::LoginPage(const Form& form) {
    const std::string redirect = Field(form, "redirect_uri");
    // The refusal is shown as a page and not sent to the redirect, since that address is the very
    // thing refused.
    if (!IsLoopbackRedirect(redirect))
        return Html(400, pages::Message("Cannot log in", "The game did not give an address on this computer to come back to."),
                    "refused redirect");
    const std::string app = Field(form, "client_id"), state = Field(form, "state");
    if (!Clean(app, 64) || !Clean(state, 128)) return Html(400, pages::Message("Cannot log in", "Bad request."), "refused form");
    return Html(200, pages::Login(app, redirect, state, {}), "login page");
}

ServiceReply GraphService::LogIn(const Form& form, std::string_view client) {
    const std::string redirect = Field(form, "redirect_uri");
    const std::string app = Field(form, "client_id"), state = Field(form, "state");
    // LoginPage's checks are repeated because this form is a new request from the browser and need
    // not hold what the page was given.
    if (!IsLoopbackRedirect(redirect) || !Clean(app, 64) || !Clean(state, 128))
        return Html(400, pages::Message("Cannot log in", "The game did not give an address on this computer to come back to."),
                    "refused redirect");
    const auto credentials = Credentials(form);
    if (!credentials) return Html(400, pages::Login(app, redirect, state, "Give a name and a password."), "refused login");
    // Checked after the credentials, so an incomplete form does not use up a try, and before the
    // job, so a client over its limit costs no password hashing.
    if (!logins_.Allow(client)) return Html(429, pages::Login(app, redirect, state, "Too many tries: wait a little."), "busy login");
    return Later([this, redirect, app, state, credentials] {
        try {
            const auto user = store_.LogIn(credentials->first, credentials->second);
            if (!user)
                return Html(403, pages::Login(app, redirect, state, "That name is taken, or the password is wrong."),
                            "refused password");
            const std::string code = secrets::RandomHex(16);
            // The code is bound to the player, the redirect and the application, and Exchange
            // compares the last two. It is stored before the browser is sent back, because the
            // game may exchange it straight away.
            store_.KeepCode(code, {user->id, redirect, app, NowSeconds() + kCodeSeconds});
            // A redirect ending in "/cb" gets "?code=..." and one ending in "/cb?x=1" gets
            // "&code=...". Encode is given a single field named "s", and substr(2) cuts off its
            // "s=" to leave only the encoded state.
            const std::string back = redirect + (redirect.find('?') == std::string::npos ? "?" : "&") +
                                     "code=" + code + "&state=" + FormDecoder::Encode({{"s", state}}).substr(2);
            ServiceReply reply = Html(302, pages::Back(back), "logged in");
            reply.location = back;
            return reply;
        } catch (const StorageError&) {
            return Html(503, pages::Message("Cannot log in", "Try again in a moment."), "storage failed");
        }
    });
}

ServiceReply GraphService::Exchange(const Form& form) {
    const std::string code = Field(form, "code"), redirect = Field(form, "redirect_uri"), app = Field(form, "client_id");
    // The codes LogIn gives have 32 hex digits; a missing or far too long one is refused without
    // asking the store.
    if (code.empty() || code.size() > 64) return Error(400, "No code", "refused code");
    return Later([this, code, redirect, app] {
        try {
            const auto given = store_.TakeCode(code);
            // TakeCode has already deleted the code, so a try with the wrong redirect or
            // application uses it up too. A code made at second 1000 expires at 1120: it is still
            // taken during second 1120 and refused from 1121 on.
            if (!given || given->expires < NowSeconds() || given->redirect != redirect || given->app != app)
                return Error(400, "This code is not valid", "refused code");
            const std::string token = store_.NewToken(given->userId, given->app);
            return Json(200, {{"access_token", token}, {"token_type", "bearer"}, {"user_id", given->userId}}, "token");
        } catch (const StorageError&) {
            return Error(503, "Try again", "storage failed");
        }
    });
}

ServiceReply GraphService::InvitePage(const Form& form) {
    const std::string code = Field(form, "request");
    // Invitation codes are lowercase hex like ids, so the same check turns away malformed ones
    // before the store is asked.
    if (!IsUserId(code)) return Html(404, pages::Message("No such invitation", "This link is not an invitation."), "not found");
    return Later([this, code] {
        try {
            const auto invite = store_.Invite(code);
            if (!invite) return Html(404, pages::Message("No such invitation", "This link is not an invitation."), "not found");
            return Html(200, pages::Invite(code, invite->sender.name, invite->message, {}), "invite page");
        } catch (const StorageError&) {
            return Html(503, pages::Message("Invitation", "Try again in a moment."), "storage failed");
        }
    });
}

ServiceReply GraphService::AcceptInvite(const Form& form, std::string_view client) {
    const std::string code = Field(form, "request");
    if (!IsUserId(code)) return Html(404, pages::Message("No such invitation", "This link is not an invitation."), "not found");
    // Read here but judged only in the job, because the page that asks again shows the sender's
    // name and message, which come from the store.
    const auto credentials = Credentials(form);
    // Unlike in LogIn, a form without a name or password also counts as a try.
    if (!logins_.Allow(client)) return Html(429, pages::Message("Invitation", "Too many tries: wait a little."), "busy login");
    return Later([this, code, credentials] {
        try {
            const auto invite = store_.Invite(code);
            if (!invite) return Html(404, pages::Message("No such invitation", "This link is not an invitation."), "not found");
            if (!credentials)
                return Html(400, pages::Invite(code, invite->sender.name, invite->message, "Give a name and a password."),
                            "refused login");
            // A new name makes a new player, so an invited friend can join and accept in one step.
            // The invitation is looked up first, so an unknown code creates nobody.
            const auto user = store_.LogIn(credentials->first, credentials->second);
            if (!user)
                return Html(403,
                            pages::Invite(code, invite->sender.name, invite->message,
                                          "That name is taken, or the password is wrong."),
                            "refused password");
            // False means only that sender and player are the same. Accepting again as a friend
            // returns true and shows the same page as the first time.
            if (!store_.Accept(*invite, user->id))
                return Html(400, pages::Message("Invitation", "This is your own invitation: send it to a friend."),
                            "own invite");
            return Html(200, pages::Accepted(invite->sender.name, user->name), "accepted");
        } catch (const StorageError&) {
            return Html(503, pages::Message("Invitation", "Try again in a moment."), "storage failed");
        }
    });
}

ServiceReply GraphService::Api(std::string method, std::string path, const Form& form) {
    const std::string token = Field(form, "access_token");
    // Tokens from NewToken have 64 hex digits, well within the 128 allowed here.
    if (token.empty() || token.size() > 128) return Error(401, "An access token is needed", "no token");
    // The whole form is copied into the job, since the branches below read their fields only when
    // it runs.
    return Later([this, method = std::move(method), path = std::move(path), form, token]() -> ServiceReply {
        try {
            const auto session = store_.Session(token);
            if (!session) return Error(401, "This access token is not valid", "bad token");
            const GraphUser& me = session->user;
            const bool post = method == "POST";
            if (path == "me" && !post)
                return Json(200, {{"id", me.id}, {"name", me.name}, {"first_name", FirstName(me.name)}}, "me");
            if (path == "me/picture" && !post) return Reply(200, GraphPicture(me.id), "image/png", "picture");
            if (path == "me/scores" && post) {
                const auto score = FieldRules::ParseCount(form.Get("score").value_or(""), FieldRules::kScoreLimit);
                if (!score) return Error(400, "The score is not a whole number from 0 to 999999999", "refused score");
                // The application comes from the token and not from the form, so a score can only
                // go to the application the token was given for.
                store_.PostScore(session->app, me.id, static_cast<std::int64_t>(*score));
                return Json(200, {{"success", true}}, "score posted");
            }
            if (path == "app/scores" && !post) {
                json data = json::array();
                // The store returns the rows best first, and the array keeps that order.
                for (const GraphScore& s : store_.FriendsScores(session->app, me.id, kMaxRows)) data.push_back(Entry(s));
                return Json(200, {{"data", data}}, "friends scores");
            }
            if (path == "me/apprequests" && post) {
                const std::string message = Field(form, "message"), title = Field(form, "title");
                if (!Clean(message, kMaxText) || !Clean(title, kMaxText)) return Error(400, "Too long", "refused request");
                const auto most = FieldRules::ParseCount(form.Get("max_recipients").value_or("100"), 1000);
                // A missing max_recipients is read as "100", and a value ParseCount does not
                // accept becomes 100 as well.
                const int limit = most ? static_cast<int>(*most) : 100;
                const std::string code = store_.NewInvite(me.id, message, title);
                std::string to;
                // The invitation just made has not been handed out yet, so these are players who
                // accepted earlier ones. NewlyAccepted marks them as told, so the next request
                // does not name them again. Two ids give "id1,id2", none gives an empty string.
                for (const std::string& id : store_.NewlyAccepted(me.id, limit)) to += (to.empty() ? "" : ",") + id;
                return Json(200, {{"request", code}, {"to", to}}, "invite");
            }
            const std::size_t slash = path.find('/');
            if (slash != std::string::npos && path.substr(slash) == "/scores" && !post) {
                std::string id = path.substr(0, slash);
                if (id == "me") id = me.id;
                // The player's own scores need no friendship. An id that belongs to nobody is not
                // a friend either, so it gets the same 403.
                if (id != me.id && !store_.AreFriends(me.id, id)) return Error(403, "Not a friend", "not a friend");
                json data = json::array();
                // A player without a score for this application gives an empty list with status
                // 200, not an error.
                if (const auto score = store_.ScoreOf(session->app, id)) data.push_back(Entry(*score));
                return Json(200, {{"data", data}}, "scores");
            }
            // A known path with the wrong method ends here too: a POST to "me" gets this 404.
            return Error(404, "Unknown path", "not found");
        } catch (const StorageError&) {
            return Error(503, "Try again", "storage failed");
        }
    });
}

} // namespace zarnivo::scored
