/*
 * Paints the interface's icons as stacks of shapes in a design box of 100 by 100 units, with y
 * growing downwards. All() pairs a name with a paint function and a plate colour; that function
 * builds distance shapes through IconPainter, joins or cuts them, and lays them down in turn, so a
 * later call covers an earlier one. Main bodies mostly go through Glossy for shadow, gradient and
 * outline, and flat details follow with Fill and Stroke. The paint functions keep no state between
 * calls, so the order inside one matters while the order between icons does not.
 */
#include "render/ui/IconMotifs.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace zarnivo {

namespace {

using P = IconPainter;
using S = IconPainter::Shape;
using glm::vec2;
using glm::vec4;

// Hex skips the first character and reads pairs of digits, so the full "#rrggbb" form is needed:
// "#ffc21a" gives 255, 194 and 26 over 255 with alpha 1, while a short "#fff" throws.
vec4 C(const char* hex) {
    return P::Hex(hex);
}

const vec4 kWhite(1.0f);

// A person: head and rounded shoulders.
S Person(vec2 at, float size) {
    // For `at` (50, 54) and size 82 the head's centre falls at y 27.76 with radius 16.4. Hero
    // repeats these numbers for the blue part on the head, so a change here has to be carried over
    // there.
    const S head = P::Circle(at + vec2(0, -0.32f) * size, 0.2f * size);
    // The ellipse's top lies at 0.42 - 0.38 = 0.04 of the size, level with the box, so the box
    // cuts just the lower part and gives the shoulders a flat base.
    const S body = P::Intersect(P::Ellipse(at + vec2(0, 0.42f) * size, vec2(0.4f, 0.38f) * size),
                                P::Box(at + vec2(-0.5f, 0.04f) * size, at + vec2(0.5f, 0.5f) * size));
    return P::Union(head, body);
}

// Digits and letters of the badges, as thick strokes.
S Cross(vec2 c, float r, float w) {
    // Adding a plain number to a vec2 shifts both coordinates, so c - r to c + r is a diagonal. w
    // is half the stroke's thickness, and the round ends reach past r by that much.
    return P::Union(P::Segment(c - r, c + r, w), P::Segment(c + vec2(-r, r), c + vec2(r, -r), w));
}

S Two(vec2 c, float h, float w) {
    // h is measured between stroke centre lines: the arc's top is 0.23 + 0.27 = 0.5 h above c and
    // the base 0.5 h below. The stroke adds w at both ends, so h 46 with w 5.5 makes a digit 57
    // units high.
    const float r = h * 0.27f;
    // The end angle may pass 360 and has to stay above the start: 290 to 480 sweeps 190 degrees
    // clockwise over the top and stops at 120. Writing 120 would make the sweep negative and leave
    // just two round dots.
    const S top = P::Arc(c + vec2(0, -h * 0.23f), r, w, 290.0f, 480.0f);
    // Starts beside the arc's end so the strokes merge: with h 46 the arc stops about (10.8, -4.4)
    // from c and this begins at about (10.6, -5.5).
    const S diag = P::Segment(c + vec2(r * 0.85f, -h * 0.12f), c + vec2(-r, h * 0.5f), w);
    const S base = P::Segment(c + vec2(-r, h * 0.5f), c + vec2(r * 1.1f, h * 0.5f), w);
    return P::Union(P::Union(top, diag), base);
}

S Question(vec2 c, float h, float w) {
    const float r = h * 0.25f;
    // Sweeps 250 degrees from the left over the top and ends at 160, just right of the centre
    // line. There its round end overlaps the top of the stem, so the two read as one stroke.
    const S hook = P::Arc(c + vec2(0, -h * 0.22f), r, w, 270.0f, 520.0f);
    const S stem = P::Segment(c + vec2(0, h * 0.03f), c + vec2(0, h * 0.16f), w);
    const S dot = P::Circle(c + vec2(0, h * 0.42f), w * 1.1f);
    return P::Union(P::Union(hook, stem), dot);
}

// Walks clockwise from the top, adding four corners per tooth. `teeth` must be at least 1, as
// Polygon reads its first point without checking.
S Gear(vec2 c, float outer, float inner, int teeth) {
    std::vector<vec2> v;
    const float step = 360.0f / static_cast<float>(teeth);
    // `along` is a fraction of one tooth's step. With 8 teeth a step is 45 degrees, so a tooth
    // rises from 0 to 5.4, stays at the outer radius until 18.9, is down at 24.3, and the valley
    // runs on to 45.
    for (int i = 0; i < teeth; ++i)
        for (auto [along, radius] : {std::pair{0.0f, inner}, std::pair{0.12f, outer}, std::pair{0.42f, outer},
                                     std::pair{0.54f, inner}}) {
            const float a = (static_cast<float>(i) + along) * step * std::numbers::pi_v<float> / 180.0f;
            v.push_back(c + vec2(std::sin(a), -std::cos(a)) * radius);
        }
    return P::Polygon(std::move(v));
}

// The tip is the highest point; both arms fall at 45 degrees, ending `size` below it and `size` to
// either side.
S Chevron(vec2 tip, float size, float w) {
    return P::Union(P::Segment(tip, tip + vec2(-size, size), w), P::Segment(tip, tip + vec2(size, size), w));
}

// An arrow pointing up, centred on c; turned by the callers for other directions.
S ArrowUp(vec2 c, float s) {
    // The outline reaches 0.45 s above and below c, so s 88 gives an arrow 79.2 units tall.
    return P::Polygon({c + vec2(0, -0.45f) * s, c + vec2(0.42f, 0.02f) * s, c + vec2(0.17f, 0.02f) * s,
                       c + vec2(0.17f, 0.45f) * s, c + vec2(-0.17f, 0.45f) * s, c + vec2(-0.17f, 0.02f) * s,
                       c + vec2(-0.42f, 0.02f) * s});
}

void Coin(P& p) {
    const S disc = P::Circle({50, 50}, 40);
    IconMotifs::Glossy(p, disc, C("#ffc21a"));
    p.Stroke(P::Circle({50, 50}, 30), 3.0f, C("#d08a00"));
    const S star = P::Star({50, 51}, 19, 8, 5);
    // The gradient's 32 and 70 are the star's centre 51 less and plus its outer radius 19; move
    // them together with the star.
    p.Fill(star, P::Vertical(32, C("#fff6c8"), 70, C("#ffd54a")));
    p.Stroke(star, 2.0f, C("#c07800"));
    p.Fill(P::Ellipse({36, 30}, {10, 5}), vec4(1, 1, 1, 0.55f));
}

void Key(P& p) {
    const vec4 base = C("#3fc7ff");
    const S bow = P::Subtract(P::Circle({32, 32}, 22), P::Circle({32, 32}, 9));
    // The shaft starts about 17 units from the bow's centre, and its round end reaches back 7.5,
    // to about 9.5. That just clears the hole of radius 9; as the union comes after the cut, a
    // longer shaft would fill part of the hole.
    const S shaft = P::Segment({44, 44}, {84, 84}, 7.5f);
    // Both teeth run up and to the right, at a right angle to the shaft, and start on its centre
    // line so that no gap shows.
    const S teeth = P::Union(P::Segment({66, 66}, {76, 56}, 6.5f), P::Segment({78, 78}, {88, 68}, 6.5f));
    IconMotifs::Glossy(p, P::Union(P::Union(bow, shaft), teeth), base);
    p.Fill(P::Arc({32, 32}, 16, 2.2f, 280, 350), vec4(1, 1, 1, 0.7f));
}

void Hoverboard(P& p) {
    const S glow = P::Segment({18, 74}, {84, 54}, 7);
    // Painted before the board, which hides its upper part and leaves the glow showing below.
    p.Fill(glow, vec4(0.3f, 0.95f, 1.0f, 0.45f));
    const S board = P::Segment({12, 62}, {88, 40}, 12);
    IconMotifs::Glossy(p, board, C("#ff4fa3"));
    p.Fill(P::Segment({24, 57}, {76, 42}, 3.2f), C("#ffe14d"));
    // The factor 0.29 follows the board's slope, (62 - 40) / 76. The lamps land at y 71 for x 30
    // and y 59.4 for x 70, both on the board's lower edge.
    for (float x : {30.0f, 70.0f}) p.Fill(P::Circle({x, 65 - (x - 30) * 0.29f + 6}, 5), C("#7af6ff"));
}

void Magnet(P& p) {
    // 90 to 270 degrees is the lower half of the ring. Radius 26 with half width 12 spans 14 to 38
    // from x 50, which matches the two boxes at 12 to 36 and 64 to 88; they reach one unit below y
    // 46 to overlap the bend.
    const S u = P::Union(P::Arc({50, 46}, 26, 12, 90, 270),
                         P::Union(P::Box({12, 18}, {36, 47}), P::Box({64, 18}, {88, 47})));
    IconMotifs::Glossy(p, u, C("#f0383e"));
    // x is each leg's left edge, so the tip is as wide as the leg and covers its upper end,
    // outline included.
    for (float x : {12.0f, 64.0f}) {
        const S tip = P::Box({x, 12}, {x + 24, 28}, 2);
        p.Fill(tip, P::Vertical(12, C("#ffffff"), 28, C("#b9c3cc")));
        p.Stroke(tip, 3.0f, IconMotifs::Ink());
    }
}

void Sneakers(P& p) {
    const S upper = P::Polygon({{10, 72}, {14, 36}, {32, 30}, {44, 48}, {72, 54}, {90, 64}, {90, 74}});
    IconMotifs::Glossy(p, upper, C("#39d353"));
    // The sole starts at y 70, above the lower edge of the upper, and is painted later, so it
    // hides the outline along the join.
    const S sole = P::Box({7, 70}, {93, 84}, 6);
    p.Fill(sole, P::Vertical(70, kWhite, 84, C("#c8d2dc")));
    p.Stroke(sole, 3.0f, IconMotifs::Ink());
    // Each lace sits 8 units right of and 2 below the one before, following the falling front of
    // the shoe.
    for (int i = 0; i < 3; ++i) {
        const float x = 34.0f + 8.0f * static_cast<float>(i);
        p.Fill(P::Segment({x, 46 + 2.0f * static_cast<float>(i)}, {x + 6, 40 + 2.0f * static_cast<float>(i)},
                          1.8f),
               kWhite);
    }
    const S wing = P::Polygon({{14, 40}, {2, 30}, {6, 44}, {0, 48}, {12, 54}});
    p.Fill(wing, kWhite);
    p.Stroke(wing, 2.0f, IconMotifs::Ink());
}

void Jetpack(P& p) {
    // x is a tank's left edge. The flame goes down first and starts at y 74, two units inside the
    // tank's end at 76, so no gap opens between them.
    for (float x : {20.0f, 54.0f}) {
        const S flame = P::Polygon({{x + 3, 74}, {x + 13, 98}, {x + 23, 74}});
        p.Fill(flame, P::Vertical(74, C("#ffe14d"), 98, C("#ff6a00")));
        const S tank = P::Box({x, 14}, {x + 26, 76}, 12);
        IconMotifs::Glossy(p, tank, C("#9aa7b4"));
        p.Fill(P::Box({x + 4, 26}, {x + 22, 34}, 2), C("#f0383e"));
    }
    // Bridges the gap from x 46 to 54 between the tanks and overlaps both by two units; it comes
    // last so their outlines do not cut through it.
    p.Fill(P::Box({44, 30}, {56, 60}, 3), IconMotifs::Ink());
}

void Hoverbike(P& p) {
    const S body =
        P::Polygon({{8, 58}, {22, 40}, {52, 36}, {66, 22}, {80, 24}, {74, 40}, {94, 50}, {88, 64}, {14, 66}});
    // The glow on the ground comes first, so that the shadows and pads fall over it.
    p.Fill(P::Ellipse({50, 82}, {38, 6}), vec4(0.3f, 0.95f, 1.0f, 0.4f));
    IconMotifs::Glossy(p, body, C("#7c4dff"));
    p.Fill(P::Polygon({{54, 38}, {66, 26}, {74, 28}, {68, 40}}), C("#aee9ff"));
    // x is the pad's middle. The pads follow the body because they cover its lower edge, and the
    // bright strip fills the pad's last three units.
    for (float x : {26.0f, 74.0f}) {
        const S pad = P::Box({x - 14, 66}, {x + 14, 76}, 5);
        IconMotifs::Glossy(p, pad, C("#3a3f58"), 2.5f);
        p.Fill(P::Box({x - 10, 73}, {x + 10, 76}, 1.5f), C("#5ff2ff"));
    }
}

void Multiplier(P& p) {
    IconMotifs::Glossy(p, P::Circle({50, 50}, 42), C("#ff9f1a"));
    const S glyph = P::Union(Cross({32, 56}, 10, 5.5f), Two({62, 50}, 46, 5.5f));
    // A copy two units lower in dark brown gives the white sign a hard-edged shadow; it has to be
    // painted before the sign itself.
    p.Fill(P::Move(glyph, {0, 2}), vec4(0.45f, 0.2f, 0.0f, 0.6f));
    p.Fill(glyph, kWhite);
}

void HeadStart(P& p) {
    // Flame and fins come before the body, which hides their inner ends. The flame starts at y 72,
    // but shows from the body's flat end at 78.
    const S flame = P::Polygon({{38, 72}, {50, 98}, {62, 72}});
    p.Fill(flame, P::Vertical(72, C("#ffe14d"), 98, C("#ff4f00")));
    const S fins =
        P::Union(P::Polygon({{32, 52}, {16, 80}, {36, 74}}), P::Polygon({{68, 52}, {84, 80}, {64, 74}}));
    IconMotifs::Glossy(p, fins, C("#f0383e"));
    // The box cuts the long ellipse at y 78 for a flat tail. Intersect also narrows the bounds, so
    // Glossy's gradient ends at that cut and not at the ellipse's hidden tip at y 90.
    const S body = P::Intersect(P::Ellipse({50, 46}, {20, 44}), P::Box({20, 0}, {80, 78}));
    IconMotifs::Glossy(p, body, C("#e8eef5"));
    p.Fill(P::Circle({50, 40}, 9), C("#3fc7ff"));
    p.Stroke(P::Circle({50, 40}, 9), 3.0f, IconMotifs::Ink());
}

void ScoreBooster(P& p) {
    IconMotifs::Glossy(p, P::Circle({50, 50}, 42), C("#2fbf71"));
    // y is not the tip: 12 is taken off, which puts the tips at 24 and 46 and the arm ends at 42
    // and 64.
    for (float y : {36.0f, 58.0f}) {
        p.Fill(P::Move(Chevron({50, y - 12}, 18, 6), {0, 2}), vec4(0, 0.25f, 0.1f, 0.6f));
        p.Fill(Chevron({50, y - 12}, 18, 6), C("#fff3a0"));
    }
}

void MysteryBox(P& p) {
    const S lid = P::Box({10, 22}, {90, 40}, 4);
    const S box = P::Box({16, 36}, {84, 90}, 4);
    IconMotifs::Glossy(p, box, C("#8e44ff"));
    // The lid overlaps the box from y 36 to 40 and must follow it, so that its shadow and outline
    // fall on the box.
    IconMotifs::Glossy(p, lid, C("#a66bff"));
    p.Fill(P::Box({44, 22}, {56, 90}), C("#ffd23f"));
    // The two loops meet at x 50, and their lower edge at y 23 overlaps the lid's top at 22, so
    // the bow sits on it.
    p.Fill(P::Union(P::Ellipse({38, 16}, {12, 7}), P::Ellipse({62, 16}, {12, 7})), C("#ffd23f"));
    const S q = Question({50, 63}, 34, 4.5f);
    p.Fill(q, kWhite);
}

void Pause(P& p) {
    IconMotifs::Glossy(p, P::Union(P::Box({24, 16}, {42, 84}, 5), P::Box({58, 16}, {76, 84}, 5)), kWhite);
}

void Play(P& p) {
    IconMotifs::Glossy(p, P::Polygon({{26, 12}, {86, 50}, {26, 88}}), kWhite);
}

void Home(P& p) {
    const S house = P::Union(P::Polygon({{50, 10}, {94, 50}, {6, 50}}), P::Box({18, 44}, {82, 90}, 3));
    // The door reaches y 91, one unit below the wall, so the cut opens the lower edge instead of
    // leaving a thin strip. As it is a real hole, whatever lies behind the icon shows through.
    IconMotifs::Glossy(p, P::Subtract(house, P::Box({40, 62}, {60, 91}, 3)), kWhite);
}

void Settings(P& p) {
    IconMotifs::Glossy(p, P::Subtract(Gear({50, 50}, 44, 33, 8), P::Circle({50, 50}, 13)), C("#c5ced8"));
}

void Trophy(P& p) {
    const S handles = P::Union(P::Ring({22, 34}, 12, 4.5f), P::Ring({78, 34}, 12, 4.5f));
    // Painted before the cup so that it hides the inner half of each ring and just the outer
    // curves stay visible.
    IconMotifs::Glossy(p, handles, C("#ffc21a"), 2.5f);
    // The circle is widest, 34 either side, at y 26. The second box has the same width and ends
    // just below, so it squares off the rim without a step; the circle's bottom at y 60 overlaps
    // the stem's top at 56.
    const S cup = P::Union(P::Intersect(P::Circle({50, 26}, 34), P::Box({16, 12}, {84, 60})),
                           P::Box({16, 12}, {84, 28}));
    const S trophy = P::Union(P::Union(cup, P::Box({44, 56}, {56, 74})), P::Box({28, 72}, {72, 90}, 4));
    IconMotifs::Glossy(p, trophy, C("#ffc21a"));
    p.Fill(P::Star({50, 34}, 12, 5, 5), C("#fff6c8"));
}

void Hero(P& p) {
    IconMotifs::Glossy(p, Person({50, 54}, 82), C("#ff8a3d"));
    // The circle repeats the head that Person gives for these arguments, and the box keeps the
    // part above y 24, so the colour follows the skull and leaves the face free.
    p.Fill(P::Intersect(P::Circle({50, 27.8f}, 16.4f), P::Box({30, 8}, {70, 24})), C("#3a6df0"));
}

void Shop(P& p) {
    // 270 to 450 is the upper half of the ring. Its round ends hang below y 34, where the bag
    // painted next covers them.
    const S handle = P::Arc({50, 34}, 17, 4.5f, 270, 450);
    p.Fill(handle, IconMotifs::Ink());
    const S bag = P::Polygon({{18, 34}, {82, 34}, {90, 92}, {10, 92}});
    IconMotifs::Glossy(p, bag, C("#ff4fa3"));
    p.Fill(P::Star({50, 62}, 14, 6, 5), C("#ffe14d"));
}

void Online(P& p) {
    const S globe = P::Circle({50, 50}, 42);
    IconMotifs::Glossy(p, globe, C("#2f8cff"));
    const vec4 line(1, 1, 1, 0.85f);
    p.Stroke(P::Ellipse({50, 50}, {18, 41}), 3.5f, line);
    p.Fill(P::Box({49, 9}, {51, 91}), line);
    p.Fill(P::Box({9, 48.5f}, {91, 51.5f}), line);
    // Clipped to the globe: at y 26 the circle is about 34.5 units wide on either side of the
    // middle, while the box extends 40 and would stick out.
    p.Fill(P::Intersect(P::Box({10, 26}, {90, 29}), globe), line);
    p.Fill(P::Intersect(P::Box({10, 71}, {90, 74}), globe), line);
}

void Missions(P& p) {
    IconMotifs::Glossy(p, P::Box({16, 14}, {84, 96}, 10), C("#b07a46"));
    p.Fill(P::Box({22, 22}, {78, 90}, 4), C("#fdf8ec"));
    p.Fill(P::Box({36, 2}, {64, 22}, 5), C("#9aa7b4"));
    p.Stroke(P::Box({36, 2}, {64, 22}, 5), 2.5f, IconMotifs::Ink());
    for (int i = 0; i < 3; ++i) {
        // The rows sit at y 36, 54 and 72; tick and line are both placed from this one value.
        const float y = 36.0f + 18.0f * static_cast<float>(i);
        p.Fill(P::Union(P::Segment({28, y}, {33, y + 5}, 2.6f), P::Segment({33, y + 5}, {41, y - 5}, 2.6f)),
               C("#2fbf71"));
        p.Fill(P::Box({46, y - 2}, {72, y + 3}, 2), C("#8a8f99"));
    }
}

void Challenge(P& p) {
    const vec4 red = C("#f0383e");
    IconMotifs::Glossy(p, P::Circle({46, 54}, 40), kWhite);
    // Covers radii 20 to 34, leaving white bands between it and the centre dot of radius 10 and
    // towards the rim at 40.
    p.Fill(P::Ring({46, 54}, 27, 7), red);
    p.Fill(P::Circle({46, 54}, 10), red);
    const S dart = P::Segment({48, 52}, {88, 12}, 3.5f);
    p.Fill(dart, IconMotifs::Ink());
    p.Fill(P::Polygon({{84, 4}, {98, 2}, {96, 16}, {86, 14}}), C("#ffc21a"));
}

void Rate(P& p) {
    IconMotifs::Glossy(p, P::Star({50, 53}, 46, 20, 5), C("#ffcf1a"));
}

void Share(P& p) {
    const vec2 a(26, 50), b(74, 24), c(74, 76);
    // The links come first, running between the disc centres, so that the discs hide their ends.
    p.Fill(P::Union(P::Segment(a, b, 4.5f), P::Segment(a, c, 4.5f)), IconMotifs::Ink());
    for (vec2 at : {a, b, c}) IconMotifs::Glossy(p, P::Circle(at, 14), C("#2fbf71"));
}

void Invite(P& p) {
    IconMotifs::Glossy(p, Person({42, 56}, 76), C("#3a6df0"));
    const S plus = P::Union(P::Box({68, 14}, {80, 46}, 2), P::Box({58, 24}, {90, 36}, 2));
    IconMotifs::Glossy(p, plus, C("#2fbf71"), 3.0f);
}

void Record(P& p) {
    IconMotifs::Glossy(p, P::Circle({50, 50}, 42), C("#3a3f58"));
    // The gradient's centre is up and left of the disc's, which looks like light from that side.
    // Beyond 26 units the colour stays at the darker red, which happens near the lower right edge.
    p.Fill(P::Circle({50, 50}, 22), P::Radial({44, 44}, 26, C("#ff7a7a"), C("#e01b24")));
}

void Avatar(P& p) {
    const S disc = P::Circle({50, 50}, 44);
    IconMotifs::Glossy(p, disc, C("#c5ced8"));
    // Without the clip the shoulders, which reach y 96, would run over the disc's edge at 94.
    p.Fill(P::Intersect(Person({50, 58}, 76), disc), C("#8795a4"));
}

void Lock(P& p) {
    p.Fill(P::Arc({50, 40}, 20, 6, 270, 450), C("#9aa7b4"));
    p.Stroke(P::Arc({50, 40}, 20, 6, 270, 450), 3.0f, IconMotifs::Ink());
    // These legs match the arc's ends, x 30 and 70 with 6 either side. They follow the stroke to
    // cover the outline around those round ends, and the body then hides their lower part.
    p.Fill(P::Box({24, 38}, {36, 50}), C("#9aa7b4"));
    p.Fill(P::Box({64, 38}, {76, 50}), C("#9aa7b4"));
    const S body = P::Box({14, 44}, {86, 94}, 8);
    IconMotifs::Glossy(p, body, C("#ffc21a"));
    p.Fill(P::Union(P::Circle({50, 62}, 7), P::Polygon({{46, 64}, {54, 64}, {57, 82}, {43, 82}})),
           IconMotifs::Ink());
}

void Tick(P& p) {
    // Both strokes share the point (38, 76), where their round ends make a smooth corner.
    const S mark = P::Union(P::Segment({14, 52}, {38, 76}, 10), P::Segment({38, 76}, {86, 24}, 10));
    IconMotifs::Glossy(p, mark, C("#39d353"));
}

void Close(P& p) {
    IconMotifs::Glossy(p, Cross({50, 50}, 30, 10), C("#f0383e"));
}

void Plus(P& p) {
    IconMotifs::Glossy(p, P::Union(P::Box({40, 12}, {60, 88}, 4), P::Box({12, 40}, {88, 60}, 4)),
                       C("#39d353"));
}

void Arrow(P& p, float degrees) {
    // Turns the shape before it is painted, not the finished picture, so in each direction the
    // shadow falls down and the light comes from above.
    IconMotifs::Glossy(p, IconMotifs::Rotate(ArrowUp({50, 50}, 88), {50, 50}, degrees), kWhite);
}

void Sound(P& p, bool on) {
    const S speaker = P::Polygon({{10, 38}, {28, 38}, {52, 16}, {52, 84}, {28, 62}, {10, 62}});
    IconMotifs::Glossy(p, speaker, kWhite);
    if (on) {
        // 90 degrees points right, so both arcs are centred on that direction and spread from the
        // speaker's front edge at x 52.
        p.Fill(P::Arc({52, 50}, 18, 4, 45, 135), kWhite);
        p.Fill(P::Arc({52, 50}, 32, 4, 40, 140), kWhite);
        p.Stroke(P::Arc({52, 50}, 18, 4, 45, 135), 2.5f, IconMotifs::Ink());
        p.Stroke(P::Arc({52, 50}, 32, 4, 40, 140), 2.5f, IconMotifs::Ink());
    } else {
        IconMotifs::Glossy(p, Cross({76, 50}, 12, 5), C("#f0383e"), 2.5f);
    }
}

void Music(P& p) {
    // Heads, stems and beam overlap one another, and as a single union they get one outer outline
    // with no lines at the joins.
    const S note = P::Union(P::Union(P::Ellipse({30, 76}, {14, 11}), P::Ellipse({74, 66}, {14, 11})),
                            P::Union(P::Union(P::Box({39, 18}, {46, 76}), P::Box({83, 8}, {90, 66})),
                                     P::Polygon({{39, 18}, {90, 8}, {90, 22}, {39, 32}})));
    IconMotifs::Glossy(p, note, kWhite);
}

void Video(P& p) {
    const S cam =
        P::Union(P::Box({6, 26}, {68, 78}, 8), P::Polygon({{64, 44}, {94, 26}, {94, 78}, {64, 60}}));
    IconMotifs::Glossy(p, cam, C("#3a6df0"));
    p.Fill(P::Polygon({{28, 38}, {50, 52}, {28, 66}}), kWhite);
}

void Gift(P& p) {
    IconMotifs::Glossy(p, P::Box({14, 44}, {86, 92}, 4), C("#f0383e"));
    IconMotifs::Glossy(p, P::Box({8, 30}, {92, 46}, 4), C("#ff5a5f"));
    p.Fill(P::Box({44, 30}, {56, 92}), C("#ffd23f"));
    // The rings overlap around x 50; joined first, they are stroked as one shape without a line
    // crossing the knot.
    const S bow = P::Union(P::Ring({38, 20}, 9, 4), P::Ring({62, 20}, 9, 4));
    p.Fill(bow, C("#ffd23f"));
    p.Stroke(bow, 2.0f, C("#b07a00"));
}

void Clock(P& p) {
    IconMotifs::Glossy(p, P::Circle({50, 52}, 42), kWhite);
    p.Stroke(P::Circle({50, 52}, 34), 2.0f, C("#c5ced8"));
    // Both hands start at the face's centre, and the red hub painted afterwards covers the join.
    p.Fill(P::Union(P::Segment({50, 52}, {50, 26}, 4), P::Segment({50, 52}, {68, 60}, 4)), IconMotifs::Ink());
    p.Fill(P::Circle({50, 52}, 5), C("#f0383e"));
}

void Podium(P& p) {
    IconMotifs::Glossy(p, P::Box({36, 38}, {64, 92}, 3), C("#ffc21a"));
    IconMotifs::Glossy(p, P::Box({8, 54}, {36, 92}, 3), C("#c5ced8"));
    IconMotifs::Glossy(p, P::Box({64, 64}, {92, 92}, 3), C("#d9884a"));
    p.Fill(P::Star({50, 20}, 14, 6, 5), C("#ffe14d"));
    p.Stroke(P::Star({50, 20}, 14, 6, 5), 2.0f, IconMotifs::Ink());
}

void Sale(P& p) {
    IconMotifs::Glossy(p, P::Star({50, 50}, 48, 38, 12), C("#f0383e"));
    p.Fill(P::Segment({66, 30}, {34, 70}, 4), kWhite);
    // Stroking a circle of radius 7 with width 5 leaves a ring from 4.5 to 9.5, the open rounds of
    // the percent sign.
    p.Stroke(P::Circle({36, 36}, 7), 5.0f, kWhite);
    p.Stroke(P::Circle({64, 64}, 7), 5.0f, kWhite);
}

void Heart(P& p) {
    const S heart = P::Union(P::Union(P::Circle({34, 38}, 22), P::Circle({66, 38}, 22)),
                             P::Polygon({{14, 48}, {86, 48}, {50, 90}}));
    IconMotifs::Glossy(p, heart, C("#ff3d6e"));
}

void Info(P& p) {
    IconMotifs::Glossy(p, P::Circle({50, 50}, 42), C("#2f8cff"));
    p.Fill(P::Union(P::Circle({50, 30}, 6), P::Box({44, 42}, {56, 76}, 3)), kWhite);
}

void Crown(P& p) {
    const S crown = P::Polygon({{10, 80}, {6, 28}, {30, 50}, {50, 18}, {70, 50}, {94, 28}, {90, 80}});
    IconMotifs::Glossy(p, crown, C("#ffc21a"));
    for (vec2 at : {vec2(6, 26), vec2(50, 16), vec2(94, 26)}) p.Fill(P::Circle(at, 6), C("#ff4fa3"));
}

void Lightning(P& p) {
    IconMotifs::Glossy(p, P::Polygon({{60, 4}, {18, 56}, {46, 56}, {36, 96}, {82, 40}, {54, 40}}),
                       C("#ffd23f"));
}

void Quit(P& p) {
    // The sweep leaves 70 degrees open at the top, 35 either side of straight up, and the bar
    // painted next stands in that gap.
    p.Fill(P::Arc({50, 54}, 32, 6, 35, 325), C("#f0383e"));
    p.Stroke(P::Arc({50, 54}, 32, 6, 35, 325), 2.5f, IconMotifs::Ink());
    IconMotifs::Glossy(p, P::Segment({50, 10}, {50, 50}, 6), C("#f0383e"), 2.5f);
}

void GetKeys(P& p) {
    // A smaller key that leaves the lower right for the plus. The same clearance holds as in Key:
    // the shaft's end reaches back to about 7.6 units from the centre, outside the hole of 7.
    P::Shape bow = P::Subtract(P::Circle({28, 30}, 18), P::Circle({28, 30}, 7));
    const S key =
        P::Union(P::Union(bow, P::Segment({38, 40}, {70, 72}, 6.5f)),
                 P::Union(P::Segment({56, 58}, {64, 50}, 5.5f), P::Segment({66, 68}, {74, 60}, 5.5f)));
    IconMotifs::Glossy(p, key, C("#3fc7ff"));
    const S plus = P::Union(P::Box({70, 58}, {82, 94}, 2), P::Box({58, 70}, {94, 82}, 2));
    IconMotifs::Glossy(p, plus, C("#39d353"), 3.0f);
}

void ShareVideo(P& p) {
    const S frame = P::Box({6, 22}, {74, 82}, 6);
    IconMotifs::Glossy(p, frame, C("#3a3f58"));
    // The film holes start at x 12 and repeat every 12 units, so the fifth ends at x 66; both rows
    // stay clear of the screen between y 36 and 68.
    for (float y : {26.0f, 72.0f})
        for (int i = 0; i < 5; ++i)
            p.Fill(P::Box({12 + 12.0f * static_cast<float>(i), y},
                          {18 + 12.0f * static_cast<float>(i), y + 6}, 1.5f),
                   C("#c5ced8"));
    p.Fill(P::Box({12, 36}, {68, 68}, 3), C("#5fb7ff"));
    const S arrow = IconMotifs::Rotate(
        P::Polygon({{80, 20}, {98, 40}, {86, 40}, {86, 62}, {74, 62}, {74, 40}, {62, 40}}), {80, 40}, 35);
    IconMotifs::Glossy(p, arrow, C("#39d353"), 3.0f);
}

void RecordDot(P& p) {
    // The fade reaches alpha 0 at radius 46, the circle's own edge, so the halo ends without a
    // visible rim.
    p.Fill(P::Circle({50, 50}, 46),
           P::Radial({50, 50}, 46, vec4(1, 0.2f, 0.2f, 0.5f), vec4(1, 0.2f, 0.2f, 0)));
    IconMotifs::Glossy(p, P::Circle({50, 50}, 26), C("#f0383e"), 3.0f);
}

} // namespace

