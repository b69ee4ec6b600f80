// The social graph the game uses: login through a loopback redirect, friends made by
// accepted invitations, and the per-application friends board.
#include "Backends.h"
#include "FormDecoder.h"
#include "GraphService.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace scoredtest {

namespace {

using nlohmann::json;
using zarnivo::scored::FormDecoder;

// Nothing has to listen on this port: the tests read the code out of the Location header and do
// not follow the redirect.
const std::string kRedirect = "http://127.0.0.1:5555/";

// The reply's header and body as sent.
std::string RawPost(unsigned short port, const std::string& path, const Fields& fields) {
    // The body is encoded first because the header must state its exact length. The request is
    // written by hand so that a test sees the redirect itself, with its status line and headers.
    const std::string body = FormDecoder::Encode(fields);
    return RawExchange(port, "POST " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
                             "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                 std::to_string(body.size()) + "\r\n\r\n" + body);
}

// The search includes the line break before the name, so it matches only at the start of a line.
// The four added to the name's length are that break and the ": " after it. A missing header gives
// an empty string, which the tests read as no redirect.
std::string Header(const std::string& raw, const std::string& name) {
    const std::size_t at = raw.find("\r\n" + name + ": ");
    if (at == std::string::npos) return {};
    const std::size_t start = at + name.size() + 4;
    return raw.substr(start, raw.find("\r\n", start) - start);
}

// For the last parameter no ampersand is found, and the huge count that results makes substr run
// to the end of the text. The value is returned as it stands in the address, with percent escapes
// left in place.
std::string QueryValue(const std::string& url, const std::string& name) {
    const std::size_t at = url.find(name + "=");
    if (at == std::string::npos) return {};
    const std::size_t start = at + name.size() + 1;
    return url.substr(start, url.find('&', start) - start);
}

// Both fields stay empty when a login is refused at either step, so callers test the token to
// learn whether it worked.
struct Login {
    std::string token;
    std::string id;
};

// What the browser and then the game do: the form posted, the redirect followed to its
// code, the code exchanged.
Login LogIn(unsigned short port, const std::string& name, const std::string& password) {
    const std::string raw = RawPost(port, "/graph/login",
                                    {{"client_id", "zarnivo"}, {"redirect_uri", kRedirect}, {"state", "s1"},
                                     {"name", name}, {"password", password}});
    const std::string location = Header(raw, "Location");
    // rfind with position 0 checks for a prefix. The redirect must lead to the address that was
    // asked for and bring the state back unchanged. A wrong password ends here, since there is no
    // such redirect to read.
    if (location.rfind(kRedirect + "?", 0) != 0 || QueryValue(location, "state") != "s1") return {};
    Client client(port);
    // The redirect address goes along with the code again, and it has to be the one the login was
    // made with.
    const Reply exchanged = client.Post("graph/oauth/access_token", {{"client_id", "zarnivo"},
                                                                    {"code", QueryValue(location, "code")},
                                                                    {"redirect_uri", kRedirect}});
    // With exceptions turned off, a body that is not JSON yields a discarded value. That is no
    // object, so the result is an empty Login and not a throw.
    const json reply = json::parse(exchanged.body, nullptr, false);
    if (exchanged.status != 200 || !reply.is_object()) return {};
    return {reply.value("access_token", ""), reply.value("user_id", "")};
}

// Adds the token with "?" or "&", depending on whether the path already has a query.
json Get(unsigned short port, const std::string& path, const std::string& token) {
    Client client(port);
    const Reply reply = client.Send("GET", path + (path.find('?') == std::string::npos ? "?" : "&") +
                                               "access_token=" + token);
    json value = json::parse(reply.body, nullptr, false);
    // The status is put into the reply's own object so that one value carries both. This needs a
    // JSON object in the body, in refusals too: assigning by key to an array or a discarded value
    // throws.
    value["status"] = reply.status;
    return value;
}

// The board as name and score pairs, best first.
std::vector<std::pair<std::string, long long>> Board(const json& reply) {
    // Rows keep the order of the reply, so comparing two boards also checks the ranking.
    std::vector<std::pair<std::string, long long>> rows;
    for (const json& entry : reply["data"]) rows.emplace_back(entry["user"]["name"], entry["score"]);
    return rows;
}

class Graph : public BackendTest {};

// Follows a login from end to end: the page, the form, the code, the exchange and the use of the
// token. The log and the database are searched for the secrets last, when each of them has passed
// through the server.
TEST_P(Graph, TheLoginGivesATokenOnlyThroughALoopbackAddressAndStoresNoSecretInClear) {
    ScoredProcess server(db_);
    Client client(server.port());
    EXPECT_EQ(client.Send("GET", "/graph/login?client_id=zarnivo&state=s&redirect_uri=http%3A%2F%2Fevil.test%2F")
                  .status,
              400);
    const Reply page =
        client.Send("GET", "/graph/login?client_id=zarnivo&state=s&redirect_uri=http%3A%2F%2F127.0.0.1%3A5555%2F");
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("value=\"http://127.0.0.1:5555/\""), std::string::npos);
    // The page escapes what the address brought.
    const Reply hostile = client.Send(
        "GET", "/graph/login?client_id=%3Cscript%3E&state=s&redirect_uri=http%3A%2F%2F127.0.0.1%3A5555%2F");
    EXPECT_EQ(hostile.body.find("<script>"), std::string::npos);

    // Posts the form without loading the page first, so the address has to be checked here again
    // and not just when the page is made.
    const std::string refused = RawPost(server.port(), "/graph/login",
                                        {{"redirect_uri", "http://evil.test/"}, {"name", "Ann"}, {"password", "pw"}});
    EXPECT_TRUE(Header(refused, "Location").empty());

    const std::string raw = RawPost(server.port(), "/graph/login",
                                    {{"client_id", "zarnivo"}, {"redirect_uri", kRedirect}, {"state", "s1"},
                                     {"name", "Ann Lee"}, {"password", "secret-pw"}});
    ASSERT_NE(raw.find("302"), std::string::npos);
    const std::string code = QueryValue(Header(raw, "Location"), "code");
    ASSERT_FALSE(code.empty());
    const Fields exchange = {{"client_id", "zarnivo"}, {"code", code}, {"redirect_uri", kRedirect}};
    // A copy of the good exchange with only its third field, the redirect address, changed. The
    // index relies on the order of the list above.
    Fields elsewhere = exchange;
    elsewhere[2].second = "http://127.0.0.1:6666/";
    EXPECT_EQ(client.Post("graph/oauth/access_token", elsewhere).status, 400);
    // The code was spent by the refused exchange too: a code is tried once.
    EXPECT_EQ(client.Post("graph/oauth/access_token", exchange).status, 400);

    // Needs a new login, as the earlier code is spent. The form posted above already made the
    // player, so this one goes in with the same password.
    const Login ann = LogIn(server.port(), "Ann Lee", "secret-pw");
    ASSERT_FALSE(ann.token.empty());
    const json me = Get(server.port(), "/graph/me?fields=first_name", ann.token);
    // The first name is the part before the space, "Ann" out of "Ann Lee".
    EXPECT_EQ(me["first_name"], "Ann");
    EXPECT_EQ(me["id"], ann.id);
    // The same name logs in as the same player, with its password only.
    EXPECT_EQ(LogIn(server.port(), "Ann Lee", "secret-pw").id, ann.id);
    EXPECT_TRUE(LogIn(server.port(), "Ann Lee", "guess").token.empty());

    // An unknown token and no token at all get the same answer, 401.
    EXPECT_EQ(Get(server.port(), "/graph/me", "0123")["status"], 401);
    EXPECT_EQ(client.Send("GET", "/graph/me").status, 401);

    // The log is read after the server has ended, so the search covers the whole run.
    ASSERT_TRUE(server.Stop());
    const std::string log = server.LogText();
    for (const std::string& secret : {ann.token, code, std::string("secret-pw")})
        EXPECT_EQ(log.find(secret), std::string::npos);
    // Only with SQLite is db_ a path that can be opened as a file; for PostgreSQL it names a
    // database on the cluster.
    if (GetParam() == Backend::Sqlite) {
        std::ifstream file(db_, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), {});
        // In write-ahead mode, recent changes may still sit in this second file and not in the
        // main one, so both are searched. If it does not exist, the stream reads as empty.
        std::ifstream wal(db_ + "-wal", std::ios::binary);
        const std::string walBytes((std::istreambuf_iterator<char>(wal)), {});
        EXPECT_EQ((bytes + walBytes).find(ann.token), std::string::npos);
        EXPECT_EQ((bytes + walBytes).find("secret-pw"), std::string::npos);
    }
}

