/*
 * Draws a 128 x 128 PNG whose colour and mirrored pattern follow from a hash of the user id, so
 * the same id gives the same picture and nothing has to be stored. GraphPicture fills a buffer of
 * raw rows, Stored wraps it as zlib data, and Chunk frames each part with length and checksum.
 */
#include "GraphPicture.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zarnivo::scored {

namespace {

constexpr int kSide = 128;
constexpr int kCells = 8; // a mirrored 8 x 8 pattern of 16-pixel cells

// Returns the running CRC-32 without the final inversion, which Chunk applies.
std::uint32_t Crc(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0xffffffffu) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return crc;
}

// Most significant byte first, as PNG and the zlib checksum require.
void Put32(std::string& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xff));
}

// The length covers the data alone, the checksum the type and the data. `type` must have four
// characters.
void Chunk(std::string& png, const char* type, const std::string& data) {
    Put32(png, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    png += body;
    Put32(png, Crc(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()) ^ 0xffffffffu);
}

// zlib data of uncompressed blocks: the picture is small and made on request.
std::string Stored(const std::vector<std::uint8_t>& raw) {
    std::string z = {'\x78', '\x01'};
    // The two Adler-32 sums, over the raw bytes and not the block headers.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block holds at most 65535 bytes. The picture's 128 x 385 = 49280 bytes fit in one;
    // `at == 0` gives empty input its one final block.
    for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n >= raw.size();
        z.push_back(last ? '\x01' : '\x00');
        z.push_back(static_cast<char>(n & 0xff));
        z.push_back(static_cast<char>(n >> 8));
        // The length is repeated with its bits inverted, as the format demands.
        z.push_back(static_cast<char>(~n & 0xff));
        z.push_back(static_cast<char>((~n >> 8) & 0xff));
        z.append(reinterpret_cast<const char*>(raw.data() + at), n);
        if (last) break;
    }
    Put32(z, (b << 16) | a);
    return z;
}

} // namespace

std::string GraphPicture(std::string_view userId) {
    // FNV-1a of the id picks the colours and the pattern.
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : userId) h = (h ^ c) * 1099511628211ull;
    // Seven hash bits per channel give 60 to 187, darker than the 236 of the background.
    const std::uint8_t fg[3] = {static_cast<std::uint8_t>(60 + (h & 0x7f)), static_cast<std::uint8_t>(60 + ((h >> 7) & 0x7f)),
                                static_cast<std::uint8_t>(60 + ((h >> 14) & 0x7f))};
    const std::uint8_t bg[3] = {236, 236, 236};
    // Skips the 21 bits already used for the colour.
    const std::uint64_t bits = h >> 21;
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(kSide) * (kSide * 3 + 1));
    for (int y = 0; y < kSide; ++y) {
        raw.push_back(0); // no filter
        for (int x = 0; x < kSide; ++x) {
            const int cx = x * kCells / kSide, cy = y * kCells / kSide;
            // Folds the right half onto the left: columns 0 and 7 both read 0, columns 3 and 4
            // both read 3.
            const int half = cx < kCells / 2 ? cx : kCells - 1 - cx;
            // Each row of cells uses four bits, so the index runs from 0 to 31.
            const bool on = (bits >> ((cy * (kCells / 2) + half) % 40)) & 1;
            const std::uint8_t* colour = on ? fg : bg;
            raw.insert(raw.end(), colour, colour + 3);
        }
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    Put32(header, kSide);
    Put32(header, kSide);
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8-bit RGB
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", Stored(raw));
    Chunk(png, "IEND", {});
    return png;
}

} // namespace zarnivo::scored
