#pragma once

#include "render/ui/IconPainter.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zarnivo {

// How to paint one picture of the interface atlas.
struct SpriteRecipe {
    SpriteRecipe(std::string n, float b, std::function<void(IconPainter&)> p, std::string plateName = {},
                 std::string glyphName = {})
        : name(std::move(n)), border(b), paint(std::move(p)), plate(std::move(plateName)),
          glyph(std::move(glyphName)) {}

    std::string name;
    // Nine-slice border on every side, in design units (0: the picture just stretches).
    float border = 0.0f;
    std::function<void(IconPainter&)> paint;
    // For an icon button: the same button without its icon (stretchable) and the icon,
    // so a box far from square keeps the icon square on a stretched plate.
    std::string plate, glyph;
};

// The names the interface draws with: "icon-<motif>" and "button-<motif>" for every motif
// of IconMotifs, the stretchable panels, buttons, bars and fields, rings and glows for
// tinting and filling, and a flag per interface language ("flag-en" … "flag-vn").
class SpriteCatalogue {
public:
    static std::vector<SpriteRecipe> All();
    // Other names for pictures of the list (name, picture it shows).
    static const std::vector<std::pair<std::string, std::string>>& Aliases();
};

} // namespace zarnivo
