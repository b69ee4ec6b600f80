/*
 * Checks the shared sprite library from four sides: how its cells look, which names it has, what
 * an unknown name gives, and how the whole set looks laid out in one PNG. Library() hands every
 * test the same painted instance, so state such as the record of missing names outlives a single
 * test. Measure() reduces a cell to a few numbers that the drawing test compares with limits,
 * while CollectPictureNames() gathers names from the prefab JSON for the test that looks them up.
 */
#include "render/Screenshot.h"
#include "render/ui/SpriteLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <stb/stb_image.h>
#include <string>

namespace zarnivo {
namespace {

// Paints before handing the library out, so a test can run alone or in any order.
const SpriteLibrary& Library() {
    SpriteLibrary::Shared().PaintAll();
    return SpriteLibrary::Shared();
}

struct CellStats {
    double coverage = 0;    // inked share of the whole cell
    double boxFill = 0;     // inked share of the ink's bounding box
    std::size_t levels = 0; // distinct colours, coarsely
};

// Expects kCell × kCell RGBA pixels in rows, with colour premultiplied by alpha. No channel may
// exceed its alpha, or the colour index below would run past its table.
CellStats Measure(const std::vector<std::uint8_t>& rgba) {
    const int n = SpriteLibrary::kCell;
    // The box starts inside out, so the first inked pixel sets all four edges.
    int inked = 0, x0 = n, y0 = n, x1 = -1, y1 = -1;
    // One flag for each coarse colour: 16 × 16 × 16 = 4096.
    std::vector<bool> seen(4096, false);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * n + x) * 4];
            // Less than half opaque is not ink. This also keeps a zero alpha out of the division
            // below.
            if (p[3] < 128) continue;
            ++inked;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            // Straight colour in 16 steps a channel.
            const auto q = [&](int c) { return (p[c] * 255 / p[3]) / 16; };
            // Dividing by alpha first means a soft edge of one colour adds few or no levels: 100
            // at alpha 200 gives 100 * 255 / 200 = 127, step 7, much as 127 does at full alpha.
            seen[static_cast<std::size_t>(q(0) << 8 | q(1) << 4 | q(2))] = true;
        }
    CellStats s;
    s.coverage = static_cast<double>(inked) / (n * n);
    // Both edges are inclusive, hence the + 1: ink from x 10 to 19 is 10 wide. A cell without ink
    // keeps boxFill at 0.
    if (inked) s.boxFill = static_cast<double>(inked) / ((x1 - x0 + 1) * (y1 - y0 + 1));
    s.levels = static_cast<std::size_t>(std::count(seen.begin(), seen.end(), true));
    return s;
}

// rfind with position 0 can match only at the start, so this is a prefix test.
bool IsPicture(const std::string& name) {
    return name.rfind("icon-", 0) == 0 || name.rfind("button-", 0) == 0 || name.rfind("flag-", 0) == 0;
}

// Icons, icon buttons and flags are drawings: some ink, not all of it, not a square block,
// in more than one colour. Plain tinting shapes (white, circle, ring…) and the stretchable
// plates are checked for ink only.
TEST(IconSheet, EveryPictureIsADrawingNotABlob) {
    // The coloured plates share the "button-" prefix with the icon buttons, so they have to be
    // excluded by name.
    const std::set<std::string> plates = {"button",     "button-green",  "button-blue",   "button-orange",
                                          "button-red", "button-purple", "button-yellow", "button-grey"};
    int drawings = 0;
    for (const std::string& name : Library().Names()) {
        SCOPED_TRACE(name);
        const CellStats s = Measure(Library().CellPixels(name));
        EXPECT_GT(s.coverage, 0.05);
        if (!IsPicture(name) || plates.count(name)) continue;
        ++drawings;
        EXPECT_GT(s.coverage, 0.10);
        EXPECT_LT(s.coverage, 0.90);
        EXPECT_GE(s.levels, 3u);
        // A solid square fills its box completely and fails, while a filled disc covers about 0.79
        // of its box and passes.
        if (name.rfind("flag-", 0) != 0) {
            EXPECT_LT(s.boxFill, 0.95); // flags are rounded oblongs
        }
    }
    // Keeps the test from passing on an empty or badly shrunken list, where the loop would check
    // little.
    EXPECT_GT(drawings, 90);
}

TEST(IconSheet, TheCorePicturesOfTheGameAreAllThere) {
    for (const char* name : {"icon-coin",       "icon-key",
                             "icon-hoverboard", "icon-magnet",
                             "icon-sneakers",   "icon-jetpack",
                             "icon-hoverbike",  "icon-multiplier",
                             "icon-headstart",  "icon-scorebooster",
                             "icon-mysterybox", "icon-pause",
                             "icon-play",       "icon-home",
                             "icon-settings",   "icon-trophy",
                             "icon-hero",       "icon-shop",
                             "icon-online",     "icon-missions",
                             "icon-challenge",  "icon-rate",
                             "icon-share",      "icon-invite",
                             "icon-record",     "icon-avatar",
                             "icon-lock",       "icon-tick",
                             "icon-arrow-left", "icon-arrow-right",
                             "button-play",     "button-home",
                             "panel-dialog",    "ring",
                             "bar-fill",        "bar-back",
                             "flag-en",         "flag-ru",
                             "flag-fr",         "flag-de",
                             "flag-es",         "flag-pt",
                             "flag-sa",         "flag-jp",
                             "flag-kr",         "flag-cn",
                             "flag-vn"})
        EXPECT_TRUE(Library().Has(name)) << name;
}

