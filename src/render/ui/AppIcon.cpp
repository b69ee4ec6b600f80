#include "render/ui/AppIcon.h"

#include "render/ui/IconMotifs.h"
#include "render/ui/IconPainter.h"

#include <algorithm>
#include <string>

namespace zarnivo {

namespace {

using P = IconPainter;
using S = IconPainter::Shape;
using glm::vec2;
using glm::vec4;

vec4 C(const char* hex) {
    return P::Hex(hex);
}

// The road runs from the horizon to the bottom of the plate, narrowing into the distance.
constexpr float kHorizon = 44.0f, kBottom = 97.0f;
constexpr float kFarLeft = 45.0f, kFarRight = 55.0f, kNearLeft = -6.0f, kNearRight = 106.0f;

// A point on the road: `across` from its left edge (0) to its right edge (1), at picture row y.
vec2 OnRoad(float across, float y) {
    const float t = (y - kHorizon) / (kBottom - kHorizon);
    const float left = kFarLeft + (kNearLeft - kFarLeft) * t,
                right = kFarRight + (kNearRight - kFarRight) * t;
    return {left + (right - left) * across, y};
}

// A painted line on the road between rows y0 and y1; its width shrinks with the distance.
S RoadStripe(float across, float halfWidth, float y0, float y1) {
    return P::Polygon({OnRoad(across - halfWidth, y0), OnRoad(across + halfWidth, y0),
                       OnRoad(across + halfWidth, y1), OnRoad(across - halfWidth, y1)});
}

void City(P& p, const S& plate) {
    struct Block {
        vec2 lo, hi;
        const char* colour;
    };
    const Block blocks[] = {
        {{4, 24}, {16, 46}, "#c9a98a"},  {{14, 13}, {29, 46}, "#9aa7b4"}, {{27, 28}, {40, 46}, "#d8c3a5"},
        {{61, 26}, {72, 46}, "#d8c3a5"}, {{70, 10}, {84, 46}, "#9aa7b4"}, {{82, 20}, {96, 46}, "#c9a98a"},
    };
    for (const Block& b : blocks) {
        const S building = P::Intersect(P::Box(b.lo, b.hi, 1.0f), plate);
        p.Fill(building,
               P::Vertical(b.lo.y, P::Shade(C(b.colour), 0.15f), b.hi.y, P::Shade(C(b.colour), -0.1f)));
        // Rows of lit windows.
        for (float y = b.lo.y + 3.0f; y + 2.5f < b.hi.y - 2.0f; y += 5.0f)
            p.Fill(P::Intersect(P::Box({b.lo.x + 2.0f, y}, {b.hi.x - 2.0f, y + 2.5f}, 0.5f), plate),
                   vec4(0.92f, 0.96f, 1.0f, 0.7f));
    }
}

void Road(P& p, const S& plate) {
    p.Fill(P::Intersect(P::Box({0, kHorizon}, {100, 100}), plate), C("#c9cfd6")); // pavements
    const S road = P::Polygon(
        {OnRoad(0, kHorizon), OnRoad(1, kHorizon), OnRoad(1, kBottom + 3), OnRoad(0, kBottom + 3)});
    p.Fill(P::Intersect(road, plate), P::Vertical(kHorizon, C("#7a808b"), kBottom, C("#41464f")));
    const vec4 paint = C("#f4f6f8");
    for (float edge : {0.03f, 0.97f})
        p.Fill(P::Intersect(RoadStripe(edge, 0.012f, kHorizon, kBottom + 3), plate), paint);
    // The two lane lines, dashed; the dashes lengthen as they come nearer.
    const std::pair<float, float> dashes[] = {
        {45.0f, 47.5f}, {50.0f, 54.0f}, {58.0f, 65.0f}, {71.0f, 83.0f}, {91.0f, 100.0f}};
    for (float lane : {1.0f / 3.0f, 2.0f / 3.0f})
        for (auto [y0, y1] : dashes) p.Fill(P::Intersect(RoadStripe(lane, 0.014f, y0, y1), plate), paint);
}

// The runner seen from behind in the middle lane, mid-stride: cap, shirt and jeans in the
// hero's own colours, every part with the interface's dark outline.
void Runner(P& p) {
    p.Fill(P::Ellipse({50, 91}, {15, 3.2f}), vec4(0, 0, 0, 0.3f));
    const vec4 jeans = C("#3a66c4"), shirt = C("#e8323a"), skin = C("#f2c29b"), shoe = C("#f4f6f8");
    IconMotifs::Glossy(p, P::Box({40, 64}, {49, 86}, 2), jeans, 3.0f); // the leg on the ground
    IconMotifs::Glossy(p, P::Box({38.5f, 83}, {50, 90}, 2.5f), shoe, 3.0f);
    IconMotifs::Glossy(p, P::Box({51, 63}, {60, 78}, 2), P::Shade(jeans, -0.15f), 3.0f); // the lifted one
    IconMotifs::Glossy(p, P::Box({50.5f, 76}, {61, 82}, 2.5f), shoe, 3.0f);
    // Arms swing against the legs.
    IconMotifs::Glossy(p, P::Segment({39, 50}, {30, 63}, 4.5f), shirt, 3.0f);
    IconMotifs::Glossy(p, P::Circle({29.5f, 64.5f}, 4.2f), skin, 2.5f);
    IconMotifs::Glossy(p, P::Segment({61, 50}, {69, 41}, 4.5f), shirt, 3.0f);
    IconMotifs::Glossy(p, P::Circle({70, 39.5f}, 4.2f), skin, 2.5f);
    IconMotifs::Glossy(p, P::Box({37, 45}, {63, 68}, 4), shirt);
    // The back of his head: ears, hair down to the collar, and the red cap on top.
    for (float x : {41.5f, 58.5f}) IconMotifs::Glossy(p, P::Circle({x, 38}, 3.0f), skin, 2.5f);
    const S hair = P::Box({42, 27}, {58, 47}, 4);
    p.Fill(hair, C("#5a3a22"));
    p.Stroke(hair, 3.0f, IconMotifs::Ink());
    IconMotifs::Glossy(p, P::Box({40.5f, 23}, {59.5f, 36}, 4), C("#d7262e"), 3.0f);
}

std::vector<unsigned char> PaintIcon(int size, const IconMotifs::Motif& coin) {
    // Small sizes keep every pixel for the picture; big ones leave the theme's usual margin.
    P p(size, size / 32);
    const S plate = P::Box({2, 2}, {98, 98}, 20);
    p.Shadow(plate, {0, 1.5f}, 2.5f, 0.35f);
    p.Fill(plate, P::Vertical(2, C("#5fb3ff"), kHorizon, C("#dcefff")));
    City(p, plate);
    Road(p, plate);
    Runner(p);
    p.SetView({63, 5}, 0.32f); // the interface's own coin, up in the sky ahead
    coin.paint(p);
    p.SetView({0, 0}, 1.0f);
    // A soft shine over the sky and the shared dark rim.
    p.Fill(P::Intersect(P::Ellipse({50, 2}, {70, 24}), plate), vec4(1, 1, 1, 0.18f));
    p.Stroke(plate, 3.0f, IconMotifs::Ink());

    // The painter keeps colours premultiplied; PNG wants them straight.
    std::vector<unsigned char> rgba = p.Rgba8();
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        const int a = rgba[i + 3];
        if (a == 0) continue;
        for (std::size_t c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<unsigned char>(std::min(255, (rgba[i + c] * 255 + a / 2) / a));
    }
    return rgba;
}

const IconMotifs::Motif* FindMotif(const std::string& name) {
    const auto& all = IconMotifs::All();
    const auto it =
        std::find_if(all.begin(), all.end(), [&](const IconMotifs::Motif& m) { return m.name == name; });
    return it == all.end() ? nullptr : &*it;
}

} // namespace

std::vector<unsigned char> AppIcon::Paint(int size) {
    const IconMotifs::Motif* coin = FindMotif("coin");
    if (!coin || size < 1) return {};
    return PaintIcon(size, *coin);
}

} // namespace zarnivo
