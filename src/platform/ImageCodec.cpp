/*
 * Decodes PNG and JPEG bytes into RGBA pixels, encodes RGB frames as JPEG, and crops or wraps
 * decoded pictures. Decoding picks the format by signature, reads the size from the header and
 * checks it against the limit before any pixel buffer is allocated. PNG then goes through a chunk
 * walk with a trial inflation before stb_image sees it, while JPEG relies on TurboJPEG's own
 * strict flags. Every call stands alone, with no state shared between them.
 */
#include "platform/ImageCodec.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <stb/stb_image.h>
#include <turbojpeg.h>
#include <zlib.h>

namespace zarnivo {
namespace {

bool IsPng(std::span<const std::uint8_t> b) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return b.size() >= 8 && std::memcmp(b.data(), signature, 8) == 0;
}

bool IsJpeg(std::span<const std::uint8_t> b) {
    return b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff;
}

// Zero and negative sizes are refused too, so the later buffer sizes are computed from positive
// numbers.
bool SizeFits(int width, int height, int maxSide) {
    return width > 0 && height > 0 && width <= maxSide && height <= maxSide;
}

std::uint32_t BigEndian(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// The PNG decoder trusts a file's own numbers: a chunk claiming gigabytes is allocated
// before it is read, and compressed pixels are inflated for as long as they last. So the
// chunks are walked first, each must fit in the file, and the pixel data must not inflate
// to more than the picture's size calls for.
bool PngIsSound(std::span<const std::uint8_t> bytes) {
    std::size_t at = 8;
    // IHDR must come first: 8 signature bytes, then length and type (8), 13 bytes of data and a
    // 4-byte CRC, so 33 bytes at least.
    if (bytes.size() < at + 8 + 13 + 4 || BigEndian(&bytes[at]) != 13 ||
        std::memcmp(&bytes[at + 4], "IHDR", 4) != 0)
        return false;
    const std::uint8_t* header = &bytes[at + 8];
    const std::uint64_t width = BigEndian(header), height = BigEndian(header + 4);
    const int depth = header[8], colorType = header[9];
    // Colour type 2 is RGB, 4 grey with alpha, 6 RGBA; grey and palette pictures have one value
    // per pixel.
    const int channels = colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1;
    // Rounded up to whole bytes: 10 pixels of 1 bit take 2 bytes. An 8-bit RGBA picture of 100 by
    // 50 has 400-byte rows, which makes the limit below 2 * 50 * 401 + 1024 = 41124 bytes.
    const std::uint64_t rowBytes = (width * channels * depth + 7) / 8;
    // Interlaced pictures add a filter byte per row of each pass: twice the plain size is
    // more than any of them needs.
    const std::uint64_t limit = 2 * height * (1 + rowBytes) + 1024;

    z_stream inflater{};
    if (inflateInit(&inflater) != Z_OK) return false;
    std::uint64_t inflated = 0;
    bool sound = false, ended = false;
    std::uint8_t scratch[16384];
    // A chunk is 12 bytes (length, type, CRC) plus its data. Leaving this loop other than through
    // IEND keeps sound false, so a file cut short is refused.
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = BigEndian(&bytes[at]);
        // Subtracting cannot wrap, since the loop condition ensures 12 bytes remain; adding a huge
        // length to the position could.
        if (length > bytes.size() - at - 12) break;
        const std::uint8_t* type = &bytes[at + 4];
        const std::uint8_t* data = &bytes[at + 8];
        if (std::memcmp(type, "IEND", 4) == 0) {
            // IEND counts only once the compressed stream has reached its own end.
            sound = ended;
            break;
        }
        // All IDAT chunks together form one zlib stream, so the inflater keeps its state from one
        // to the next. Once the stream has ended, further IDAT chunks are only stepped over.
        if (std::memcmp(type, "IDAT", 4) == 0 && !ended) {
            inflater.next_in = const_cast<std::uint8_t*>(data);
            inflater.avail_in = length;
            while (inflater.avail_in > 0 && !ended) {
                // The output is only counted, so the same scratch buffer is overwritten each round
                // and memory use stays fixed however much the data expands.
                inflater.next_out = scratch;
                inflater.avail_out = sizeof scratch;
                const int result = inflate(&inflater, Z_NO_FLUSH);
                inflated += sizeof scratch - inflater.avail_out;
                if (result == Z_STREAM_END)
                    ended = true;
                else if (result != Z_OK || inflated > limit)
                    break;
            }
            // Ends the walk when the limit is passed or when inflate stopped on an error with
            // input left over.
            if (inflated > limit || (!ended && inflater.avail_in > 0)) break;
        }
        at += 12 + length;
    }
    inflateEnd(&inflater);
    return sound && inflated <= limit;
}

std::optional<RgbaImage> DecodePng(std::span<const std::uint8_t> bytes, int maxSide) {
    // stb_image takes the length as an int.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) return std::nullopt;
    // The size test comes first: it bounds the width and height from which PngIsSound computes its
    // limit.
    if (!SizeFits(width, height, maxSide) || !PngIsSound(bytes)) return std::nullopt;
    // The final 4 asks for RGBA whatever the file holds; channels still reports the file's own
    // count, so the copy below uses 4.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (!pixels) return std::nullopt;
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return image;
}

// TurboJPEG handles, released however the decoding ends.
struct TjHandle {
    tjhandle handle;
    explicit TjHandle(tjhandle h) : handle(h) {}
    ~TjHandle() {
        if (handle) tjDestroy(handle);
    }
    // A copy would destroy the same handle twice.
    TjHandle(const TjHandle&) = delete;
    TjHandle& operator=(const TjHandle&) = delete;
};

std::optional<RgbaImage> DecodeJpeg(std::span<const std::uint8_t> bytes, int maxSide) {
    if (bytes.size() > ULONG_MAX) return std::nullopt;
    TjHandle tj(tjInitDecompress());
    if (!tj.handle) return std::nullopt;
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    const auto size = static_cast<unsigned long>(bytes.size());
    if (tjDecompressHeader3(tj.handle, bytes.data(), size, &width, &height, &subsampling, &colorspace) != 0)
        return std::nullopt;
    // Must precede the resize: at the default limit the buffer is at most 2048 * 2048 * 4 bytes,
    // 16 MiB.
    if (!SizeFits(width, height, maxSide)) return std::nullopt;
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    // A damaged picture is refused rather than shown half grey; a progressive one with an
    // absurd number of scans is refused rather than decoded for ever.
    const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
    // A pitch of 0 means rows packed without padding, as RgbaImage expects. JPEG has no alpha, so
    // TurboJPEG fills it in as opaque.
    if (tjDecompress2(tj.handle, bytes.data(), size, image.pixels.data(), width, 0, height, TJPF_RGBA,
                      flags) != 0)
        return std::nullopt;
    return image;
}

} // namespace