// Every picture name the scene data gives an image, a flag list or a badge field.
void CollectPictureNames(const nlohmann::json& v, const std::string& key, std::set<std::string>& out) {
    // An object's members bring their own keys, but array items keep the key of the array, so each
    // string in a list under "icons" is judged as an icon.
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) CollectPictureNames(*it, it.key(), out);
    } else if (v.is_array()) {
        for (const auto& item : v) CollectPictureNames(item, key, out);
    } else if (v.is_string()) {
        std::string lower = key;
        // Only the copy is lowered, so "flagSprites" matches too. The unsigned char parameter
        // matters because tolower is undefined for negative values.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        const std::string text = v.get<std::string>();
        // Paths and prefab references name objects, not pictures.
        const bool picture =
            lower.find("sprite") != std::string::npos || lower.find("icon") != std::string::npos;
        if (picture && !text.empty() && text.find('/') == std::string::npos &&
            text.rfind("prefab:", 0) != 0 && key != "type")
            out.insert(text);
    }
}

TEST(IconSheet, EveryPictureTheSceneDataNamesIsDrawn) {
    std::set<std::string> names;
    // A missing folder or malformed JSON throws here, which fails the test instead of leaving
    // names out quietly.
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(ZARNIVO_SOURCE_DIR "/data/prefabs")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        CollectPictureNames(nlohmann::json::parse(in), "", names);
    }
    EXPECT_GT(names.size(), 40u);
    for (const std::string& name : names) EXPECT_TRUE(Library().Has(name)) << name;
}

TEST(IconSheet, AnUnknownNameDrawsTheNeutralPanelAndIsReportedOnce) {
    const SpriteInfo& fallback = Library().Find(SpriteLibrary::kFallback);
    // The fallback is looked up before the capture starts, so nothing that lookup logs is counted.
    // The unknown name must not have been looked up earlier in the process, or its single report
    // would already be spent.
    testing::internal::CaptureStderr();
    const SpriteInfo& a = Library().Find("icon-no-such-thing");
    const SpriteInfo& b = Library().Find("icon-no-such-thing");
    const std::string log = testing::internal::GetCapturedStderr();
    // Addresses are compared, not contents: both lookups must return the fallback entry itself.
    EXPECT_EQ(&a, &fallback);
    EXPECT_EQ(&b, &fallback);
    EXPECT_TRUE(fallback.sliced());
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("icon-no-such-thing"), std::string::npos);
    EXPECT_TRUE(Library().missing().count("icon-no-such-thing"));
}

// The contact sheet of every picture on a mid-grey ground, beside the test program in
// the build folder (icons.png), for looking the set over by eye.
TEST(IconSheet, WritesTheContactSheet) {
    const SpriteLibrary& lib = Library();
    const int n = SpriteLibrary::kCell, columns = SpriteLibrary::kColumns;
    const auto names = lib.Names();
    // Rounds up so a part-filled last row gets its space: with 8 columns, 17 names need (17 + 7) /
    // 8 = 3 rows.
    const int rows = (static_cast<int>(names.size()) + columns - 1) / columns;
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(columns * n) *
                                    static_cast<std::size_t>(rows * n) * 4);
    // Runs over the whole grid, not just the names, so the spare places at the end get the ground
    // as well.
    for (std::size_t i = 0; i < static_cast<std::size_t>(rows * columns); ++i) {
        const auto cell =
            i < names.size() ? lib.CellPixels(names[i]) : std::vector<std::uint8_t>(n * n * 4, 0);
        // Column, then row, each times the cell size: with 8 columns, picture 10 starts at x = 2n,
        // y = n.
        const int cx = static_cast<int>(i) % columns * n, cy = static_cast<int>(i) / columns * n;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const std::uint8_t* src = &cell[(static_cast<std::size_t>(y) * n + x) * 4];
                std::uint8_t* dst =
                    &sheet[(static_cast<std::size_t>(cy + y) * static_cast<std::size_t>(columns * n) + cx +
                            x) *
                           4];
                // A checkerboard of 16-pixel squares in two greys lets see-through parts be told
                // from grey ink.
                const int ground = ((x / 16 + y / 16) % 2) ? 120 : 136;
                // The source is already multiplied by its alpha, so only the ground is scaled: 100
                // at alpha 200 over 120 gives 100 + 120 * 55 / 255 = 125.
                for (int c = 0; c < 3; ++c)
                    dst[c] = static_cast<std::uint8_t>(src[c] + ground * (255 - src[3]) / 255);
                dst[3] = 255;
            }
    }
    const std::string path = (std::filesystem::path(ZARNIVO_BINARY).parent_path() / "icons.png").string();
    std::string error;
    // Stops on failure, since a sheet left by an earlier run could otherwise be read back as this
    // one.
    ASSERT_TRUE(Screenshot::WritePng(path, columns * n, rows * n, sheet, error)) << error;
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels affects only the decoded pixels; w and h still come from the file and
    // stay valid after the free.
    stbi_uc* back = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(back, nullptr);
    stbi_image_free(back);
    EXPECT_EQ(w, columns * n);
    EXPECT_EQ(h, rows * n);
}

} // namespace
} // namespace zarnivo
