#include "online/AvatarReply.h"

#include "platform/FakeHttpClient.h"

#include <gtest/gtest.h>

namespace zarnivo {
namespace {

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
    FakeHttpReply missing;
    missing.status = 404;
    missing.body = JpegOf(8, 8);
    http.Answer("http://pics.test/gone.jpg", missing);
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

} // namespace
} // namespace zarnivo
