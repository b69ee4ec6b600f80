#pragma once

#include "engine/ui/Picture.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace zarnivo {

// A decoded picture: 8-bit RGBA, rows from the top one down.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4 bytes

    // The pixel at column x of row y counted from the top.
    const std::uint8_t* at(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

// The pictures the game reads from outside (avatars, an opponent's frames) and the small
// frames it sends.
class ImageCodec {
public:
    // Pictures larger than this either way are refused before any pixel is decoded.
    static constexpr int kMaxSide = 2048;

    // PNG or JPEG, told apart by their first bytes. Nothing for any other format, a
    // damaged picture, or one wider or higher than `maxSide`.
    static std::optional<RgbaImage> Decode(std::span<const std::uint8_t> bytes, int maxSide = kMaxSide);
    static std::optional<RgbaImage> Decode(std::string_view bytes, int maxSide = kMaxSide);

    // RGB pixels (rows from the top, width * height * 3 bytes) as a JPEG at libjpeg's usual
    // quality. Empty when the sizes do not match the pixels or encoding fails.
    static std::vector<std::uint8_t> EncodeJpeg(std::span<const std::uint8_t> rgb, int width, int height,
                                                int quality = 75);

    // The part of a picture an avatar shows: from its lower-left corner, at most `side`
    // pixels wide and high.
    static RgbaImage CropLowerLeft(const RgbaImage& image, int side = 128);
    // The picture as the interface shows it in place of a sprite (none for an empty one).
    static PictureRef ToPicture(const RgbaImage& image);
};

} // namespace zarnivo
