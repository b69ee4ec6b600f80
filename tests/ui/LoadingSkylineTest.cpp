#include "ui/LoadingSkyline.h"

#include "../core/SaveFixture.h"
#include "app/GameContent.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace zarnivo {
namespace {

// The shipped loading screen, on a screen of the test's size.
class LoadingSkylineTest : public SaveFixture {
protected:
    static void SetUpTestSuite() {
        std::string error;
        loaded_ = GameContent::Load(ZARNIVO_SOURCE_DIR "/data", error);
    }
    void SetUp() override {
        SaveFixture::SetUp();
        ASSERT_TRUE(loaded_);
        Input::Reset();
    }
    void TearDown() override {
        Input::Reset();
        SaveFixture::TearDown();
    }

    GameObject* Open(Scene& scene, glm::vec2 screen) {
        Input::SetScreenSize(screen);
        GameObject* loading = GameContent::Instantiate("Loading", scene);
        scene.Tick(0.02f);
        return loading;
    }
    static void Resize(GameObject& loading, glm::vec2 screen) {
        loading.GetComponent<Canvas>()->screenSize = screen;
    }

    struct Extent {
        float left = 1e9f, right = -1e9f, widestGap = 0.0f;
        int towers = 0;
    };
    // Where a row's towers reach, and the widest stretch of sky between two of them.
    static Extent Towers(GameObject& row) {
        std::vector<UiRect> rects;
        for (GameObject* tower : row.children())
            if (tower->activeInHierarchy()) rects.push_back(tower->GetComponent<RectTransform>()->rect());
        std::ranges::sort(rects, {}, [](const UiRect& r) { return r.min.x; });
        Extent e;
        e.towers = static_cast<int>(rects.size());
        for (const UiRect& r : rects) {
            if (&r != &rects.front()) e.widestGap = std::max(e.widestGap, r.min.x - e.right);
            e.left = std::min(e.left, r.min.x);
            e.right = std::max(e.right, r.max.x);
        }
        return e;
    }

    static inline bool loaded_ = false;
};

TEST_F(LoadingSkylineTest, TheTowersReachTheSidesOfALandscapeWindowAndStayInTheCanvasUpright) {
    Scene scene;
    GameObject* loading = Open(scene, {720, 1280});
    const UiRect canvas = {{0, 0}, loading->GetComponent<Canvas>()->size()};
    for (const char* name : {"SkylineFar", "SkylineNear"}) {
        SCOPED_TRACE(name);
        GameObject* row = loading->Find(name);
        ASSERT_NE(row, nullptr);
        const int originals = static_cast<int>(row->children().size());
        const Extent upright = Towers(*row);
        // Upright the row is as it is drawn: its own towers, inside the canvas.
        EXPECT_EQ(upright.towers, originals);
        EXPECT_GE(upright.left, canvas.min.x - 0.5f);
        EXPECT_LE(upright.right, canvas.max.x + 0.5f);
        EXPECT_LE(upright.right - upright.left, canvas.max.x + 0.5f);

        for (const glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(2560, 1080), glm::vec2(720, 1280)}) {
            SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
            Resize(*loading, screen);
            scene.Tick(0.02f);
            const UiRect view = loading->GetComponent<Canvas>()->viewRect();
            const Extent e = Towers(*row);
            // The first and last towers of the row sit at the canvas's edges, so the row and
            // its copies meet the window's sides, with no wider sky between towers than the
            // row itself has.
            EXPECT_LE(e.left, view.min.x + 0.5f);
            EXPECT_GE(e.right, view.max.x - 0.5f);
            EXPECT_LE(e.widestGap, upright.widestGap + 0.5f);
            if (screen.x < screen.y) {
                EXPECT_EQ(e.towers, originals) << "back upright, the copies are gone";
                EXPECT_EQ(row->GetComponent<LoadingSkyline>()->sideCopies(), 0);
            }
        }
    }
}

} // namespace
} // namespace zarnivo
