#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace zarnivo {

struct SpriteInfo;

struct UiVertex {
    glm::vec2 position; // canvas pixels, y up
    glm::vec2 uv;
    glm::vec4 color; // premultiplied
};

// The triangles of the interface's pictures, in canvas pixels, ready for one draw with
// the sprite atlas: plain and nine-sliced pictures, bars cut by their fill, and radial
// sweeps. Needs no GL, so the shapes can be checked on their own.
class UiGeometry {
public:
    void Clear() { vertices_.clear(); }
    bool empty() const { return vertices_.empty(); }
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    std::size_t size() const { return vertices_.size(); }
    // Moves the vertices from `first` on by `canvasToCanvas` (a turned piece's turn).
    void Transform(std::size_t first, const glm::mat3& canvasToCanvas);

    // A picture as an Image shows it: sliced when the sprite has a border (the corners
    // keep their canvas size, shrunk only when the box is smaller than two corners),
    // stretched otherwise, cut to the fill. `color` is straight.
    void Picture(const UiRect& box, const SpriteInfo& sprite, const glm::vec4& color, const Image& fill);
    void Picture(const UiRect& box, const SpriteInfo& sprite, const glm::vec4& color);

    // A box showing the part `uv` (u0, v0, u1, v1) of the atlas.
    void Quad(const UiRect& box, const glm::vec4& uv, const glm::vec4& premultiplied);
    void NineSlice(const UiRect& box, const SpriteInfo& sprite, const glm::vec4& premultiplied);
    // The part of the picture a radial fill shows: a sweep of `degrees` from the top,
    // clockwise or not, about the box's centre.
    void Radial(const UiRect& box, const glm::vec4& uv, const glm::vec4& premultiplied, float degrees,
                bool clockwise);

private:
    void Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);

    std::vector<UiVertex> vertices_;
};

} // namespace zarnivo
