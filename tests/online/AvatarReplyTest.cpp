/*
 * These tests drive ReadAvatar and DownloadAvatar against a scripted HTTP client, using small
 * JPEGs encoded on the spot. ReadAvatar is tried on one handle before and after the client is
 * polled. DownloadAvatar returns a task that the test steps with a hand-driven clock, which the
 * client reads too, so reply delays and frames share one time.
 */
#include "online/AvatarReply.h"

#include "platform/FakeHttpClient.h"

#include <gtest/gtest.h>

namespace zarnivo {
namespace {

// Builds a single-colour JPEG, three bytes per pixel. The cast comes first so the whole product is
// computed as size_t, and the bytes go back as a string because that is the type of a reply body.
std::string JpegOf(int width, int height) {
    const std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3, 120);
    const std::vector<std::uint8_t> jpeg = ImageCodec::EncodeJpeg(rgb, width, height);
    return std::string(jpeg.begin(), jpeg.end());
}

TEST(AvatarReply, OnlyAFinishedPictureReplacesTheDefault) {
    FakeHttpClient http;
    http.Answer("http://pics.test/bo.jpg", JpegOf(200, 150));
    http.Answer("http://pics.test/small.jpg", JpegOf(40, 30));
    http.Answer("http://pics.test/page.html", "<html>not a picture</html>");
    // The body is a valid picture, so only the 404 status can make this reply fail.
    FakeHttpReply missing;
    missing.status = 404;
    missing.body = JpegOf(8, 8);
    http.Answer("http://pics.test/gone.jpg", missing);
    // A good picture is scripted even for "Null", so the refusal has to come from the address
    // itself.
    http.Answer("Null", JpegOf(8, 8));

    const struct {
        std::string address;
        bool shown;
        int cornerWidth, cornerHeight;
    } cases[] = {
        {"http://pics.test/bo.jpg", true, 128, 128},   {"http://pics.test/small.jpg", true, 40, 30},
        {"http://pics.test/page.html", false, 0, 0},   {"http://pics.test/gone.jpg", false, 0, 0},
        {"http://pics.test/unknown.jpg", false, 0, 0}, {"Null", false, 0, 0},
    };
    for (const auto& c : cases) {
        const HttpHandle download = http.GetBytes(c.address);
        // No poll has happened yet, so the handle is still pending and must give no picture.
        EXPECT_FALSE(ReadAvatar(c.address, *download)) << c.address << ": not finished yet";
        http.Poll();
        const auto avatar = ReadAvatar(c.address, *download);
        ASSERT_EQ(avatar.has_value(), c.shown) << c.address;
        if (!avatar) continue;
        EXPECT_EQ(avatar->corner.width, c.cornerWidth) << c.address;
        EXPECT_EQ(avatar->corner.height, c.cornerHeight) << c.address;
        EXPECT_GE(avatar->full.width, avatar->corner.width);
    }
}

TEST(AvatarReply, DownloadsAreLookedAtEveryTenthOfASecond) {
    double now = 0;
    FakeHttpClient http;
    http.clock = [&] { return now; };
    FakeHttpReply picture;
    picture.body = JpegOf(200, 150);
    // With looks at 0, 0.1, 0.2 and 0.3 s, a reply that is ready at 0.25 s is first seen at 0.3 s.
    picture.delaySeconds = 0.25;
    http.Answer("http://pics.test/bo.jpg", picture);
    http.Answer("http://pics.test/gone.jpg", FakeHttpReply{404, "", "", 0, 0});

    for (const char* address : {"http://pics.test/bo.jpg", "http://pics.test/gone.jpg", "Null"}) {
        std::optional<AvatarPicture> shown;
        double shownAt = -1;
        Task download = DownloadAvatar(http, address, [&](AvatarPicture avatar) {
            shown = std::move(avatar);
            shownAt = now;
        });
        const std::size_t sentBefore = http.sent.size();
        const double start = now;
        for (std::int64_t frame = 1; !download.finished() && now < start + 5; ++frame) {
            download.Step(now, frame);
            // The clock moves before the poll, so the client judges delays by the time the next
            // step will see. The loop gives up after 5 simulated seconds instead of hanging.
            now += 1.0 / 60.0;
            http.Poll();
        }
        ASSERT_TRUE(download.finished()) << address;
        if (std::string(address) == "http://pics.test/bo.jpg") {
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->corner.width, 128);
            EXPECT_NEAR(shownAt - start, 0.3, 0.02) << "seen at the first check after it arrived";
        } else {
            EXPECT_FALSE(shown) << address;
        }
        // The client outlives each round, so the requests are counted as a difference: one for a
        // real address, even when it fails, and none for "Null".
        EXPECT_EQ(http.sent.size() - sentBefore, std::string(address) == "Null" ? 0u : 1u) << address;
    }
}

} // namespace
} // namespace zarnivo
