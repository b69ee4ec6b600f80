/*
 * Rasterises shapes given as signed distance functions, negative inside, into a square float
 * image. Builders such as Circle, Polygon and Union return a function with a bounding box; Stroke
 * and Shadow wrap that function and hand it to Fill, which visits the pixels in the box, turns
 * distance into coverage and passes the colour to Blend. Colours come in with straight alpha but
 * are stored multiplied by it until Rgba8 converts them to bytes. SetView affects the calls that
 * follow it, not what is already painted.
 */
#include "render/ui/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <numbers>

namespace zarnivo {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Direction of an angle in degrees, 0 up, clockwise, in y-down design space.
glm::vec2 Heading(float degrees) {
    // In this space 90 gives (1, 0), to the right, and 180 gives (0, 1), downwards.
    const float a = degrees * kPi / 180.0f;
    return {std::sin(a), -std::cos(a)};
}
} // namespace

// The 100 design units fill the image inside the margin: size 64 with margin 4 leaves 56 pixels,
// about 1.79 units each. The lower limit of 1 avoids dividing by zero when the margins use up the
// whole size.
IconPainter::IconPainter(int size, int margin)
    : size_(size), margin_(margin),
      unitsPerPixel_(100.0f / static_cast<float>(std::max(1, size - 2 * margin))),
      pixels_(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), glm::vec4(0.0f)) {}

// Half a pixel is added to sample at the pixel's centre. Pixels in the margin get values below 0
// or above 100, so shadows and outlines can spill there.
glm::vec2 IconPainter::DesignPoint(int x, int y) const {
    return {(static_cast<float>(x - margin_) + 0.5f) * unitsPerPixel_,
            (static_cast<float>(y - margin_) + 0.5f) * unitsPerPixel_};
}

// Lays the colour over what is there. x and y are not checked here; Fill limits them to the image.
void IconPainter::Blend(int x, int y, const glm::vec4& straight, float coverage) {
    const float a = std::clamp(straight.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    glm::vec4& dst =
        pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) + static_cast<std::size_t>(x)];
    const glm::vec4 src(glm::vec3(straight) * a, a);
    dst = src + dst * (1.0f - a);
}

// A design point p then lands at p * scale + offset. The scale must not be zero, since Fill
// divides by it.
void IconPainter::SetView(const glm::vec2& offset, float scale) {
    viewOffset_ = offset;
    viewScale_ = scale;
}

void IconPainter::Fill(const Shape& shape, const Paint& paint) {
    // Only the pixels the shape can reach, plus one for the soft edge.
    const auto toPixel = [&](float v) { return v / unitsPerPixel_ + static_cast<float>(margin_); };
    // The bounds are trusted: parts of a shape outside its lo and hi are cut off, so each builder
    // has to return a box that holds its shape.
    const glm::vec2 lo = shape.lo * viewScale_ + viewOffset_, hi = shape.hi * viewScale_ + viewOffset_;
    const int x0 = std::max(0, static_cast<int>(std::floor(toPixel(lo.x))) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(toPixel(lo.y))) - 1);
    const int x1 = std::min(size_ - 1, static_cast<int>(std::ceil(toPixel(hi.x))) + 1);
    const int y1 = std::min(size_ - 1, static_cast<int>(std::ceil(toPixel(hi.y))) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Undoes the view, so shape and paint both see the shape's own coordinates and
            // gradients scale along with it.
            const glm::vec2 p = (DesignPoint(x, y) - viewOffset_) / viewScale_;
            // The distance is turned into pixels, and the edge fades over one of them: a centre on
            // the edge gets 0.5, one a quarter pixel inside gets 0.75.
            const float coverage = std::clamp(0.5f - shape.sdf(p) * viewScale_ / unitsPerPixel_, 0.0f, 1.0f);
            if (coverage > 0.0f) Blend(x, y, paint(p), coverage);
        }
}

void IconPainter::Fill(const Shape& shape, const glm::vec4& color) {
    Fill(shape, [color](glm::vec2) { return color; });
}

void IconPainter::Stroke(const Shape& shape, float width, const glm::vec4& color) {
    const float half = width * 0.5f;
    Sdf inner = shape.sdf;
    // The line is centred on the edge, so a width of 3.5 adds 1.75 outside the shape and covers
    // 1.75 inside; the bounds grow to match.
    Fill({[inner, half](glm::vec2 p) { return std::abs(inner(p)) - half; }, shape.lo - half, shape.hi + half},
         color);
}

