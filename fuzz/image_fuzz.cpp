// Downloaded pictures and an opponent's frames: any bytes give a picture within the size
// limit or a refusal, and its avatar corner can be cut.
#include "platform/ImageCodec.h"

#include <cstddef>
#include <cstdint>

using namespace zarnivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A small limit keeps the fuzzer's memory in check; the checks are the same.
    constexpr int kSide = 512;
    const auto image = ImageCodec::Decode(std::span<const std::uint8_t>(data, size), kSide);
    if (!image) return 0;
    if (image->width < 1 || image->height < 1 || image->width > kSide || image->height > kSide ||
        image->pixels.size() != static_cast<std::size_t>(image->width) * image->height * 4)
        __builtin_trap();
    const RgbaImage corner = ImageCodec::CropLowerLeft(*image);
    if (corner.width > 128 || corner.height > 128) __builtin_trap();
    return 0;
}
