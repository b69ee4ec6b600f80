/*
 * Rasterises glyphs into a byte picture in memory and copies the changed rows to a GL texture on
 * request. Get looks a glyph up, draws it with FreeType if new and places it through Reserve,
 * which fills shelves left to right and top to bottom and calls Grow when they run out. If the
 * largest size is full too, Get calls Clear, which invalidates places handed out earlier. Only
 * Upload and the destructor touch GL.
 */
#include "render/text/GlyphAtlas.h"

#include "render/text/Font.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace zarnivo {

namespace {
constexpr int kPadding = 1; // keeps neighbours out of each other's filtered edges
}

std::size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const Font*>()(k.font);
    h ^= std::hash<unsigned>()(k.glyph) + 0x9e3779b9u + (h << 6) + (h >> 2);
    h ^= std::hash<int>()(k.pixelSize) + 0x9e3779b9u + (h << 6) + (h >> 2);
    return h;
}

GlyphAtlas::GlyphAtlas(int initialSize, int largestSize)
    : size_(std::max(initialSize, 16)), largest_(std::max(largestSize, std::max(initialSize, 16))),
      pixels_(static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_), 0) {}

GlyphAtlas::~GlyphAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

GlyphAtlas::Entry GlyphAtlas::Get(const Font& font, unsigned glyph, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kLargestPixelSize);
    const Key key{&font, glyph, pixelSize};
    if (auto found = entries_.find(key); found != entries_.end()) return found->second;

    Entry entry;
    entry.pixelSize = pixelSize;
    FT_Face face = font.face();
    // The pixel size is state of the shared FT_Face, so it is set before each load.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0 ||
        FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
        // A glyph FreeType cannot draw shows as nothing rather than stopping the label.
        entries_[key] = entry;
        return entry;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    entry.bearing = {face->glyph->bitmap_left, face->glyph->bitmap_top};
    if (width > 0 && height > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        glm::ivec2 at;
        // Reserve grows the picture by itself; false means no room even at the largest size, so
        // everything is dropped and the glyph is tried on an empty atlas.
        if (!Reserve(width, height, at)) {
            Clear();
            if (!Reserve(width, height, at)) return entry; // larger than the whole atlas
        }
        for (int row = 0; row < height; ++row) {
            // FreeType may pad its rows: pitch is the step between them, width the bytes to copy.
            const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            std::memcpy(&pixels_[static_cast<std::size_t>(at.y + row) * static_cast<std::size_t>(size_) +
                                 static_cast<std::size_t>(at.x)],
                        source, static_cast<std::size_t>(width));
        }
        dirtyTop_ = std::min(dirtyTop_, at.y);
        dirtyBottom_ = std::max(dirtyBottom_, at.y + height);
        entry.position = at;
        entry.size = {width, height};
    }
    entries_[key] = entry;
    return entry;
}

// In a 512 atlas with shelfX_ at 500, a 20x30 glyph needs 21x31 with padding. As 521 exceeds 512,
// it opens a new shelf at x 0 and leaves shelfX_ at 21 and shelfHeight_ at 31.
bool GlyphAtlas::Reserve(int width, int height, glm::ivec2& at) {
    const int w = width + kPadding;
    const int h = height + kPadding;
    for (;;) {
        if (shelfX_ + w > size_) { // next shelf
            shelfY_ += shelfHeight_;
            shelfX_ = 0;
            shelfHeight_ = 0;
        }
        if (w <= size_ && shelfY_ + h <= size_) {
            at = {shelfX_, shelfY_};
            shelfX_ += w;
            shelfHeight_ = std::max(shelfHeight_, h);
            return true;
        }
        if (size_ >= largest_) return false;
        Grow();
    }
}

// Rows are copied one by one because the stride changes: when 512 doubles, row 1 moves from byte
// 512 to byte 1024. Texture coordinates divided by the old size no longer fit afterwards.
void GlyphAtlas::Grow() {
    const int grown = std::min(size_ * 2, largest_);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(grown) * static_cast<std::size_t>(grown), 0);
    for (int row = 0; row < size_; ++row)
        std::memcpy(&pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(grown)],
                    &pixels_[static_cast<std::size_t>(row) * static_cast<std::size_t>(size_)],
                    static_cast<std::size_t>(size_));
    pixels_ = std::move(pixels);
    // The old shelves stay where they are; new ones start below them, full width.
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
    size_ = grown;
    dirtyTop_ = 0;
    dirtyBottom_ = size_;
}

// The size and the texture stay; the blanked picture is marked dirty as a whole so that old glyphs
// vanish from the texture too.
void GlyphAtlas::Clear() {
    entries_.clear();
    std::fill(pixels_.begin(), pixels_.end(), 0);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    dirtyTop_ = 0;
    dirtyBottom_ = size_;
    ++generation_;
}

GLuint GlyphAtlas::Upload() {
    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows are tightly packed bytes; GL's default alignment of 4 would misread widths that are not
    // a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A changed size needs new texture storage, so the whole picture is sent whatever the dirty
    // range says.
    if (textureSize_ != size_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size_, size_, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        textureSize_ = size_;
    } else if (dirtyBottom_ > dirtyTop_) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyTop_, size_, dirtyBottom_ - dirtyTop_, GL_RED,
                        GL_UNSIGNED_BYTE,
                        &pixels_[static_cast<std::size_t>(dirtyTop_) * static_cast<std::size_t>(size_)]);
    }
    // An inverted, empty range that the next glyph's min and max replace: one at y 40, 10 high,
    // gives rows 40 to 50.
    dirtyTop_ = size_;
    dirtyBottom_ = 0;
    return texture_;
}

} // namespace zarnivo