vec4 IconMotifs::Ink() {
    return C("#2b1d3a");
}

// The steps depend on their order: shadow beneath, then the body, then the outline over the body's
// edge. The gradient runs over the shape's bounds, so bounds larger than the shape show just a
// middle part of it. The outline mixes a darkened base and Ink half and half, which keeps a hint
// of the motif's colour.
void IconMotifs::Glossy(IconPainter& p, const IconPainter::Shape& s, const glm::vec4& base, float outline) {
    p.Shadow(s, {0.0f, 3.0f}, 6.0f, 0.35f);
    p.Fill(s, P::Vertical(s.lo.y, P::Shade(base, 0.35f), s.hi.y, P::Shade(base, -0.18f)));
    p.Stroke(s, outline, P::Shade(base, -0.7f) * 0.5f + Ink() * 0.5f);
}

IconPainter::Shape IconMotifs::Rotate(const IconPainter::Shape& s, const glm::vec2& c, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(a), sn = std::sin(a);
    // The distance to the farthest corner of the bounds, so the new box holds the shape at any
    // angle. It is usually larger than needed: an arrow of size 88 gets about 54 units each way,
    // even at 0 degrees.
    const float reach = glm::length(glm::max(glm::abs(s.lo - c), glm::abs(s.hi - c)));
    // Turns the sampled point backwards instead of the shape forwards. At 90 degrees a point right
    // of c reads the distance above c, so an arrow pointing up comes out pointing right.
    return {[d = s.sdf, c, cs, sn](vec2 p) {
                const vec2 q = p - c;
                return d(c + vec2(cs * q.x + sn * q.y, -sn * q.x + cs * q.y));
            },
            c - reach, c + reach};
}

