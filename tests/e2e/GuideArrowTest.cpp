// The first-run guide as the player sees it: at each step the arrow on the screen points
// the way of the swipe the line asks for (read back from pictures of the real game).

#include "platform/ImageCodec.h"
#include "platform/TempDir.h"
#include "support/RunGame.h"

#include <fstream>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace zarnivo {
namespace {

// The arrow's yellow against the road, the kerb and the white zebra crossing.
bool Yellow(const std::uint8_t* p) {
    return p[0] > 170 && p[1] > 140 && p[2] < p[0] * 3 / 4;
}

// Which way the arrow in the box points (screen right and up): across its head the arrow
// is wide, across its shaft narrow, so of the two lines through it a little way either side
// of its middle, the one that crosses more yellow lies towards the tip.
glm::vec2 Pointing(const RgbaImage& image, int x0, int y0, int size) {
    glm::vec2 sum(0.0f);
    int count = 0;
    for (int y = y0; y < y0 + size; ++y)
        for (int x = x0; x < x0 + size; ++x)
            if (Yellow(image.at(x, y))) {
                sum += glm::vec2(static_cast<float>(x), static_cast<float>(y));
                ++count;
            }
    EXPECT_GT(count, size * size / 10) << "no arrow in the box";
    if (!count) return glm::vec2(0.0f);
    const glm::ivec2 middle(sum / static_cast<float>(count));
    const auto across = [&](bool column, int at) {
        int n = 0;
        for (int i = 0; i < size; ++i)
            n += Yellow(column ? image.at(at, y0 + i) : image.at(x0 + i, at)) ? 1 : 0;
        return static_cast<float>(n);
    };
    constexpr int kAside = 22;
    const glm::vec2 way(across(true, middle.x + kAside) - across(true, middle.x - kAside),
                        across(false, middle.y - kAside) - across(false, middle.y + kAside));
    return glm::length(way) > 0.0f ? glm::normalize(way) : way;
}

TEST(GuideArrow, EachStepsArrowPointsTheWayOfItsSwipe) {
    // On a fresh install the guide starts with the run; each swipe moves it a step on.
    const struct {
        const char* name;
        const char* swipes;
        glm::vec2 way; // screen right and up
    } steps[] = {
        {"left", "", {-1, 0}},
        {"right", "9.0 swipe left\n", {1, 0}},
        {"up", "9.0 swipe left\n9.8 swipe right\n", {0, 1}},
        {"down", "9.0 swipe left\n9.8 swipe right\n10.6 swipe up\n", {0, -1}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        TempDir dir;
        std::ofstream(dir.File("input.txt")) << "6.0 tap\n" << s.swipes;
        const ProcessResult r = RunGame("--seed 1 --device-id 0123456789abcdef0123456789abcdef --prefs " +
                                        dir.File("p.db") + " --input " + dir.File("input.txt") +
                                        " --screen 480x800 --at 12.2 --screenshot " + dir.File("shot.png") +
                                        " 2>/dev/null");
        ASSERT_EQ(r.exitCode, 0);
        std::ifstream png(dir.File("shot.png"), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
        const auto image = ImageCodec::Decode(bytes);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->width, 480);
        // The arrow: 96 pixels square, centred 44 below the middle of a 480 × 800 screen.
        const glm::vec2 way = Pointing(*image, 192, 396, 96);
        EXPECT_GT(glm::dot(way, s.way), 0.9f) << "points (" << way.x << ", " << way.y << ")";
    }
}

} // namespace
} // namespace zarnivo
