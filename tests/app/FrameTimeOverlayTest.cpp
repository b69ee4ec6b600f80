/*
 * Drives the frame rate overlay through two scenes by hand, calling Frame and Tick as a main loop
 * would, and looks for its component in the object tree.
 */
#include "app/FrameTimeOverlay.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "ui/DebugController.h"

#include <gtest/gtest.h>
#include <vector>

namespace zarnivo {
namespace {

// Searches down from every root, so an overlay is found wherever in the scene it hangs.
std::vector<DebugController*> Overlays(Scene& scene) {
    std::vector<DebugController*> found;
    for (GameObject* root : scene.roots()) root->GetComponentsInChildren<DebugController>(found);
    return found;
}

// F3 puts the frame rate on screen above everything, again in the next scene, and takes
// it away.
TEST(FrameTimeOverlayTest, ShowsTheFrameRateInEachSceneUntilSwitchedOff) {
    FrameTimeOverlay overlay;
    Scene first;
    overlay.Frame(first);
    EXPECT_TRUE(Overlays(first).empty()) << "off until asked for";
    overlay.Toggle();
    // Seventy ticks of 0.02 s make 1.4 s at 1 / 0.02 = 50 frames a second, the figure expected
    // below. Calling Frame on every pass also shows that it adds no second overlay.
    for (int i = 0; i < 70; ++i) {
        overlay.Frame(first);
        first.Tick(0.02f);
    }
    ASSERT_EQ(Overlays(first).size(), 1u) << "made once";
    DebugController* debug = Overlays(first)[0];
    EXPECT_GT(debug->gameObject().GetComponent<Canvas>()->sortOrder, 1000);
    EXPECT_NE(debug->textDebug->text.find("FPS:50"), std::string::npos) << debug->textDebug->text;

    Scene second;
    overlay.Frame(second);
    EXPECT_EQ(Overlays(second).size(), 1u);
    overlay.Toggle();
    overlay.Frame(second);
    second.Tick(0.02f);
    EXPECT_TRUE(Overlays(second).empty());
}

} // namespace
} // namespace zarnivo
