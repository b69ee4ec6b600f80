// Two players against the real score service's social graph: one invites, the other
// accepts, both log in through the browser's way (played here by a plain HTTP client),
// and each sees the other on the friends board.
#include "core/SaveFixture.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "platform/CurlHttpClient.h"
#include "platform/SocialGraphNetwork.h"
#include "social/FacebookController.h"
#include "social/GraphServer.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace zarnivo {
namespace {

std::string Decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+')
            out.push_back(' ');
        else if (text[i] == '%' && i + 2 < text.size())
            out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16))), i += 2;
        else
            out.push_back(text[i]);
    }
    return out;
}

std::string QueryValue(const std::string& url, const std::string& name) {
    const std::size_t at = url.find(name + "=");
    if (at == std::string::npos) return {};
    const std::size_t start = at + name.size() + 1;
    return Decode(url.substr(start, url.find('&', start) - start));
}

// One player's machine: its device, its network connection and its social login file.
struct Player {
    Player(const GraphServer& server, const std::string& loginFile)
        : network(http, device, {server.graphUrl(), "zarnivo", loginFile}) {}
    FakeDevice device;
    CurlHttpClient http;
    SocialGraphNetwork network;
};

class FacebookEndToEnd : public SaveFixture {
protected:
    void TearDown() override {
        scene_.reset();
        SocialNetwork::Current() = nullptr;
        SaveFixture::TearDown();
    }

    // A launch of the game on the player's machine: a fresh record, the controller started.
    void Launch(Player& player) {
        scene_.reset();
        Modules.reset();
        player_ = &player;
        SocialNetwork::Current() = &player.network;
        Platform::Current().http = &player.http;
        scene_ = std::make_unique<Scene>("Main");
        GameObject* list = scene_->CreateObject("ListFriend");
        GameObject* item = scene_->CreateObject("Item", scene_->CreateObject("Content", list));
        for (const char* name : {"Name", "Score", "Index"}) scene_->CreateObject(name, item)->AddComponent<Text>();
        scene_->CreateObject("Avatar", item);
        list->SetActive(false);
        controller_ = scene_->CreateObject("FacebookController")->AddComponent<FacebookController>();
        controller_->panelListFriend = list;
        ASSERT_TRUE(Pump([&] { return player.network.IsInitialized(); }));
    }

    // Frames of the game, with the browser's requests moving on meanwhile, until `done`.
    bool Pump(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until) {
            player_->http.Poll();
            browser_.Poll();
            scene_->Tick(1.0f / 60.0f);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    HttpHandle Browse(HttpHandle request) {
        Pump([&] { return request->done; });
        return request;
    }

    // The login page the game opened, filled in and sent as the player would.
    void BrowserLogIn(const std::string& name, const std::string& password) {
        ASSERT_TRUE(Pump([&] { return !player_->device.openedUrls.empty(); }));
        const std::string page = player_->device.openedUrls.back();
        ASSERT_EQ(page.rfind(server_.graphUrl() + "login?", 0), 0u) << page;
        const HttpHandle sent = Browse(browser_.PostForm(
            server_.graphUrl() + "login", {{"client_id", QueryValue(page, "client_id")},
                                           {"redirect_uri", QueryValue(page, "redirect_uri")},
                                           {"state", QueryValue(page, "state")},
                                           {"name", name},
                                           {"password", password}}));
        // Like a browser, the client follows the redirect: to the game's own loopback page.
        EXPECT_EQ(sent->status, 200);
        EXPECT_NE(sent->body.find("You are logged in"), std::string::npos) << sent->body;
    }

    std::vector<std::vector<std::string>> Board() {
        controller_->isGetDone = false;
        controller_->checkScore = false;
        controller_->GetScores();
        EXPECT_TRUE(Pump([&] { return controller_->isGetDone; }));
        std::vector<std::vector<std::string>> rows;
        GameObject* list = controller_->panelGetInfo.get();
        if (!list) return rows;
        for (GameObject* row : GetChildObject(list, "Content")->children()) {
            std::vector<std::string> texts;
            for (const char* name : {"Name", "Score", "Index"})
                texts.push_back(GetChildObject(row, name)->GetComponent<Text>()->text);
            rows.push_back(texts);
        }
        return rows;
    }

    void PostBest(float best) {
        Modules.totalScore = best;
        controller_->isPostDone = false;
        controller_->PostScore(true);
        ASSERT_TRUE(Pump([&] { return controller_->isPostDone; }));
    }

    GraphServer server_;
    TempDir dir_;
    CurlHttpClient browser_;
    std::unique_ptr<Scene> scene_;
    Player* player_ = nullptr;
    FacebookController* controller_ = nullptr;
};

TEST_F(FacebookEndToEnd, AnInvitedFriendWhoAcceptsIsOnEachOthersBoard) {
    ASSERT_TRUE(server_.running()) << "zarnivo-scored did not start: it is built beside the game, in server/scored/";
    Player ann(server_, dir_.File("ann-login"));
    Player bo(server_, dir_.File("bo-login"));

    // Ann logs in, gets the first-login coins, invites, and posts her best.
    Launch(ann);
    controller_->FBlogin();
    BrowserLogIn("Ann Lee", "pw-ann");
    ASSERT_TRUE(Pump([&] { return Modules.fbName == "Ann"; }));
    EXPECT_EQ(Modules.totalCoin, 10000);
    EXPECT_EQ(Modules.fbID, ann.network.UserId());
    struct stat info {};
    ASSERT_EQ(::stat(dir_.File("ann-login").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    controller_->SendInvite(true);
    ASSERT_TRUE(Pump([&] { return ann.device.openedUrls.size() == 2; }));
    const std::string invite = ann.device.openedUrls.back();
    ASSERT_EQ(invite.rfind(server_.graphUrl() + "invite?request=", 0), 0u);
    PostBest(500.0f);

    // Bo accepts the invitation in the browser, then logs in to the game under that name.
    const HttpHandle accepted = Browse(browser_.PostForm(
        server_.graphUrl() + "invite",
        {{"request", QueryValue(invite, "request")}, {"name", "Bo Rae Kim"}, {"password", "pw-bo"}}));
    ASSERT_EQ(accepted->status, 200) << accepted->body;
    Launch(bo);
    controller_->FBlogin();
    BrowserLogIn("Bo Rae Kim", "pw-bo");
    ASSERT_TRUE(Pump([&] { return Modules.fbName == "Bo"; }));
    PostBest(900.0f);
    const std::vector<std::vector<std::string>> both = {{"Bo", "900", "1"}, {"Ann", "500", "2"}};
    EXPECT_EQ(Board(), both);

    // Ann's next launch is still logged in; her board has Bo, and he is her run's opponent.
    Launch(ann);
    ASSERT_TRUE(ann.network.IsLoggedIn());
    Modules.countryEnemy = 0;
    Modules.totalScore = 500.0f;
    controller_->getEnemy = true;
    EXPECT_EQ(Board(), both);
    EXPECT_EQ(Modules.fbNameEnemy, (std::vector<std::string>{"Bo"}));
    EXPECT_EQ(Modules.fbHighScore, (std::vector<float>{900.0f}));
    EXPECT_EQ(Modules.fbAvatarEnemy.front(), server_.graphUrl() + bo.network.UserId() + "/picture?g&width=128&height=128");
    // Her next invitation reports Bo, who joined through the first: 300 coins.
    controller_->SendInvite(true);
    ASSERT_TRUE(Pump([&] { return Modules.totalCoin == 300; }));
    EXPECT_EQ(Modules.coinMaxInvite, 4700);
}

} // namespace
} // namespace zarnivo