void IconPainter::Shadow(const Shape& shape, const glm::vec2& offset, float blur, float alpha) {
    const Shape moved = Move(shape, offset);
    Sdf d = moved.sdf;
    // Not less than one pixel, so the fade does not get sharper than Fill's normal edge. At view
    // scale 1 a blur of 6 fades from full at 3 units inside the edge to nothing at 3 outside.
    const float soft = std::max(blur, unitsPerPixel_);
    // A wide soft edge: the distance is stretched so the fade spans `blur` units.
    Fill({[d, soft, this](glm::vec2 p) { return d(p) * unitsPerPixel_ / soft; }, moved.lo - soft,
          moved.hi + soft},
         glm::vec4(0.0f, 0.0f, 0.0f, alpha));
}

IconPainter::Shape IconPainter::Circle(const glm::vec2& c, float r) {
    return {[c, r](glm::vec2 p) { return glm::length(p - c) - r; }, c - r, c + r};
}

IconPainter::Shape IconPainter::Ellipse(const glm::vec2& c, const glm::vec2& r) {
    // The zero line is exact, but elsewhere this is an estimate scaled by the shorter radius:
    // along the longer one it grows more slowly than the true distance. Both radii must be above
    // zero.
    return {[c, r](glm::vec2 p) { return (glm::length((p - c) / r) - 1.0f) * std::min(r.x, r.y); }, c - r,
            c + r};
}

IconPainter::Shape IconPainter::Box(const glm::vec2& lo, const glm::vec2& hi, float radius) {
    const glm::vec2 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    // Limits the corner radius to half the shorter side, where that side becomes a half circle.
    const float r = std::min({radius, half.x, half.y});
    return {[centre, half, r](glm::vec2 p) {
                const glm::vec2 q = glm::abs(p - centre) - half + r;
                // The first term measures outside the inner box, the second inside it; one of them
                // is zero at any point.
                return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
            },
            lo, hi};
}

IconPainter::Shape IconPainter::Polygon(std::vector<glm::vec2> v) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec2& p : v) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {[v = std::move(v)](glm::vec2 p) {
                // Distance to the nearest edge, negative inside by the even-odd rule.
                float d = glm::dot(p - v[0], p - v[0]);
                // The sign flips at each edge crossed, and d holds squared distances so that one
                // root at the end is enough. At least one point is needed, and neighbours must
                // differ because the edge's squared length is a divisor.
                float s = 1.0f;
                for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
                    const glm::vec2 e = v[j] - v[i], w = p - v[i];
                    const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
                    d = std::min(d, glm::dot(b, b));
                    // Using >= for one end and < for the other counts a corner shared by two edges
                    // once.
                    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
                }
                return s * std::sqrt(d);
            },
            lo, hi};
}

IconPainter::Shape IconPainter::Segment(const glm::vec2& a, const glm::vec2& b, float halfWidth) {
    return {[a, b, halfWidth](glm::vec2 p) {
                const glm::vec2 pa = p - a, ba = b - a;
                // The position along the line, held between 0 and 1, which makes the ends round.
                // The small minimum turns a segment of no length into a dot.
                const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
                return glm::length(pa - ba * h) - halfWidth;
            },
            glm::min(a, b) - halfWidth, glm::max(a, b) + halfWidth};
}

IconPainter::Shape IconPainter::Ring(const glm::vec2& c, float r, float halfWidth) {
    return {[c, r, halfWidth](glm::vec2 p) { return std::abs(glm::length(p - c) - r) - halfWidth; },
            c - r - halfWidth, c + r + halfWidth};
}

// `to` must be above `from` and may pass 360. The bounds are those of the whole ring, however
// short the sweep.
IconPainter::Shape IconPainter::Arc(const glm::vec2& c, float r, float halfWidth, float from, float to) {
    const glm::vec2 a = c + Heading(from) * r, b = c + Heading(to) * r;
    return {[=](glm::vec2 p) {
                const glm::vec2 q = p - c;
                // Angle of the point, 0 at the top, clockwise, in 0..360 from `from`.
                float deg = std::atan2(q.x, -q.y) * 180.0f / kPi;
                // Adding 720 keeps the value positive for starts up to 540. For 290 to 480, a
                // point at 90 gives 520, then 160, which is within the sweep of 190.
                float rel = std::fmod(deg - from + 720.0f, 360.0f);
                if (rel <= to - from) return std::abs(glm::length(q) - r) - halfWidth;
                // Outside the sweep the nearer end counts, which gives the arc round caps.
                return std::min(glm::length(p - a), glm::length(p - b)) - halfWidth;
            },
            c - r - halfWidth, c + r + halfWidth};
}

