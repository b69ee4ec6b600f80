/*
 * Builds the list of painting recipes for the interface atlas: each entry pairs a picture's name
 * and stretch border with a function that draws the picture when called. The helpers at the top
 * draw plates, buttons, pills and flags in layers, so the order of their calls decides what covers
 * what. Nothing is painted while the list is built; the closures run later, so they hold copies of
 * the colours they use. SpriteCatalogue::All joins the general pictures, the scene pictures, those
 * derived from the motifs, and the flags. A recipe's place in that list becomes its cell in
 * SpriteLibrary's atlas, and aliases add names without adding cells.
 */
#include "render/ui/SpriteCatalogue.h"

#include "render/ui/IconMotifs.h"

#include <cmath>
#include <cstdio>
#include <set>

namespace zarnivo {

namespace {

using P = IconPainter;
using S = IconPainter::Shape;
using glm::vec2;
using glm::vec4;

vec4 C(const char* hex) {
    return P::Hex(hex);
}

// A stretchable plate: gradient body, a soft top shine, a dark rim.
void Plate(P& p, const vec4& base, float radius, const vec4& rim, float rimWidth = 3.5f) {
    // The edge sits 3 units in to leave room for the rim, half of which falls outside it: a
    // 3.5-unit rim reaches out to 1.25, a 4.5-unit one to 0.75.
    const S body = P::Box({3, 3}, {97, 97}, radius);
    p.Fill(body, P::Vertical(3, P::Shade(base, 0.25f), 97, P::Shade(base, -0.2f)));
    // The shine stays inside the top border, so a tall panel does not stretch it.
    p.Fill(P::Box({9, 8}, {91, 29}, radius * 0.7f),
           P::Vertical(8, vec4(1, 1, 1, 0.35f), 29, vec4(1, 1, 1, 0.0f)));
    // Goes on last, so the rim covers the body's soft edge.
    p.Stroke(body, rimWidth, rim);
}

// Four layers from back to front: the dark lip, the face, the shine and one outline around both
// lip and face.
void Button(P& p, const vec4& base) {
    // The lower lip reads as the button's thickness.
    p.Fill(P::Box({3, 8}, {97, 97}, 22), P::Shade(base, -0.45f));
    // The face ends at 90 and the lip at 97, so 7 units of lip show below it. The corners end at 3
    // + 22 = 25, inside the 30-unit border the button recipes use, so stretching does not bend
    // them.
    const S face = P::Box({3, 3}, {97, 90}, 22);
    p.Fill(face, P::Vertical(3, P::Shade(base, 0.3f), 90, P::Shade(base, -0.1f)));
    p.Fill(P::Box({10, 8}, {90, 38}, 16), P::Vertical(8, vec4(1, 1, 1, 0.45f), 38, vec4(1, 1, 1, 0.08f)));
    // Follows the full box down to 97, not the face, so that the lip lies inside the outline too.
    p.Stroke(P::Box({3, 3}, {97, 97}, 22), 3.5f, IconMotifs::Ink());
}

// A radius of 47 is half of the 94-unit side, so the square picture is a full disc. With the
// 48-unit border its recipes use, only the middle 4 units stretch and the ends stay round.
void Pill(P& p, const vec4& top, const vec4& bottom, const vec4& rim) {
    const S body = P::Box({3, 3}, {97, 97}, 47);
    p.Fill(body, P::Vertical(3, top, 97, bottom));
    p.Stroke(body, 4.0f, rim);
}

// A flag in a rounded frame; `paint` draws its bands clipped to the frame.
using FlagBands = std::function<void(P&, const S& frame)>;
constexpr float kFlagTop = 18, kFlagBottom = 82, kFlagLeft = 6, kFlagRight = 94;

// The shadow has to come before the bands, and the shine and outline after them. The bands
// callback runs before this returns, so callers may pass a lambda that captures by reference.
void Flag(P& p, const FlagBands& bands) {
    const S frame = P::Box({kFlagLeft, kFlagTop}, {kFlagRight, kFlagBottom}, 7);
    p.Shadow(frame, {0, 3}, 6, 0.35f);
    bands(p, frame);
    p.Fill(P::Intersect(P::Box({kFlagLeft, kFlagTop}, {kFlagRight, 40}), frame),
           P::Vertical(kFlagTop, vec4(1, 1, 1, 0.28f), 40, vec4(1, 1, 1, 0.0f)));
    p.Stroke(frame, 3.0f, IconMotifs::Ink());
}

// The clip lets callers pass bounds well past the frame, such as 0 and 100, and gives the outer
// bands the frame's rounded corners.
void Band(P& p, const S& frame, vec2 lo, vec2 hi, const vec4& color) {
    p.Fill(P::Intersect(P::Box(lo, hi), frame), color);
}

// Equal stripes across (horizontal) or along (vertical) the flag.
void Stripes(P& p, const S& frame, std::initializer_list<vec4> colors, bool vertical) {
    // An empty list draws nothing: the loop that divides by n never runs.
    const float n = static_cast<float>(colors.size());
    float i = 0;
    for (const vec4& c : colors) {
        if (vertical) {
            const float w = (kFlagRight - kFlagLeft) / n;
            // Each stripe runs half a unit under the next one, so no seam shows where two soft
            // edges meet. With three colours w is 88 / 3 = 29.33: the first covers 6 to 35.83 and
            // the second starts at 35.33.
            Band(p, frame, {kFlagLeft + w * i, 0}, {kFlagLeft + w * (i + 1) + 0.5f, 100}, c);
        } else {
            const float h = (kFlagBottom - kFlagTop) / n;
            // The same overlap downwards: three colours give h = 64 / 3 = 21.33, so the first
            // stripe covers 18 to 39.83 and the second starts at 39.33.
            Band(p, frame, {0, kFlagTop + h * i}, {100, kFlagTop + h * (i + 1) + 0.5f}, c);
        }
        ++i;
    }
}

std::vector<SpriteRecipe> Flags() {
    const vec4 white(1.0f), red = C("#d52b1e"), blue = C("#0039a6"), yellow = C("#ffcd00"),
                            green = C("#006c35");
    // Like Band, but for a shape of any outline, such as the diagonals that run into the frame's
    // corners.
    const auto clip = [](P& p, const S& frame, const S& s, const vec4& c) {
        p.Fill(P::Intersect(s, frame), c);
    };
    // The outer lambdas copy the colours and the clip helper, as these locals are gone by the time
    // a recipe paints. The inner ones may use references, since Flag calls them at once.
    return {
        {"flag-en", 0,
         [=](P& p) {
             Flag(p, [&](P& q, const S& f) {
                 Band(q, f, {0, 0}, {100, 100}, C("#012169"));
                 const vec2 a(kFlagLeft, kFlagTop), b(kFlagRight, kFlagBottom);
                 const vec2 c(kFlagLeft, kFlagBottom), d(kFlagRight, kFlagTop);
                 // The white diagonals are 14 units wide and the coloured ones over them 5, which
                 // leaves 4.5 units of white on each side.
                 clip(q, f, P::Union(P::Segment(a, b, 7), P::Segment(c, d, 7)), white);
                 clip(q, f, P::Union(P::Segment(a, b, 2.5f), P::Segment(c, d, 2.5f)), C("#c8102e"));
                 // The upright cross goes over the diagonals: 16 units of white, then 10 of
                 // colour, leaving a 3-unit white edge.
                 clip(q, f, P::Union(P::Box({42, 0}, {58, 100}), P::Box({0, 42}, {100, 58})), white);
                 clip(q, f, P::Union(P::Box({45, 0}, {55, 100}), P::Box({0, 45}, {100, 55})), C("#c8102e"));
             });
         }},
        {"flag-ru", 0,
         [=](P& p) { Flag(p, [&](P& q, const S& f) {
                         Stripes(q, f, {white, blue, red}, false);
                     }); }},
        {"flag-fr", 0,
         [=](P& p) {
             Flag(p, [&](P& q, const S& f) { Stripes(q, f, {C("#002395"), white, C("#ed2939")}, true); });
         }},
        {"flag-de", 0,
         [=](P& p) {
             Flag(p, [&](P& q, const S& f) {
                 Stripes(q, f, {C("#1a1a1a"), C("#dd0000"), C("#ffce00")}, false);
             });
         }},
        {"flag-es", 0,
         [=](P& p) {
             Flag(p, [&](P& q, const S& f) {
                 // The repeated colour makes the middle band twice as high: four stripes of 16
                 // units give 18 to 34, 34 to 66 and 66 to 82.
                 Stripes(q, f, {C("#c60b1e"), C("#ffc400"), C("#ffc400"), C("#c60b1e")}, false);
             });
         }},
        {"flag-pt", 0,
         [=](P& p) {
             Flag(p, [&](P& q, const S& f) {
                 Band(q, f, {0, 0}, {40, 100}, C("#006600"));
                 Band(q, f, {40, 0}, {100, 100}, C("#ff0000"));
                 // Centred on the seam at x = 40. It spans 35 to 65 down the flag, well inside the
                 // frame, so it needs no clip.
                 q.Fill(P::Circle({40, 50}, 15), yellow);
                 q.Fill(P::Box({33, 41}, {47, 60}, 5), white);
                 q.Stroke(P::Box({33, 41}, {47, 60}, 5), 3.0f, red);
             });
         }},
        {"flag-sa", 0,
         [=](P& p) {
             Flag(p, [&](P& q, const S& f) {
                 Band(q, f, {0, 0}, {100, 100}, green);
                 // The inscription as a flowing line, the sword under it.
                 for (int i = 0; i < 5; ++i) {
                     // The steps start at x = 24, 35, 46, 57 and 68. Each base line is 11 units
                     // long and so meets the next step; the last one ends at 79.
                     const float x = 24.0f + 11.0f * static_cast<float>(i);
                     // The slanted strokes end at heights 36 and 39 in turn, which keeps the line
                     // from looking like a regular comb.
                     q.Fill(P::Segment({x, 48}, {x + 6, 36 + 3.0f * static_cast<float>(i % 2)}, 2.0f), white);
                     q.Fill(P::Segment({x, 48}, {x + 11, 48}, 2.0f), white);
                 }
                 q.Fill(P::Segment({22, 62}, {74, 62}, 2.2f), white);
                 q.Fill(P::Segment({70, 57}, {70, 67}, 2.0f), white);
             });
         }},
        {"flag-jp", 0,
         [=](P& p) {
             Flag(p, [&](P& q, const S& f) {
                 Band(q, f, {0, 0}, {100, 100}, white);
                 q.Fill(P::Circle({50, 50}, 18), C("#bc002d"));
             });
         }},
        {"flag-kr", 0,
         [=](P& p) {
             Flag(p, [&](P& q, const S& f) {
                 Band(q, f, {0, 0}, {100, 100}, white);
                 const vec2 c(50, 50);
                 q.Fill(P::Circle(c, 16), C("#0047a0"));
                 // Colours the upper half of the disc, leaving a straight divide at y = 50 that
                 // the next two circles bend.
                 q.Fill(P::Intersect(P::Circle(c, 16), P::Box({30, 30}, {70, 50})), C("#cd2e3a"));
                 // Two circles of half the radius, side by side across the disc's width (34 to 50
                 // and 50 to 66), turn the straight divide into an S: one colour bulges down on
                 // the left, the other up on the right.
                 q.Fill(P::Circle({42, 50}, 8), C("#cd2e3a"));
                 q.Fill(P::Circle({58, 50}, 8), C("#0047a0"));
                 const vec4 ink = C("#1a1a1a");
                 // Diagonally opposite corners share a turn. The three bars of a corner lie 4
                 // units apart and turn about the same point, so they stay parallel.
                 for (auto [at, turn] : {std::pair{vec2(24, 31), 56.0f}, std::pair{vec2(76, 69), 56.0f},
                                         std::pair{vec2(76, 31), -56.0f}, std::pair{vec2(24, 69), -56.0f}})
                     for (float k : {-4.0f, 0.0f, 4.0f})
                         q.Fill(IconMotifs::Rotate(P::Box(at + vec2(-6, k - 1.2f), at + vec2(6, k + 1.2f)),
                                                   at, turn),
                                ink);
             });
         }},
        {"flag-cn", 0,
         [=](P& p) {
             Flag(p, [&](P& q, const S& f) {
                 Band(q, f, {0, 0}, {100, 100}, C("#de2910"));
                 q.Fill(P::Star({24, 36}, 11, 4.5f, 5), yellow);
                 // The four small stars share one turn of 20 instead of each pointing at the large
                 // star.
                 for (vec2 at : {vec2(40, 24), vec2(46, 32), vec2(46, 42), vec2(40, 50)})
                     q.Fill(P::Star(at, 3.6f, 1.5f, 5, 20), yellow);
             });
         }},
        {"flag-vn", 0,
         [=](P& p) {
             Flag(p, [&](P& q, const S& f) {
                 Band(q, f, {0, 0}, {100, 100}, C("#da251d"));
                 q.Fill(P::Star({50, 51}, 20, 8, 5), yellow);
             });
         }},
    };
}

// The plate of an icon button.
void IconPlate(P& p, const vec4& color) {
    // This box serves the outline only. The face stops at 91, so 5 units of the darker layer show
    // below it, and the outline encloses both.
    const S plate = P::Box({4, 4}, {96, 96}, 24);
    p.Fill(P::Box({4, 9}, {96, 96}, 24), P::Shade(color, -0.45f));
    p.Fill(P::Box({4, 4}, {96, 91}, 24), P::Vertical(4, P::Shade(color, 0.3f), 91, P::Shade(color, -0.1f)));
    p.Fill(P::Box({11, 9}, {89, 40}, 18), P::Vertical(9, vec4(1, 1, 1, 0.4f), 40, vec4(1, 1, 1, 0.05f)));
    p.Stroke(plate, 3.5f, IconMotifs::Ink());
}

// Names a plate by its colour, so motifs with equal plate colours get the same name. Each channel
// is rounded to 0..255 and written as two hex digits: (0, 0.5, 1) gives "plate-0080ff". Alpha is
// left out, so colours that differ only in alpha share a name.
std::string PlateName(const vec4& color) {
    char name[32];
    std::snprintf(name, sizeof name, "plate-%02x%02x%02x", static_cast<int>(std::lround(color.r * 255.0f)),
                  static_cast<int>(std::lround(color.g * 255.0f)),
                  static_cast<int>(std::lround(color.b * 255.0f)));
    return name;
}

// Pictures particular screens ask for by their own names.
std::vector<SpriteRecipe> SceneSprites() {
    // Recipes below that need the ink copy it with [=], because they paint after this function has
    // returned.
    const vec4 ink = IconMotifs::Ink();
    return {
        {"panel-counter", 30,
         [](P& p) {
             const S body = P::Box({3, 3}, {97, 97}, 40);
             // The fill is partly transparent, so whatever lies behind the panel shows through.
             p.Fill(body,
                    P::Vertical(3, vec4(0.05f, 0.08f, 0.2f, 0.75f), 97, vec4(0.02f, 0.03f, 0.1f, 0.75f)));
             p.Stroke(body, 3.0f, vec4(1, 1, 1, 0.55f));
         }},
        {"PanelItemUse", 30,
         [](P& p) {
             const S body = P::Box({3, 3}, {97, 97}, 20);
             p.Fill(body, P::Vertical(3, vec4(0.1f, 0.14f, 0.3f, 0.8f), 97, vec4(0.03f, 0.05f, 0.14f, 0.8f)));
             p.Stroke(body, 3.0f, vec4(0.55f, 0.8f, 1.0f, 0.8f));
         }},
        {"BarItemUse", 48, [=](P& p) { Pill(p, C("#fff27a"), C("#ffae00"), C("#8a4d00")); }},
        {"panel-view-enemy", 30,
         [=](P& p) {
             const S body = P::Box({3, 3}, {97, 97}, 18);
             p.Fill(body,
                    P::Vertical(3, vec4(0.05f, 0.05f, 0.12f, 0.55f), 97, vec4(0.02f, 0.02f, 0.06f, 0.75f)));
             p.Stroke(body, 4.5f, C("#ff9f1a"));
         }},
        {"page-background", 0,
         [](P& p) {
             // The box goes 6 units past the design box on every side, so its soft edge falls
             // outside the picture and the borders stay fully covered.
             p.Fill(P::Box({-6, -6}, {106, 106}), P::Vertical(0, C("#3a8dde"), 100, C("#1a2a6c")));
             // Each disc fades to zero alpha exactly at its radius, so no outline of it shows
             // against the gradient.
             for (auto [at, r] : {std::pair{vec2(18, 20), 22.0f}, std::pair{vec2(84, 44), 30.0f},
                                  std::pair{vec2(30, 82), 26.0f}})
                 p.Fill(P::Circle(at, r), P::Radial(at, r, vec4(1, 1, 1, 0.14f), vec4(1, 1, 1, 0)));
         }},
        {"crack-glass", 0,
         [](P& p) {
             const vec2 hit(58, 42);
             const vec4 crack(1, 1, 1, 0.85f);
             // Several ends lie outside 0..100, so those cracks run off the picture instead of
             // stopping short of its edge.
             const vec2 ends[] = {{2, 10},  {30, -4},  {96, 2},  {104, 40},
                                  {98, 90}, {60, 104}, {14, 98}, {-4, 56}};
             for (const vec2& end : ends) {
                 // The kink lies 45% of the way out, pushed sideways by 6% of the crack's length
                 // along the perpendicular. For the end (2, 10) the way out is (-56, -32), so the
                 // bend is (58 - 25.2 - 1.92, 42 - 14.4 + 3.36) = (30.88, 30.96).
                 const vec2 bend = hit + (end - hit) * 0.45f + vec2(end.y - hit.y, hit.x - end.x) * 0.06f;
                 // The outer part is thinner than the inner one, so a crack tapers away from the
                 // hit.
                 p.Fill(P::Union(P::Segment(hit, bend, 0.9f), P::Segment(bend, end, 0.6f)), crack);
             }
             p.Stroke(P::Circle(hit, 9), 1.0f, crack);
             p.Stroke(P::Ellipse(hit, {22, 18}), 0.7f, vec4(1, 1, 1, 0.6f));
             p.Fill(P::Circle(hit, 4), vec4(1, 1, 1, 0.6f));
         }},
        {"arrow-guide", 0,
         [](P& p) {
             // The halo is painted first so that it stays behind the arrow.
             p.Fill(P::Circle({50, 50}, 50),
                    P::Radial({50, 50}, 50, vec4(1, 1, 0.7f, 0.45f), vec4(1, 1, 0.7f, 0)));
             // Pointing left: the guide turns it for the other swipes.
             const S arrow =
                 P::Polygon({{8, 50}, {48, 12}, {48, 36}, {90, 36}, {90, 64}, {48, 64}, {48, 88}});
             IconMotifs::Glossy(p, arrow, C("#ffe14d"));
         }},
        {"board-outspace", 0,
         [](P& p) {
             // A translucent streak below the board, drawn first so that the board covers its
             // upper part.
             p.Fill(P::Segment({22, 72}, {80, 55}, 7), vec4(0.7f, 0.4f, 1.0f, 0.45f));
             const S board = P::Segment({17, 60}, {83, 40}, 12);
             IconMotifs::Glossy(p, board, C("#2a1a6e"));
             // The second number scales the whole star: 3.0 gives points at 5.4 units and notches
             // at 2.1.
             for (auto [at, r] : {std::pair{vec2(28, 56), 3.0f}, std::pair{vec2(46, 48), 2.0f},
                                  std::pair{vec2(60, 46), 3.5f}, std::pair{vec2(76, 40), 2.0f}})
                 p.Fill(P::Star(at, r * 1.8f, r * 0.7f, 4), C("#fff6c8"));
             p.Fill(P::Segment({26, 60}, {76, 45}, 1.6f), C("#ff4fa3"));
         }},
        {"button-item", 0,
         [=](P& p) {
             // Layered like IconPlate, but with two given colours instead of shades of one. Its
             // border is 0, so the picture stretches as a whole.
             p.Fill(P::Box({4, 9}, {96, 96}, 26), C("#8a4d00"));
             p.Fill(P::Box({4, 4}, {96, 91}, 26), P::Vertical(4, C("#ffd27a"), 91, C("#ff9f1a")));
             p.Fill(P::Box({12, 9}, {88, 40}, 18),
                    P::Vertical(9, vec4(1, 1, 1, 0.4f), 40, vec4(1, 1, 1, 0.05f)));
             p.Stroke(P::Box({4, 4}, {96, 96}, 26), 3.5f, ink);
         }},
        {"button-save-me", 0,
         [=](P& p) {
             const S disc = P::Circle({50, 50}, 45);
             // Set 3 units lower than the disc above it, so a dark crescent shows along the bottom
             // as the button's thickness.
             p.Fill(P::Circle({50, 53}, 45), C("#14407a"));
             p.Fill(P::Circle({50, 50}, 44), P::Vertical(6, C("#7fd0ff"), 94, C("#1f6fe0")));
             p.Fill(P::Ellipse({50, 28}, {30, 14}), vec4(1, 1, 1, 0.3f));
             // No key drawn on the disc: the title and the price with its own key sit on it.
             p.Stroke(disc, 3.5f, ink);
         }},
    };
}

} // namespace

std::vector<SpriteRecipe> SpriteCatalogue::All() {
    const vec4 ink = IconMotifs::Ink();
    // SpriteLibrary hands out atlas cells in list order, so inserting an entry moves the cells of
    // all that follow. Code should look pictures up by name, not by position.
    std::vector<SpriteRecipe> all = {
        {"panel-neutral", 30, [=](P& p) { Plate(p, C("#c5ced8"), 18, C("#7d8a99")); }},
        {"panel", 30, [=](P& p) { Plate(p, C("#f4f7fb"), 18, C("#9aa7b4")); }},
        {"panel-dialog", 32,
         [=](P& p) {
             // The 4.5-unit rim reaches in to 5.25, which leaves a gap before the thin inner line
             // at 9.
             Plate(p, C("#23408e"), 20, C("#8cc4ff"), 4.5f);
             p.Stroke(P::Box({9, 9}, {91, 91}, 15), 1.5f, vec4(1, 1, 1, 0.25f));
         }},
        {"panel-dark", 30,
         [](P& p) {
             p.Fill(P::Box({3, 3}, {97, 97}, 18), vec4(0.04f, 0.05f, 0.12f, 0.72f));
         }},
        {"panel-row", 26, [=](P& p) { Plate(p, C("#dceaff"), 14, C("#7fa6d9"), 3.0f); }},
        {"panel-row-on", 26, [=](P& p) { Plate(p, C("#ffe08a"), 14, C("#d99a1a"), 3.0f); }},
        {"panel-header", 30, [=](P& p) { Plate(p, C("#ff9f1a"), 18, ink); }},
        {"tab", 30, [=](P& p) { Plate(p, C("#5c6f9e"), 18, ink); }},
        {"tab-on", 30, [=](P& p) { Plate(p, C("#ffc21a"), 18, ink); }},
        {"button", 30, [=](P& p) { Button(p, C("#39c459")); }},
        {"button-green", 30, [=](P& p) { Button(p, C("#39c459")); }},
        {"button-blue", 30, [=](P& p) { Button(p, C("#2f8cff")); }},
        {"button-orange", 30, [=](P& p) { Button(p, C("#ff9f1a")); }},
        {"button-red", 30, [=](P& p) { Button(p, C("#f0383e")); }},
        {"button-purple", 30, [=](P& p) { Button(p, C("#8e44ff")); }},
        {"button-yellow", 30, [=](P& p) { Button(p, C("#ffcf1a")); }},
        {"button-grey", 30, [=](P& p) { Button(p, C("#9aa7b4")); }},
        {"bar-back", 48, [=](P& p) { Pill(p, C("#1c2240"), C("#39426e"), ink); }},
        {"bar-fill", 48, [=](P& p) { Pill(p, C("#8dff7a"), C("#27b43a"), C("#146b22")); }},
        {"bar-fill-orange", 48, [=](P& p) { Pill(p, C("#ffd27a"), C("#ff8a00"), C("#9a4d00")); }},
        {"bar-fill-blue", 48, [=](P& p) { Pill(p, C("#9fdcff"), C("#2f8cff"), C("#15407a")); }},
        {"slider-track", 48, [=](P& p) { Pill(p, C("#2a3158"), C("#4a5488"), ink); }},
        {"slider-fill", 48, [=](P& p) { Pill(p, C("#9fdcff"), C("#2f8cff"), C("#15407a")); }},
        {"slider-handle", 0,
         [=](P& p) {
             const S knob = P::Circle({50, 50}, 44);
             // Must come before the knob's fill, or the shadow would darken the knob.
             p.Shadow(knob, {0, 4}, 8, 0.4f);
             p.Fill(knob, P::Vertical(6, C("#ffffff"), 94, C("#c5ced8")));
             p.Stroke(knob, 4.0f, ink);
             p.Fill(P::Circle({50, 50}, 14), C("#2f8cff"));
         }},
        {"input-field", 24,
         [=](P& p) {
             const S box = P::Box({3, 3}, {97, 97}, 12);
             p.Fill(box, P::Vertical(3, C("#e9eef4"), 97, C("#ffffff")));
             p.Stroke(box, 3.5f, C("#5c6f9e"));
         }},
        {"white", 0,
         [](P& p) {
             // Reaches past the design box like the page background, so the picture is solid white
             // right up to its edges.
             p.Fill(P::Box({-6, -6}, {106, 106}), vec4(1.0f));
         }},
        {"rounded", 30,
         [](P& p) {
             p.Fill(P::Box({2, 2}, {98, 98}, 20), vec4(1.0f));
         }},
        {"circle", 0,
         [](P& p) {
             p.Fill(P::Circle({50, 50}, 49), vec4(1.0f));
         }},
        {"ring", 0,
         [](P& p) {
             p.Fill(P::Ring({50, 50}, 42, 7), vec4(1.0f));
         }},
        {"glow", 0,
         [](P& p) {
             // The alpha falls to zero at the circle's own radius, so the glow ends without a
             // visible rim.
             p.Fill(P::Circle({50, 50}, 50), P::Radial({50, 50}, 50, vec4(1, 1, 1, 0.9f), vec4(1, 1, 1, 0)));
         }},
        {"shine", 0,
         [](P& p) {
             // Twelve wedges at steps of 30 degrees. Each is 14 units wide at 50 units from the
             // centre, about 16 degrees, so gaps of about 14 degrees remain between the rays.
             for (int i = 0; i < 12; ++i)
                 p.Fill(IconMotifs::Rotate(P::Polygon({{50, 50}, {43, 0}, {57, 0}}), {50, 50},
                                           30.0f * static_cast<float>(i)),
                        P::Radial({50, 50}, 50, vec4(1, 1, 0.8f, 0.9f), vec4(1, 1, 0.8f, 0)));
         }},
    };
    // The temporary list lives until the loop ends, so its entries can be moved out instead of
    // copied.
    for (SpriteRecipe& scene : SceneSprites()) all.push_back(std::move(scene));
    std::set<std::string> plates;
    // Each motif gives its bare icon and a button with the icon on a plate. The plate alone is
    // added once per colour.
    for (const IconMotifs::Motif& m : IconMotifs::All()) {
        all.push_back({"icon-" + m.name, 0, m.paint});
        // The border is 0 because slicing would distort the icon. The last two arguments name the
        // plate and the icon, so a wide button can be put together from those two pictures.
        all.push_back({"button-" + m.name, 0,
                       [m](P& p) {
                           IconPlate(p, m.plate);
                           // Shrinks the icon to 19..81 across and 17..79 down. Its centre lands
                           // at (50, 48), near the middle of the face, which ends at 91, rather
                           // than of the whole plate. The view is set after the plate is drawn, so
                           // the plate keeps its full size.
                           p.SetView({19, 17}, 0.62f);
                           m.paint(p);
                           p.SetView({0, 0}, 1.0f);
                       },
                       PlateName(m.plate), "icon-" + m.name});
        // The insert succeeds only the first time a name turns up, so motifs with the same plate
        // colour share one stretchable picture.
        if (plates.insert(PlateName(m.plate)).second)
            all.push_back({PlateName(m.plate), 30, [c = m.plate](P& p) { IconPlate(p, c); }});
    }
    for (SpriteRecipe& flag : Flags()) all.push_back(std::move(flag));
    return all;
}

// Pairs of another name and the picture it stands for. The list is built on the first call and
// lives until the program ends, so the reference stays valid. SpriteLibrary skips a pair whose
// target it does not know.
const std::vector<std::pair<std::string, std::string>>& SpriteCatalogue::Aliases() {
    static const std::vector<std::pair<std::string, std::string>> aliases = {
        {"progress-bar", "bar-fill"},
        {"progress-back", "bar-back"},
        {"avatar-none", "icon-avatar"},
        {"button-apply", "button-green"},
        {"button-ok", "button-green"},
        {"button-cancel", "button-grey"},
        {"button-top-run", "button-leaderboard"},
        {"FlagEN", "flag-en"},
        {"FlagRU", "flag-ru"},
        {"FlagFR", "flag-fr"},
        {"FlagDE", "flag-de"},
        {"FlagES", "flag-es"},
        {"FlagPT", "flag-pt"},
        {"FlagSA", "flag-sa"},
        {"FlagJP", "flag-jp"},
        {"FlagKR", "flag-kr"},
        {"FlagCN", "flag-cn"},
        {"FlagVN", "flag-vn"},
    };
    return aliases;
}

} // namespace zarnivo
