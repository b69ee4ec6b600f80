#include "world/StreamFixture.h"

namespace zarnivo {
namespace {

using Codes = std::vector<std::string>;

struct WrapCase {
    const char* name;
    const char* guide;
    Codes sceneCodes;
    int position;
    const char* saved; // codes of the tiles laid at the reset
    Codes shown;       // after the reset
};

void PrintTo(const WrapCase& c, std::ostream* out) {
    *out << c.name;
}

class VariantCycleTest : public StreamFixture, public ::testing::WithParamInterface<WrapCase> {};

// A variant may only come from a copy that is not about to be laid as itself. The next
// positions wrap: at the end of the scene, and after the guide's first four tiles. A copy
// taken from across the wrap would still be on the road when its own turn comes, and be
// pulled out from under the hero to the front of the track.
TEST_P(VariantCycleTest, AVariantNeverTakesATileDueAcrossTheWrap) {
    const WrapCase& c = GetParam();
    // A and B stand in for each other, E for A; the saved track forces the first variants,
    // after which none is drawn.
    AddTemplates({{"A", 10, {"B"}}, {"B", 10, {"A"}}, {"C"}, {"D"}, {"E", 10, {"A"}}, {"F"}});
    Modules.gameGuide = c.guide;
    BuildPool({c.sceneCodes});
    MakeController({0});
    ResetAt(0, c.position, 0.0f, c.saved);
    EXPECT_EQ(ShownCodes(), c.shown);
    Modules.statusGame = StatusGame::play;
    Modules.speedGame = 1.0f;
    // One unit a frame past tiles ten long: the scene comes round more than twice.
    for (int frame = 0; frame < 200 && !HasFailure(); ++frame) {
        Frames(1);
        ASSERT_EQ(track->listShowTerrain.size(), 4u) << "frame " << frame;
        ExpectEndToEnd();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Wraps, VariantCycleTest,
    ::testing::Values(
        // The guide cycles A B C D: the A at position 0 is due again right after the B.
        WrapCase{"FirstRunGuide", "YES", {"A", "B", "C", "D", "B"}, 0, "B;A;C;D", {"B", "B", "C", "D"}},
        // Resumed at C: E at position 4 would take the A that is due two tiles later.
        WrapCase{"EndOfTheScene", "NO", {"A", "B", "C", "D", "E", "F"}, 2, "C;D;A;F", {"C", "D", "E", "F"}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace zarnivo
