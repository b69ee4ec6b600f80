/*
 * Checks PNG writing directly and then through the game's command line. The direct test reads the
 * file back and compares the bytes, while the command tests run the game as a separate process and
 * look at its exit code, its output and the picture it leaves.
 */
#include "render/Screenshot.h"

#include "engine/graphics/RenderSettings.h"
#include "platform/TempDir.h"
#include "render/GlContext.h"
#include "support/RunGame.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

namespace zarnivo {
namespace {

// A decoded PNG held as RGBA bytes, top row first. At points into rgba, so its result lasts only
// until the next Load, and its coordinates are not checked.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    bool Load(const std::string& path) {
        int channels = 0;
        // The 4 asks for RGBA whatever the file stores; channels receives the file's own count and
        // is not used.
        stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
        if (!data) return false;
        rgba.assign(data, data + static_cast<std::size_t>(width) * height * 4);
        stbi_image_free(data);
        return true;
    }
    const std::uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

TEST(Screenshot, WritesThePixelsTopRowFirst) {
    TempDir dir;
    // Six different pixels in two rows, so swapped rows, columns or channels would all fail the
    // comparison.
    const std::vector<std::uint8_t> pixels = {255, 0,  0,  255, 0,  255, 0,  255, 0,  0,  255, 255,
                                              10,  20, 30, 255, 40, 50,  60, 255, 70, 80, 90,  255};
    std::string error;
    ASSERT_TRUE(Screenshot::WritePng(dir.File("a.png"), 3, 2, pixels, error)) << error;
    Picture p;
    ASSERT_TRUE(p.Load(dir.File("a.png")));
    EXPECT_EQ(p.width, 3);
    EXPECT_EQ(p.height, 2);
    EXPECT_EQ(p.rgba, pixels);

    EXPECT_FALSE(Screenshot::WritePng(dir.File("missing/a.png"), 3, 2, pixels, error));
    EXPECT_NE(error.find("missing/a.png"), std::string::npos);
    // A 4 by 2 picture needs 32 bytes and only 24 are given.
    EXPECT_FALSE(Screenshot::WritePng(dir.File("b.png"), 4, 2, pixels, error)); // too few pixels
}

// The game's own screenshot command: the city under its sky, at the asked size.
class ScreenshotCommand : public GlTest {};

TEST_F(ScreenshotCommand, PicturesTheCityAtTheAskedSizeAndTime) {
    TempDir dir;
    const std::string shot = dir.File("city.png");
    // The save goes into the temporary directory, and error output is merged into r.out so that a
    // failed run shows its reason.
    const ProcessResult r = RunGame("--screenshot " + shot + " --at 1.5 --screen 240x320 --prefs " +
                                    dir.File("save.db") + " 2>&1");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    Picture p;
    ASSERT_TRUE(p.Load(shot));
    EXPECT_EQ(p.width, 240);
    EXPECT_EQ(p.height, 320);
    // Sky (the fog colour) at the top middle, the road at the bottom middle.
    const glm::vec4 sky = RenderSettings().fogColor;
    const std::uint8_t* top = p.At(120, 2);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(top[c], sky[c] * 255.0f, 2.0f) << c;
    const std::uint8_t* bottom = p.At(120, 300);
    // Red and blue together must differ by more than 60, so a picture filled with sky alone fails.
    EXPECT_GT(std::abs(bottom[2] - top[2]) + std::abs(bottom[0] - top[0]), 60);
}

TEST(ScreenshotCommandLine, RefusesABadScreenSize) {
    // In turn: a zero width, no height, a third number, a width too large, and no numbers at all.
    for (const char* size : {"0x10", "480", "480x800x2", "99999x10", "axb"}) {
        SCOPED_TRACE(size);
        const ProcessResult r = RunGame(std::string("--screenshot /dev/null --screen ") + size + " 2>&1");
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.out.find("--screen"), std::string::npos) << r.out;
    }
}

} // namespace
} // namespace zarnivo
