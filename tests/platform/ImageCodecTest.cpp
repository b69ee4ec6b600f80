/*
 * Checks picture decoding, JPEG encoding and the cropping of avatars. The test pictures carry
 * their position in their colours, so a swapped axis or a shifted row shows up as a wrong value.
 * PNGs come from the stb writer, or are put together by hand where the header and the data must
 * disagree, and JPEGs come from the codec's own encoder. Damaged and oversized input has to give
 * no picture, and sound versions of the same input show that the refusals are not blanket ones.
 */
#include "platform/ImageCodec.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace zarnivo {
namespace {

// A picture whose every pixel tells where it is: red = column, green = row, blue and
// alpha fixed.
std::vector<std::uint8_t> Pattern(int width, int height, int channels) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Spreads the columns over 0 to 255: a width of 5 gives 0, 63, 127, 191, 255. The max
            // avoids a division by zero when a side is one pixel long.
            pixels.push_back(static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1)));
            pixels.push_back(static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1)));
            pixels.push_back(90);
            // Alpha goes by column, 128 in even ones and 255 in odd ones, so a decoder that
            // dropped or multiplied alpha would be noticed.
            if (channels == 4) pixels.push_back(static_cast<std::uint8_t>(x % 2 ? 255 : 128));
        }
    return pixels;
}

std::string Png(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::string out;
    // The writer hands its output to the callback, which appends because the data may come in
    // pieces. The last argument is the length of a row in bytes.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<char*>(data), size);
        },
        &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

// Returned as a string so that the tests can cut it and overwrite parts of it.
std::string Jpeg(int width, int height) {
    const std::vector<std::uint8_t> bytes = ImageCodec::EncodeJpeg(Pattern(width, height, 3), width, height);
    return std::string(bytes.begin(), bytes.end());
}

TEST(ImageCodec, PngDecodesExactly) {
    const std::vector<std::uint8_t> rgba = Pattern(5, 3, 4);
    const auto image = ImageCodec::Decode(Png(5, 3, rgba));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 5);
    EXPECT_EQ(image->height, 3);
    // PNG loses nothing, so every byte has to match, alpha included.
    EXPECT_EQ(image->pixels, rgba);
}

TEST(ImageCodec, SmallFramesSurviveAJpegRoundTrip) {
    const int width = 60, height = 80;
    const std::vector<std::uint8_t> rgb = Pattern(width, height, 3);
    const std::vector<std::uint8_t> jpeg = ImageCodec::EncodeJpeg(rgb, width, height);
    ASSERT_GT(jpeg.size(), 100u);
    // The raw frame has 60 x 80 x 3 = 14400 bytes, so the JPEG must stay below 3600.
    EXPECT_LT(jpeg.size(), rgb.size() / 4) << "a frame for the network must be small";
    const auto image = ImageCodec::Decode(std::span<const std::uint8_t>(jpeg));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, width);
    ASSERT_EQ(image->height, height);
    // JPEG is lossy, so the test takes the largest difference in any colour channel instead of
    // asking for equality. The source has three bytes per pixel and the decoded picture four,
    // hence the different indexing.
    int worst = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = image->at(x, y);
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(p[c] - rgb[(y * width + x) * 3 + c]));
            // JPEG stores no alpha, and the decoded picture has to be fully opaque.
            EXPECT_EQ(p[3], 255);
        }
    EXPECT_LE(worst, 16) << "the picture is still the same picture";

    // One row less would need 14220 bytes, not the 14400 given. The mismatch gives an empty
    // result.
    EXPECT_TRUE(ImageCodec::EncodeJpeg(rgb, width, height - 1).empty())
        << "sizes that do not match the pixels";
    EXPECT_TRUE(ImageCodec::EncodeJpeg({}, 0, 0).empty());
}

// A PNG put together by hand: its header says `width` x `height` RGBA, its pixel data is
// `raw` compressed. Chunk checksums are left at zero, as the decoder does not read them.
std::string HandMadePng(std::uint32_t width, std::uint32_t height, const std::string& raw) {
    auto chunk = [](const char* type, const std::string& data) {
        std::string out;
        // Chunk lengths are stored with the highest byte first: 13 becomes 00 00 00 0d.
        for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((data.size() >> shift) & 0xff);
        return out + type + data + std::string(4, '\0');
    };
    std::string header;
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) header += static_cast<char>((v >> shift) & 0xff);
    // The explicit length keeps the zero bytes, which would end the text if it were read as a
    // plain C string.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    // compressBound gives the largest size the result can have. compress2 then replaces it with
    // the real size, to which the buffer is trimmed.
    uLongf packedSize = compressBound(raw.size());
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(raw.data()), raw.size(), 9);
    packed.resize(packedSize);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", packed) +
           chunk("IEND", "");
}

