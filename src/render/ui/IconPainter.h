#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace zarnivo {

// Paints one square picture out of anti-aliased vector shapes, the way the interface's
// icons and panels are made at start. Shapes are signed distance functions in a design
// box of 100 × 100 units, y pointing down (as icons are drawn on paper); the box maps to
// the picture inside a transparent margin. Colours are given straight and kept
// premultiplied, so the atlas filters and blends without dark fringes.
class IconPainter {
public:
    // Distance to the shape's edge in design units: negative inside.
    using Sdf = std::function<float(glm::vec2)>;
    struct Shape {
        Sdf sdf;
        glm::vec2 lo{0.0f}, hi{100.0f}; // where the shape can have ink (design units)
    };
    // Straight colour at a design point.
    using Paint = std::function<glm::vec4(glm::vec2)>;

    IconPainter(int size, int margin);

    // Later shapes are drawn scaled by `scale` and moved by `offset` (design units), so a
    // picture can be reused smaller inside another.
    void SetView(const glm::vec2& offset, float scale);

    void Fill(const Shape& shape, const Paint& paint);
    void Fill(const Shape& shape, const glm::vec4& color);
    // A line of `width` units centred on the shape's edge.
    void Stroke(const Shape& shape, float width, const glm::vec4& color);
    // A soft dark copy under the shape, for depth.
    void Shadow(const Shape& shape, const glm::vec2& offset, float blur, float alpha);

    static Shape Circle(const glm::vec2& centre, float radius);
    // Near enough a true distance for the round shapes icons use.
    static Shape Ellipse(const glm::vec2& centre, const glm::vec2& radius);
    static Shape Box(const glm::vec2& lo, const glm::vec2& hi, float radius = 0.0f);
    static Shape Polygon(std::vector<glm::vec2> points);
    // A thick line with round ends.
    static Shape Segment(const glm::vec2& a, const glm::vec2& b, float halfWidth);
    static Shape Ring(const glm::vec2& centre, float radius, float halfWidth);
    // A ring cut to the arc from `from` to `to` degrees (0 at the top, clockwise).
    static Shape Arc(const glm::vec2& centre, float radius, float halfWidth, float from, float to);
    static Shape Star(const glm::vec2& centre, float outer, float inner, int points, float turn = 0.0f);
    static Shape Union(const Shape& a, const Shape& b);
    static Shape Subtract(const Shape& a, const Shape& cut);
    static Shape Intersect(const Shape& a, const Shape& b);
    static Shape Move(const Shape& s, const glm::vec2& by);

    static Paint Linear(const glm::vec2& from, const glm::vec4& c0, const glm::vec2& to, const glm::vec4& c1);
    // A top-to-bottom gradient over the design rows y0..y1.
    static Paint Vertical(float y0, const glm::vec4& top, float y1, const glm::vec4& bottom);
    static Paint Radial(const glm::vec2& centre, float radius, const glm::vec4& inner,
                        const glm::vec4& outer);

    // "#rrggbb" or "#rrggbbaa".
    static glm::vec4 Hex(const std::string& hex);
    // The colour made lighter (amount > 0) or darker (< 0), alpha kept.
    static glm::vec4 Shade(const glm::vec4& c, float amount);

    int size() const { return size_; }
    // Premultiplied RGBA, 8 bits a channel, top row first.
    std::vector<std::uint8_t> Rgba8() const;

private:
    void Blend(int x, int y, const glm::vec4& straight, float coverage);
    glm::vec2 DesignPoint(int x, int y) const;

    int size_;
    int margin_;
    glm::vec2 viewOffset_{0.0f};
    float viewScale_ = 1.0f;
    float unitsPerPixel_;
    std::vector<glm::vec4> pixels_; // premultiplied
};

} // namespace zarnivo
