// The desktop login's own checks: only the answer to this login, carried back to the
// loopback address, is exchanged for a token; a token the service no longer knows is
// forgotten; the kept login survives only as the file it wrote.
#include "platform/CurlHttpClient.h"
#include "platform/FakeDevice.h"
#include "platform/FakeHttpClient.h"
#include "platform/SocialGraphNetwork.h"
#include "platform/TempDir.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace zarnivo {
namespace {

constexpr const char* kGraph = "https://graph.test/";

// Returns the decoded value of one query parameter. The name must occur in the URL, since a miss
// is not reported. A value that ends the URL works too, because substr cuts an overlong count at
// the end. Each %XX becomes one byte, so "%3A" gives ":" and the extra step of two skips the hex
// digits; a "+" stays as it is.
std::string QueryValue(const std::string& url, const std::string& name) {
    const std::size_t at = url.find(name + "=");
    const std::size_t start = at + name.size() + 1;
    std::string raw = url.substr(start, url.find('&', start) - start);
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i)
        if (raw[i] == '%')
            out.push_back(static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16))), i += 2;
        else
            out.push_back(raw[i]);
    return out;
}

class SocialGraphLogin : public ::testing::Test {
protected:
    SocialGraphLogin() : network(http, device, {kGraph, "zarnivo", dir.File("login")}) { network.Init(); }

    // The browser coming back to the game's loopback address with `query`.
    SocialHandle ComeBack(const std::string& query) {
        SocialHandle login = network.LogInWithReadPermissions({"public_profile"});
        const std::string page = device.openedUrls.back();
        CurlHttpClient browser;
        // The login page's own URL carries the loopback address as redirect_uri, so the answer
        // goes to wherever this login is listening.
        const HttpHandle back = browser.GetText(QueryValue(page, "redirect_uri") + "?" + query);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Both ends run on this one thread, so browser, network and service client must be polled
        // in turn or the request would never be answered. Waiting for both flags also lets the
        // browser receive its reply page; the ten seconds only bound a hang.
        while ((!back->done || !login->done) && std::chrono::steady_clock::now() < until) {
            browser.Poll();
            network.Poll();
            http.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return login;
    }

    // Members are built in this order, and the network comes last because its constructor uses the
    // three above it; it is also destroyed first.
    TempDir dir;
    FakeDevice device;
    FakeHttpClient http;
    SocialGraphNetwork network;
};

TEST_F(SocialGraphLogin, OnlyThisLoginsAnswerIsExchanged) {
    // The cases are a code with a foreign state, a refusal without any state, and a wrong state
    // without a code.
    for (const char* query : {"code=abc&state=not-ours", "error=access_denied", "state=x"}) {
        SCOPED_TRACE(query);
        const SocialHandle login = ComeBack(query);
        ASSERT_TRUE(login->done);
        EXPECT_FALSE(login->ok);
        EXPECT_FALSE(network.IsLoggedIn());
    }
    // Nothing was sent in any of the three rounds, so a rejected answer never reached the token
    // exchange.
    EXPECT_TRUE(http.sent.empty());
}

TEST_F(SocialGraphLogin, TheTokenIsKeptSentToTheServiceAndForgottenWhenRefused) {
    http.Answer(std::string(kGraph) + "oauth/access_token", R"({"access_token":"tok-123","user_id":"u7"})");
    // The state is only known once the login page is open: answer with it.
    SocialHandle login = network.LogInWithReadPermissions({"public_profile"});
    const std::string page = device.openedUrls.back();
    EXPECT_EQ(page.find("tok-123"), std::string::npos);
    CurlHttpClient browser;
    const HttpHandle back = browser.GetText(QueryValue(page, "redirect_uri") + "?code=c1&state=" +
                                            QueryValue(page, "state"));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!login->done && std::chrono::steady_clock::now() < until) {
        browser.Poll();
        network.Poll();
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(login->ok) << login->error;
    EXPECT_EQ(network.UserId(), "u7");
    ASSERT_EQ(http.sent.size(), 1u);
    EXPECT_EQ(http.sent[0].form[1], (HttpField{"code", "c1"}));

    // A new launch reads the kept login back.
    FakeHttpClient http2;
    SocialGraphNetwork again(http2, device, {kGraph, "zarnivo", dir.File("login")});
    again.Init();
    ASSERT_TRUE(again.IsLoggedIn());
    http2.Answer(std::string(kGraph) + "me?fields=first_name&access_token=tok-123", FakeHttpReply{401, "{}", {}, 0, 0});
    const SocialHandle me = again.API("/me?fields=first_name", GraphMethod::GET, {});
    // The fake client needs no real waiting time, so a few rounds replace the clock used above.
    for (int i = 0; i < 3 && !me->done; ++i) {
        http2.Poll();
        again.Poll();
    }
    ASSERT_TRUE(me->done);
    EXPECT_FALSE(me->ok);
    EXPECT_EQ(me->error.find("tok-123"), std::string::npos);
    EXPECT_FALSE(again.IsLoggedIn());
    // A fresh store on the same path shows that the file's login is gone too, not just the one in
    // memory.
    EXPECT_FALSE(SocialTokenStore(dir.File("login")).Load().has_value());
}

TEST(SocialTokens, OnlyAWholeFileOfThisStoreIsReadBack) {
    TempDir dir;
    const SocialTokenStore store(dir.File("login"));
    // In turn: an empty file, a missing token line, another number in the header, and a user id
    // containing a space.
    for (const char* text : {"", "zarnivo-social 1\nu1\n", "zarnivo-social 2\nu1\nt1\n", "zarnivo-social 1\nu 1\nt1\n"}) {
        std::ofstream(dir.File("login"), std::ios::trunc) << text;
        EXPECT_FALSE(store.Load().has_value()) << text;
    }
    ASSERT_TRUE(store.Save({"u1", "t1"}));
    const auto login = store.Load();
    ASSERT_TRUE(login.has_value());
    EXPECT_EQ(login->token, "t1");
    // The file holds one value per line, so a token with a line break could not be read back whole
    // and Save refuses it.
    EXPECT_FALSE(store.Save({"u1", "a token\nwith lines"}));
}

} // namespace
} // namespace zarnivo
