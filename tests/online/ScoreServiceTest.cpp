// The score post as the leaderboards and the opponent list send it: who may post, what
// the form carries, and what a stored or refused post leaves behind.

#include "core/SaveFixture.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "online/ScoreService.h"
#include "platform/FakeHttpClient.h"

#include <gtest/gtest.h>

namespace zarnivo {
namespace {

// Puts a fake client and a hand-driven clock behind the platform, so ScoreService runs its real
// path without a network. The clock lives in the fixture and runs on from one task to the next
// within a test.
class ScoreServiceTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        Platform::Current().http = &http;
        http.clock = [this] { return now; };
        SaveLoadData::khoaBiMat = SaveLoadData::DeviceKey(device.id, Platform::Current().settings.cipherKey);
    }

    // Runs the task at 30 frames a second, the client polled before each step.
    void Finish(Task& task) {
        // 3000 frames are 100 s of game time, a bound that turns a stuck task into a failure
        // instead of a hang.
        for (int frame = 0; frame < 3000 && !task.finished(); ++frame) {
            now += 1.0 / 30.0;
            http.Poll();
            task.Step(now, frame);
        }
        // A fatal assertion in a helper returns only from the helper, so the calling test still
        // goes on to its own checks.
        ASSERT_TRUE(task.finished());
    }

    // Reads only the latest request, with separate markers for no request at all and for a field
    // missing from it.
    std::string Sent(const std::string& field) const {
        if (http.sent.empty()) return "<nothing sent>";
        for (const auto& [name, value] : http.sent.back().form)
            if (name == field) return value;
        return "<no field>";
    }

    double now = 0;
    FakeHttpClient http;
};

TEST_F(ScoreServiceTest, WhatAPostLeavesBehind) {
    struct Case {
        const char* what;
        const char* deviceId;
        const char* reply; // nullptr: offline
        bool statusPost;
        int winAfter; // 3 races won when the post went out, one more while it was on its way
        std::size_t sent;
    };
    // Only the stored post lowers the count: 3 wins go out, 1 is added on the way, 3 come off and
    // 1 is left. In the other cases nothing comes off and 3 + 1 stays 4.
    const Case cases[] = {
        {"stored", "abcde-device", "Done", true, 1, 1},
        {"refused", "abcde-device", "done", false, 4, 1},
        {"offline", "abcde-device", nullptr, false, 4, 0},
        {"a device that cannot post", "Null", "Done", true, 4, 0},
    };
    for (const Case& c : cases) {
        // Local to the case, so its sent list counts this case's requests only and stays empty
        // when the platform is given no client.
        FakeHttpClient client;
        client.clock = [this] { return now; };
        if (c.reply) client.Answer("PostScoreVK.php", c.reply);
        Platform::Current().http = c.reply ? &client : nullptr;
        device.id = c.deviceId;
        Modules.winNow = 3;
        // Starts as the opposite of the expected result, so the post must write the flag in every
        // case.
        bool statusPost = !c.statusPost;
        Task post = ScoreService::PostScore(&statusPost);
        bool raced = false;
        for (int frame = 0; frame < 300 && !post.finished(); ++frame) {
            now += 1.0 / 30.0;
            client.Poll();
            // The win is added after the step of frame 0 has started the post and before the step
            // of frame 1, so it falls between sending and the reply being handled.
            if (frame == 1 && !raced) {
                raced = true;
                ++Modules.winNow;
            }
            post.Step(now, frame);
        }
        // A post that ends before frame 1 never meets the extra race. Adding it here keeps
        // winAfter comparable across the cases.
        if (!raced) ++Modules.winNow;
        ASSERT_TRUE(post.finished()) << c.what;
        EXPECT_EQ(statusPost, c.statusPost) << c.what;
        EXPECT_EQ(Modules.winNow, c.winAfter) << c.what << ": the tallies that went out are taken off once stored";
        EXPECT_EQ(client.sent.size(), c.sent) << c.what;
    }
}

TEST_F(ScoreServiceTest, TheFormCarriesTheStoredCountryOrNull) {
    http.Answer("PostScoreVK.php", "Done");
    Modules.linkPost = "http://scores.test/PostScoreVK.php";
    Modules.totalScore = 2.5f;
    for (const char* country : {"", "VN"}) {
        SaveLoadData::SaveData("CodeCountry", country, true);
        bool statusPost = false;
        Task post = ScoreService::PostScore(&statusPost);
        Finish(post);
        // The first character of an empty string is zero, so the empty country is the one expected
        // as "Null". The score of 2.5 goes out as "2" because halves round to even.
        EXPECT_EQ(Sent("country"), *country ? country : "Null");
        EXPECT_EQ(Sent("score"), "2");
        EXPECT_EQ(Sent("idUser"), device.id);
    }
}

TEST_F(ScoreServiceTest, AnAvatarIsKeptOnlyWhenItsRowStillShows) {
    Scene scene("MainGame");
    GameObject* row = scene.CreateObject("Avatar");
    Ref<Image> widget = row->AddComponent<Image>();
    const std::vector<std::uint8_t> rgb(64 * 32 * 3, 200);
    const std::vector<std::uint8_t> jpeg = ImageCodec::EncodeJpeg(rgb, 64, 32);
    // Built from the iterator range because JPEG data can hold zero bytes, at which a C string
    // would end.
    http.Answer("a.jpg", std::string(jpeg.begin(), jpeg.end()));
    http.Answer("broken.jpg", "not a picture");

    // The number passed to each download is its slot in this list. Slots 1 to 3 must stay empty,
    // each for a different reason: no address, unreadable data, and a row that is gone.
    auto list = std::make_shared<AvatarList>(4);
    Task shown = ScoreService::DownloadAvatar("http://pics.test/a.jpg", 0, widget, list);
    Finish(shown);
    ASSERT_TRUE((*list)[0]);
    EXPECT_EQ((*list)[0]->width, 64) << "a small picture is shown whole";
    EXPECT_EQ((*list)[0]->height, 32);

    Task none = ScoreService::DownloadAvatar("Null", 1, widget, list);
    Finish(none);
    Task broken = ScoreService::DownloadAvatar("http://pics.test/broken.jpg", 2, widget, list);
    Finish(broken);
    EXPECT_FALSE((*list)[1]);
    EXPECT_FALSE((*list)[2]);
    EXPECT_EQ(http.sent.size(), 2u) << "\"Null\" is no address";

    Task gone = ScoreService::DownloadAvatar("http://pics.test/a.jpg", 3, widget, list);
    // The row goes after the task is made but before its first step. The address served a good
    // picture earlier, so only the lost widget can keep slot 3 empty.
    scene.DestroyImmediate(row);
    Finish(gone);
    EXPECT_FALSE((*list)[3]);
}

} // namespace
} // namespace zarnivo