// Alternates outer and inner corners clockwise from `turn`; 5 points make 10 corners, 36 degrees
// apart.
IconPainter::Shape IconPainter::Star(const glm::vec2& c, float outer, float inner, int points, float turn) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < points * 2; ++i)
        v.push_back(c + Heading(turn + 180.0f * static_cast<float>(i) / static_cast<float>(points)) *
                            (i % 2 ? inner : outer));
    return Polygon(std::move(v));
}

IconPainter::Shape IconPainter::Union(const Shape& a, const Shape& b) {
    return {[a = a.sdf, b = b.sdf](glm::vec2 p) { return std::min(a(p), b(p)); }, glm::min(a.lo, b.lo),
            glm::max(a.hi, b.hi)};
}

IconPainter::Shape IconPainter::Subtract(const Shape& a, const Shape& cut) {
    // Negating the distance swaps the cut's inside and outside. The bounds stay those of a, since
    // cutting cannot enlarge it.
    return {[a = a.sdf, b = cut.sdf](glm::vec2 p) { return std::max(a(p), -b(p)); }, a.lo, a.hi};
}

IconPainter::Shape IconPainter::Intersect(const Shape& a, const Shape& b) {
    return {[a = a.sdf, b = b.sdf](glm::vec2 p) { return std::max(a(p), b(p)); }, glm::max(a.lo, b.lo),
            glm::min(a.hi, b.hi)};
}

IconPainter::Shape IconPainter::Move(const Shape& s, const glm::vec2& by) {
    return {[d = s.sdf, by](glm::vec2 p) { return d(p - by); }, s.lo + by, s.hi + by};
}

IconPainter::Paint IconPainter::Linear(const glm::vec2& from, const glm::vec4& c0, const glm::vec2& to,
                                       const glm::vec4& c1) {
    const glm::vec2 axis = to - from;
    // The minimum keeps the division valid when both ends coincide.
    const float length2 = std::max(glm::dot(axis, axis), 1e-6f);
    return [=](glm::vec2 p) {
        return glm::mix(c0, c1, std::clamp(glm::dot(p - from, axis) / length2, 0.0f, 1.0f));
    };
}

IconPainter::Paint IconPainter::Vertical(float y0, const glm::vec4& top, float y1, const glm::vec4& bottom) {
    return Linear({0.0f, y0}, top, {0.0f, y1}, bottom);
}

IconPainter::Paint IconPainter::Radial(const glm::vec2& c, float r, const glm::vec4& inner,
                                       const glm::vec4& outer) {
    return
        [=](glm::vec2 p) { return glm::mix(inner, outer, std::clamp(glm::length(p - c) / r, 0.0f, 1.0f)); };
}

glm::vec4 IconPainter::Hex(const std::string& hex) {
    const auto channel = [&](std::size_t at) {
        return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    return {channel(1), channel(3), channel(5), hex.size() >= 9 ? channel(7) : 1.0f};
}

// Positive amounts mix towards white and negative ones towards black: 0.35 goes 35 percent of the
// way. Alpha is kept.
glm::vec4 IconPainter::Shade(const glm::vec4& c, float amount) {
    const glm::vec3 target = amount > 0 ? glm::vec3(1.0f) : glm::vec3(0.0f);
    return {glm::mix(glm::vec3(c), target, std::abs(amount)), c.a};
}

// Rows run from the top, four bytes per pixel. Colours stay multiplied by alpha, so a caller that
// wants straight alpha has to divide.
std::vector<std::uint8_t> IconPainter::Rgba8() const {
    std::vector<std::uint8_t> out(pixels_.size() * 4);
    for (std::size_t i = 0; i < pixels_.size(); ++i)
        for (int c = 0; c < 4; ++c)
            out[i * 4 + static_cast<std::size_t>(c)] =
                static_cast<std::uint8_t>(std::lround(std::clamp(pixels_[i][c], 0.0f, 1.0f) * 255.0f));
    return out;
}

} // namespace zarnivo
