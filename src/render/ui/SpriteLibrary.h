#pragma once

#include "render/ui/SpriteCatalogue.h"

#include <cstdint>
#include <glm/vec4.hpp>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zarnivo {

// Where a picture sits in the atlas and how it stretches.
struct SpriteInfo {
    std::string name;
    // Texture coordinates of the picture's box: u0, v0 (lower left), u1, v1 (upper right),
    // with v = 0 at the atlas's bottom row as GL samples it.
    glm::vec4 uv{0.0f};
    // Nine-slice border in canvas pixels (left, bottom, right, top); all zero for a
    // picture that simply stretches. The border is also the part of the picture's box
    // (out of kDesignSize) the corners take.
    glm::vec4 border{0.0f};
    bool sliced() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    // An icon button also comes as a stretchable plate and its icon (empty otherwise).
    std::string plate, glyph;
};

// Every picture the interface names, in one atlas: icons, buttons, panels, bars, rings and
// flags, all drawn as vector shapes. Every picture has its place from the start, but is
// painted the first time it is asked for, so boot pays only for what the screens show.
// A name the atlas lacks draws as a neutral rounded panel and is reported once on the
// error stream.
class SpriteLibrary {
public:
    static constexpr int kCell = 128; // pixels per picture, margin included
    // Transparent pixels around each picture: a whole pixel still at the third mip level
    // down, the coarsest the interface samples, so no picture bleeds into its neighbours.
    static constexpr int kMargin = 8;
    static constexpr int kColumns = 16;
    // A picture's box at its natural size, in canvas pixels (border units).
    static constexpr float kDesignSize = 100.0f;
    static constexpr const char* kFallback = "panel-neutral";

    // The one library of the game.
    static const SpriteLibrary& Shared();

    SpriteLibrary();

    // The picture of that name, or the fallback panel (reported once per name); painted
    // into the atlas now if it was not yet.
    const SpriteInfo& Find(const std::string& name) const;
    // Paints every picture not painted yet, on all cores.
    void PaintAll() const;
    // Goes up each time pictures are added to the atlas's pixels.
    unsigned generation() const { return generation_; }
    bool Has(const std::string& name) const { return index_.count(name) > 0; }
    // Every name, in atlas order.
    std::vector<std::string> Names() const;
    // Names asked for that the atlas lacks, so far.
    const std::set<std::string>& missing() const { return missing_; }

    int width() const { return width_; }
    int height() const { return height_; }
    // Premultiplied RGBA, top row first; pictures not painted yet are clear.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // One picture's cell (kCell × kCell, margin included), premultiplied RGBA, top row
    // first, painted if it was not yet; all clear for a name the atlas lacks.
    std::vector<std::uint8_t> CellPixels(const std::string& name) const;

private:
    void Paint(std::size_t index) const;
    void Store(std::size_t index, const std::vector<std::uint8_t>& cell) const;

    std::vector<SpriteRecipe> recipes_;
    std::vector<SpriteInfo> sprites_;
    mutable std::vector<bool> painted_;
    mutable unsigned generation_ = 0;
    std::map<std::string, std::size_t> index_;
    mutable std::set<std::string> missing_;
    int width_ = 0, height_ = 0;
    mutable std::vector<std::uint8_t> pixels_;
};

} // namespace zarnivo