TEST(ImageCodec, PicturesThatDoNotDecodeAreRefused) {
    const std::string png = Png(300, 20, Pattern(300, 20, 4));
    const std::string jpeg = Jpeg(300, 20);
    std::string damagedJpeg = jpeg;
    // Overwrites the second half except for the last two bytes, so the header and the end of the
    // file stay as they were.
    for (std::size_t i = damagedJpeg.size() / 2; i < damagedJpeg.size() - 2; ++i) damagedJpeg[i] = '\x7f';
    // In the chunk case, 33 bytes are the 8 of the signature and the 25 of the header chunk, after
    // which a chunk claims 0x7fffffff bytes. A 2 x 2 picture needs 18 raw bytes, a filter byte and
    // 8 pixel bytes for each row, while the inflating case packs 8 MiB. Both "too wide" cases are
    // 300 pixels wide against a limit of 256.
    const struct {
        const char* what;
        std::string bytes;
        int maxSide;
    } cases[] = {
        {"nothing", "", ImageCodec::kMaxSide},
        {"text", "<html>404</html>", ImageCodec::kMaxSide},
        {"a GIF", "GIF89a\x01\x00\x01\x00\x00\x00\x00;", ImageCodec::kMaxSide},
        {"the PNG signature alone", png.substr(0, 8), ImageCodec::kMaxSide},
        {"half a PNG", png.substr(0, png.size() / 2), ImageCodec::kMaxSide},
        {"the JPEG header alone", jpeg.substr(0, 200), ImageCodec::kMaxSide},
        {"a damaged JPEG", damagedJpeg, ImageCodec::kMaxSide},
        {"a PNG too wide", png, 256},
        // A few bytes that would make the decoder take gigabytes.
        {"a chunk longer than the file",
         HandMadePng(2, 2, std::string(18, '\0')).substr(0, 33) + "\x7f\xff\xff\xffIDAT\x78\x5e",
         ImageCodec::kMaxSide},
        {"pixel data inflating far beyond the picture", HandMadePng(2, 2, std::string(8 << 20, '\0')),
         ImageCodec::kMaxSide},
        {"a JPEG too wide", jpeg, 256},
    };
    for (const auto& c : cases) EXPECT_FALSE(ImageCodec::Decode(c.bytes, c.maxSide)) << c.what;
    // The same bytes pass with a limit equal to their width, so the limit is inclusive and the
    // refusals at 256 were due to the size alone.
    EXPECT_TRUE(ImageCodec::Decode(png, 300));
    EXPECT_TRUE(ImageCodec::Decode(HandMadePng(2, 2, std::string(18, '\0'))))
        << "the hand-made picture is sound";
    EXPECT_TRUE(ImageCodec::Decode(jpeg, 300));
}

TEST(ImageCodec, AvatarsShowTheirLowerLeftCorner) {
    // Each side is cut to at most 128 and never enlarged: 64 x 300 becomes 64 x 128, and 50 x 40
    // stays as it is.
    const struct {
        int width, height, cropWidth, cropHeight;
    } cases[] = {
        {200, 150, 128, 128},
        {64, 300, 64, 128},
        {50, 40, 50, 40},
        {128, 128, 128, 128},
    };
    for (const auto& c : cases) {
        const auto image = ImageCodec::Decode(Png(c.width, c.height, Pattern(c.width, c.height, 4)));
        ASSERT_TRUE(image);
        const RgbaImage crop = ImageCodec::CropLowerLeft(*image);
        ASSERT_EQ(crop.width, c.cropWidth) << c.width << "x" << c.height;
        ASSERT_EQ(crop.height, c.cropHeight) << c.width << "x" << c.height;
        // Row 0 is the top, so the lower part starts further down: for 64 x 300 the crop's first
        // row is row 172 of the picture.
        const int skipped = c.height - c.cropHeight; // rows above the corner are left out
        // Comparing the four corners is enough to fix the position, because the colours change
        // with row and column. A crop from the top would differ in green.
        for (int y : {0, crop.height - 1})
            for (int x : {0, crop.width - 1})
                EXPECT_EQ(std::vector<std::uint8_t>(crop.at(x, y), crop.at(x, y) + 4),
                          std::vector<std::uint8_t>(image->at(x, y + skipped), image->at(x, y + skipped) + 4))
                    << c.width << "x" << c.height << " at " << x << "," << y;
    }
}

} // namespace
} // namespace zarnivo