const std::vector<IconMotifs::Motif>& IconMotifs::All() {
    // Built on the first call and kept until the program ends, so the reference stays valid. Some
    // names share a painter, such as "play" and "resume", and some differ just in plate, such as
    // "arrow-left" and "back".
    static const std::vector<Motif> motifs = {
        {"coin", Coin, C("#ff9f1a")},
        {"key", Key, C("#2f8cff")},
        {"hoverboard", Hoverboard, C("#7c4dff")},
        {"magnet", Magnet, C("#2f8cff")},
        {"sneakers", Sneakers, C("#ff9f1a")},
        {"jetpack", Jetpack, C("#2f8cff")},
        {"hoverbike", Hoverbike, C("#ff9f1a")},
        {"multiplier", Multiplier, C("#7c4dff")},
        {"headstart", HeadStart, C("#2f8cff")},
        {"scorebooster", ScoreBooster, C("#ff9f1a")},
        {"mysterybox", MysteryBox, C("#ff9f1a")},
        {"pause", Pause, C("#ff9f1a")},
        {"play", Play, C("#2fbf71")},
        {"resume", Play, C("#2fbf71")},
        {"home", Home, C("#2f8cff")},
        {"settings", Settings, C("#3a6df0")},
        {"trophy", Trophy, C("#7c4dff")},
        {"hero", Hero, C("#ff9f1a")},
        {"shop", Shop, C("#2fbf71")},
        {"online", Online, C("#ff9f1a")},
        {"missions", Missions, C("#2f8cff")},
        {"challenge", Challenge, C("#7c4dff")},
        {"rate", Rate, C("#2f8cff")},
        {"star", Rate, C("#2f8cff")},
        {"share", Share, C("#2f8cff")},
        {"invite", Invite, C("#ff9f1a")},
        {"record", Record, C("#f0383e")},
        {"avatar", Avatar, C("#8795a4")},
        {"lock", Lock, C("#8795a4")},
        {"tick", Tick, C("#2fbf71")},
        {"close", Close, C("#f0383e")},
        {"plus", Plus, C("#2fbf71")},
        {"arrow-up", [](P& p) { Arrow(p, 0); }, C("#2f8cff")},
        {"arrow-right", [](P& p) { Arrow(p, 90); }, C("#2f8cff")},
        {"arrow-down", [](P& p) { Arrow(p, 180); }, C("#2f8cff")},
        {"arrow-left", [](P& p) { Arrow(p, 270); }, C("#2f8cff")},
        {"back", [](P& p) { Arrow(p, 270); }, C("#ff9f1a")},
        {"sound-on", [](P& p) { Sound(p, true); }, C("#2f8cff")},
        {"sound-off", [](P& p) { Sound(p, false); }, C("#8795a4")},
        {"music", Music, C("#2f8cff")},
        {"video", Video, C("#2fbf71")},
        {"gift", Gift, C("#7c4dff")},
        {"clock", Clock, C("#2f8cff")},
        {"leaderboard", Podium, C("#2f8cff")},
        {"sale", Sale, C("#ff9f1a")},
        {"heart", Heart, C("#ff4fa3")},
        {"info", Info, C("#2f8cff")},
        {"crown", Crown, C("#7c4dff")},
        {"lightning", Lightning, C("#ff9f1a")},
        {"quit", Quit, C("#3a3f58")},
        {"get-keys", GetKeys, C("#ff9f1a")},
        {"share-video", ShareVideo, C("#2f8cff")},
        {"record-dot", RecordDot, C("#3a3f58")},
    };
    return motifs;
}

} // namespace zarnivo