// The signature alone decides: a picture that fails in its decoder is not tried with the other
// one.
std::optional<RgbaImage> ImageCodec::Decode(std::span<const std::uint8_t> bytes, int maxSide) {
    if (IsPng(bytes)) return DecodePng(bytes, maxSide);
    if (IsJpeg(bytes)) return DecodeJpeg(bytes, maxSide);
    return std::nullopt;
}

std::optional<RgbaImage> ImageCodec::Decode(std::string_view bytes, int maxSide) {
    return Decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), maxSide);
}

std::vector<std::uint8_t> ImageCodec::EncodeJpeg(std::span<const std::uint8_t> rgb, int width, int height,
                                                 int quality) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return {};
    // TurboJPEG gets only a pointer and the dimensions, so a shorter buffer would be read past its
    // end.
    if (rgb.size() != static_cast<std::size_t>(width) * height * 3) return {};
    TjHandle tj(tjInitCompress());
    if (!tj.handle) return {};
    // Starting from null lets TurboJPEG allocate the output itself; that buffer has to go back
    // through tjFree, also when compression fails.
    unsigned char* jpeg = nullptr;
    unsigned long jpegSize = 0;
    const int result = tjCompress2(tj.handle, rgb.data(), width, 0, height, TJPF_RGB, &jpeg, &jpegSize,
                                   TJSAMP_420, std::clamp(quality, 1, 100), 0);
    std::vector<std::uint8_t> out;
    if (result == 0 && jpeg) out.assign(jpeg, jpeg + jpegSize);
    if (jpeg) tjFree(jpeg);
    return out;
}

PictureRef ImageCodec::ToPicture(const RgbaImage& image) {
    if (image.width < 1 || image.height < 1) return nullptr;
    auto picture = std::make_shared<Picture>();
    picture->width = image.width;
    picture->height = image.height;
    picture->rgba = image.pixels;
    return picture;
}

RgbaImage ImageCodec::CropLowerLeft(const RgbaImage& image, int side) {
    RgbaImage crop;
    crop.width = std::clamp(side, 0, image.width);
    crop.height = std::clamp(side, 0, image.height);
    crop.pixels.resize(static_cast<std::size_t>(crop.width) * crop.height * 4);
    // A side of 0 or less gives an empty crop, and there is nothing to copy.
    if (crop.pixels.empty()) return crop;
    // Rows run from the top, so the lower part starts further down: side 128 on a picture 200 wide
    // and 300 high copies rows 172 to 299, columns 0 to 127.
    const int firstRow = image.height - crop.height;
    for (int y = 0; y < crop.height; ++y)
        std::memcpy(crop.pixels.data() + static_cast<std::size_t>(y) * crop.width * 4,
                    image.at(0, firstRow + y), static_cast<std::size_t>(crop.width) * 4);
    return crop;
}

} // namespace zarnivo