// Ann invites Bo, and Cy stays a stranger to both. Cy's middle score of 700 would land between the
// other two on a board that wrongly included everyone.
TEST_P(Graph, AnAcceptedInvitationMakesFriendsWhoSeeEachOtherOnTheBoard) {
    ScoredProcess server(db_);
    const unsigned short port = server.port();
    const Login ann = LogIn(port, "Ann Lee", "pw-a");
    const Login bo = LogIn(port, "Bo Rae Kim", "pw-b");
    const Login cy = LogIn(port, "Cy", "pw-c");
    ASSERT_FALSE(ann.token.empty() || bo.token.empty() || cy.token.empty());
    Client client(port);
    for (const auto& [who, score] : {std::pair{ann, "500"}, std::pair{bo, "900"}, std::pair{cy, "700"}})
        ASSERT_EQ(client.Post("graph/me/scores", {{"score", score}, {"access_token", who.token}}).status, 200);
    // The refused score must leave Ann's 500 in place, which the next check shows.
    EXPECT_EQ(client.Post("graph/me/scores", {{"score", "-5"}, {"access_token", ann.token}}).status, 400);

    // Without friends the board holds the caller alone, though two other players have scores.
    EXPECT_EQ(Board(Get(port, "/graph/app/scores?fields=score,user.limit(30)", ann.token)),
              (std::vector<std::pair<std::string, long long>>{{"Ann Lee", 500}}));
    // Another player's score is closed to a stranger. The same request succeeds further down, once
    // the two are friends.
    EXPECT_EQ(Get(port, "/graph/" + bo.id + "/scores", ann.token)["status"], 403);

    const Reply sent = client.Post("graph/me/apprequests", {{"message", "Join me"}, {"title", "Invite"},
                                                            {"max_recipients", "100"}, {"access_token", ann.token}});
    const json request = json::parse(sent.body);
    // The reply names those who joined since the last invitation, and so far nobody has.
    EXPECT_EQ(request["to"], "");
    // This one value opens the invitation's page and is posted back in the form that accepts it.
    const std::string code = request["request"];
    const Reply invitePage = client.Send("GET", "/graph/invite?request=" + code);
    EXPECT_NE(invitePage.body.find("Ann Lee invites you"), std::string::npos);
    // Neither a wrong password nor Ann accepting her own invitation uses it up: Bo's attempt with
    // the right password still succeeds after both.
    EXPECT_EQ(client.Post("graph/invite", {{"request", code}, {"name", "Bo Rae Kim"}, {"password", "wrong"}}).status,
              403);
    EXPECT_EQ(client.Post("graph/invite", {{"request", code}, {"name", "Ann Lee"}, {"password", "pw-a"}}).status, 400);
    EXPECT_EQ(client.Post("graph/invite", {{"request", code}, {"name", "Bo Rae Kim"}, {"password", "pw-b"}}).status,
              200);
    // Accepting again makes no second friend.
    EXPECT_EQ(client.Post("graph/invite", {{"request", code}, {"name", "Bo Rae Kim"}, {"password", "pw-b"}}).status,
              200);

    // The friendship counts in both directions, so Ann and Bo must see the same two rows, with
    // Bo's 900 first.
    const std::vector<std::pair<std::string, long long>> both = {{"Bo Rae Kim", 900}, {"Ann Lee", 500}};
    EXPECT_EQ(Board(Get(port, "/graph/app/scores", ann.token)), both);
    EXPECT_EQ(Board(Get(port, "/graph/app/scores", bo.token)), both);
    // Cy's board is unchanged by a friendship between others.
    EXPECT_EQ(Board(Get(port, "/graph/app/scores", cy.token)), (std::vector<std::pair<std::string, long long>>{{"Cy", 700}}));
    EXPECT_EQ(Board(Get(port, "/graph/" + bo.id + "/scores", ann.token)), (std::vector<std::pair<std::string, long long>>{{"Bo Rae Kim", 900}}));

    // The next invitation tells who joined, once.
    const auto again = [&] {
        // Each call sends a fresh invitation and returns the "to" field of the reply. The first
        // names Bo, and only once although he accepted twice; the second is empty because that
        // news has been given.
        return json::parse(client.Post("graph/me/apprequests", {{"message", "m"}, {"access_token", ann.token}}).body)["to"];
    };
    EXPECT_EQ(again(), bo.id);
    EXPECT_EQ(again(), "");

    // Pictures are public and the same for the same player.
    const Reply picture = client.Send("GET", "/graph/" + bo.id + "/picture?g&width=128&height=128");
    EXPECT_EQ(picture.status, 200);
    // The eight bytes every PNG file starts with. They contain no zero byte, so comparing with a
    // plain literal covers them all.
    EXPECT_EQ(picture.body.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // Asked for without a size, the picture must match the one above byte for byte.
    EXPECT_EQ(client.Send("GET", "/graph/" + bo.id + "/picture").body, picture.body);
    EXPECT_NE(client.Send("GET", "/graph/" + ann.id + "/picture").body, picture.body);
    EXPECT_EQ(client.Send("GET", "/graph/0000/picture").status, 404);
}

// Runs each Graph test once per backend. Where no PostgreSQL cluster can be had, the fixture's
// SetUp skips that half and does not fail it.
INSTANTIATE_TEST_SUITE_P(Backends, Graph, testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

TEST(GraphRedirect, OnlyLoopbackAddressesWithAPortAreAccepted) {
    // The check is static and needs no server. IPv4, IPv6 in brackets and the name localhost all
    // count as loopback, and a path with a query may follow.
    for (const char* good : {"http://127.0.0.1:1/", "http://localhost:8080/cb?x=1", "http://[::1]:9/"})
        EXPECT_TRUE(zarnivo::scored::GraphService::IsLoopbackRedirect(good)) << good;
    // Several of these only look local. In "127.0.0.1.evil.test" the address is merely the start
    // of a longer name, and before an "@" it is a user name with evil.test as the real host. A
    // port outside 1 to 65535, a missing slash, a fragment and a line break are refused too.
    for (const char* bad : {"https://evil.test/", "http://127.0.0.1/", "http://127.0.0.1:0/", "http://127.0.0.1:99999/",
                            "http://127.0.0.1.evil.test:80/", "http://evil@127.0.0.1:80/", "http://127.0.0.1:80@evil.test/",
                            "http://127.0.0.1:80", "http://localhost:80/\r\nSet-Cookie: a", "javascript:alert(1)",
                            "http://127.0.0.1:80/#x", ""})
        EXPECT_FALSE(zarnivo::scored::GraphService::IsLoopbackRedirect(bad)) << bad;
}

} // namespace

} // namespace scoredtest
