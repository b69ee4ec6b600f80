#pragma once

#include <cstdint>
#include <epoxy/gl.h>
#include <glm/vec2.hpp>
#include <unordered_map>
#include <vector>

namespace zarnivo {

class Font;

// Glyph pictures rasterised by FreeType on first use into one square single-channel
// picture, packed in shelves. A full picture doubles (glyphs keep their pixel places);
// one full at the largest size starts over empty, which bumps `generation()` so callers
// holding places from before know to ask again.
class GlyphAtlas {
public:
    // Where a glyph's picture is and how it sits on the pen position, in pixels of the
    // size it was rasterised at (y up from the baseline to the picture's top).
    struct Entry {
        glm::ivec2 position{0}; // top-left corner in the atlas, rows from the top
        glm::ivec2 size{0};     // 0 for a glyph without ink (a space)
        glm::ivec2 bearing{0};  // pen to the picture's left edge and up to its top edge
        int pixelSize = 0;
    };

    // Glyphs larger than this are rasterised at it and scaled up when drawn.
    static constexpr int kLargestPixelSize = 192;

    explicit GlyphAtlas(int initialSize = 512, int largestSize = 4096);
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

    // The glyph at `pixelSize` (clamped to [1, kLargestPixelSize]), rasterised if new.
    Entry Get(const Font& font, unsigned glyph, int pixelSize);

    int size() const { return size_; }
    unsigned generation() const { return generation_; }
    std::size_t glyphCount() const { return entries_.size(); }
    // One coverage byte per pixel, rows from the top.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // The GL texture with every glyph rasterised so far (changed rows sent since the
    // last call). Needs a current GL context.
    GLuint Upload();

private:
    struct Key {
        const Font* font;
        unsigned glyph;
        int pixelSize;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    bool Reserve(int width, int height, glm::ivec2& at);
    void Grow();
    void Clear();

    int size_;
    int largest_;
    std::vector<std::uint8_t> pixels_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    unsigned generation_ = 0;
    GLuint texture_ = 0;
    int textureSize_ = 0;
    int dirtyTop_ = 0, dirtyBottom_ = 0;
};

} // namespace zarnivo
