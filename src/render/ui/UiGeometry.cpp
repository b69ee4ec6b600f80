#include "render/ui/UiGeometry.h"

#include "render/ui/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zarnivo {

namespace {
glm::vec4 Premultiply(const glm::vec4& c) {
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return {glm::vec3(c) * a, a};
}
} // namespace

void UiGeometry::Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
}

void UiGeometry::Transform(std::size_t first, const glm::mat3& canvasToCanvas) {
    for (std::size_t i = first; i < vertices_.size(); ++i)
        vertices_[i].position = glm::vec2(canvasToCanvas * glm::vec3(vertices_[i].position, 1.0f));
}

void UiGeometry::Quad(const UiRect& box, const glm::vec4& uv, const glm::vec4& color) {
    if (!(box.max.x > box.min.x && box.max.y > box.min.y)) return;
    const UiVertex a{box.min, {uv.x, uv.y}, color}, b{{box.max.x, box.min.y}, {uv.z, uv.y}, color},
        c{box.max, {uv.z, uv.w}, color}, d{{box.min.x, box.max.y}, {uv.x, uv.w}, color};
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void UiGeometry::NineSlice(const UiRect& box, const SpriteInfo& sprite, const glm::vec4& color) {
    const glm::vec2 size = box.size();
    if (!(size.x > 0 && size.y > 0)) return;
    // Canvas widths of the left/right and bottom/top borders, shrunk together when the
    // box is too small to hold both.
    glm::vec2 lo(sprite.border.x, sprite.border.y), hi(sprite.border.z, sprite.border.w);
    for (int axis = 0; axis < 2; ++axis) {
        const float need = lo[axis] + hi[axis];
        if (need > size[axis]) {
            lo[axis] *= size[axis] / need;
            hi[axis] *= size[axis] / need;
        }
    }
    const float xs[4] = {box.min.x, box.min.x + lo.x, box.max.x - hi.x, box.max.x};
    const float ys[4] = {box.min.y, box.min.y + lo.y, box.max.y - hi.y, box.max.y};
    // The same cuts in the picture: a border is that share of the design box.
    const glm::vec2 uvSize(sprite.uv.z - sprite.uv.x, sprite.uv.w - sprite.uv.y);
    const float k = 1.0f / SpriteLibrary::kDesignSize;
    const float us[4] = {sprite.uv.x, sprite.uv.x + uvSize.x * sprite.border.x * k,
                         sprite.uv.z - uvSize.x * sprite.border.z * k, sprite.uv.z};
    const float vs[4] = {sprite.uv.y, sprite.uv.y + uvSize.y * sprite.border.y * k,
                         sprite.uv.w - uvSize.y * sprite.border.w * k, sprite.uv.w};
    // The middle's own stretch of the picture. A middle narrower than the picture's shows
    // the centre of it at the borders' scale instead of squashing all of it: squashed, it
    // would be sampled from a coarser mip level, whose blur spreads the rim into a bright
    // streak beyond the plate's ends.
    glm::vec2 middleFrom(us[1], vs[1]), middleTo(us[2], vs[2]);
    for (int axis = 0; axis < 2; ++axis) {
        const float bordersDesign = sprite.border[axis] + sprite.border[axis + 2];
        const float bordersCanvas = lo[axis] + hi[axis];
        if (!(bordersDesign > 0.0f && bordersCanvas > 0.0f)) continue;
        const float middleDesign = SpriteLibrary::kDesignSize - bordersDesign;
        const float shown = (size[axis] - bordersCanvas) * bordersDesign / bordersCanvas;
        if (!(shown < middleDesign)) continue;
        const float centre = (middleFrom[axis] + middleTo[axis]) * 0.5f;
        const float half = (middleTo[axis] - middleFrom[axis]) * 0.5f * shown / middleDesign;
        middleFrom[axis] = centre - half;
        middleTo[axis] = centre + half;
    }
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Corners keep the border cuts; the middle row and column take the middle's.
            const float u0 = i == 1 ? middleFrom.x : us[i], u1 = i == 1 ? middleTo.x : us[i + 1];
            const float v0 = j == 1 ? middleFrom.y : vs[j], v1 = j == 1 ? middleTo.y : vs[j + 1];
            Quad({{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}}, {u0, v0, u1, v1}, color);
        }
}

void UiGeometry::Radial(const UiRect& box, const glm::vec4& uv, const glm::vec4& color, float degrees,
                        bool clockwise) {
    const float sweep = std::clamp(degrees, 0.0f, 360.0f);
    if (!(sweep > 0.0f) || !(box.max.x > box.min.x && box.max.y > box.min.y)) return;
    const float turn = clockwise ? 1.0f : -1.0f;
    // A point of the box's edge in the direction `a` (degrees from the top), as -1..1.
    const auto edge = [&](float a) {
        const float r = a * std::numbers::pi_v<float> / 180.0f;
        const glm::vec2 d(turn * std::sin(r), std::cos(r));
        return d / std::max(std::abs(d.x), std::abs(d.y));
    };
    const auto vertex = [&](glm::vec2 n) {
        const glm::vec2 t = (n + 1.0f) * 0.5f;
        return UiVertex{
            box.min + box.size() * t, {uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y}, color};
    };
    // The box's edge is straight between its corners (at 45°, 135°, …), so the sweep is
    // exact with a fan through every corner it passes.
    std::vector<float> stops = {0.0f};
    for (float corner = 45.0f; corner < sweep; corner += 90.0f) stops.push_back(corner);
    stops.push_back(sweep);
    const UiVertex centre = vertex({0.0f, 0.0f});
    for (std::size_t i = 0; i + 1 < stops.size(); ++i)
        Triangle(centre, vertex(edge(stops[i])), vertex(edge(stops[i + 1])));
}

void UiGeometry::Picture(const UiRect& box, const SpriteInfo& sprite, const glm::vec4& color) {
    // Premultiplied: a see-through picture adds nothing, and the full-screen touch areas
    // are such pictures, costly to shade on a software driver.
    if (!(color.a > 0.0f)) return;
    const glm::vec4 c = Premultiply(color);
    if (sprite.sliced())
        NineSlice(box, sprite, c);
    else
        Quad(box, sprite.uv, c);
}

void UiGeometry::Picture(const UiRect& box, const SpriteInfo& sprite, const glm::vec4& color,
                         const Image& fill) {
    const float amount = fill.visibleFill();
    if (amount >= 1.0f) return Picture(box, sprite, color);
    if (!(amount > 0.0f) || !(color.a > 0.0f)) return;
    const glm::vec4 c = Premultiply(color);
    if (fill.fillMethod == FillMethod::Radial360)
        return Radial(box, sprite.uv, c, fill.FilledAngle(), fill.fillClockwise);
    const UiRect part = fill.FilledRect(box);
    // A sliced bar shortens as a whole, keeping its rounded ends; a plain picture is cut.
    if (sprite.sliced()) return NineSlice(part, sprite, c);
    const glm::vec2 from = (part.min - box.min) / box.size(), to = (part.max - box.min) / box.size();
    const glm::vec4& uv = sprite.uv;
    Quad(part,
         {uv.x + (uv.z - uv.x) * from.x, uv.y + (uv.w - uv.y) * from.y, uv.x + (uv.z - uv.x) * to.x,
          uv.y + (uv.w - uv.y) * to.y},
         c);
}

} // namespace zarnivo
