#include "app/GameContent.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "render/GlContext.h"
#include "render/RenderTarget.h"
#include "render/Screenshot.h"
#include "render/ui/SpriteLibrary.h"
#include "render/ui/UiRenderer.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace zarnivo {
namespace {

class UiScreen : public GlTest {
protected:
    static void TearDownTestSuite() {
        UiRenderer::Release();
        GlTest::TearDownTestSuite();
    }
};

// The game's main canvas as the data builds it, drawn over black at the reference size:
// every picture it names is in the atlas, and it covers a fair part of the screen. The
// picture is left beside the test program (mainscreen.png) for looking over.
TEST_F(UiScreen, TheMainCanvasDrawsWithEveryPictureItNames) {
    std::string error;
    ASSERT_TRUE(GameContent::Load(ZARNIVO_SOURCE_DIR "/data", error)) << error;
    Scene scene;
    ASSERT_NE(GameContent::Instantiate("MainGame", scene), nullptr);
    const std::size_t missingBefore = SpriteLibrary::Shared().missing().size();

    RenderTarget target;
    ASSERT_TRUE(target.Create(480, 800, error)) << error;
    target.Bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    UiRenderer::Render(scene, 480, 800);
    const std::vector<std::uint8_t> pixels = target.ReadPixels();
    RenderTarget::BindScreen();

    EXPECT_EQ(SpriteLibrary::Shared().missing().size(), missingBefore);
    std::size_t inked = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        inked += pixels[i] + pixels[i + 1] + pixels[i + 2] > 24;
    EXPECT_GT(inked, pixels.size() / 4 / 20);
    const std::string path =
        (std::filesystem::path(ZARNIVO_BINARY).parent_path() / "mainscreen.png").string();
    EXPECT_TRUE(Screenshot::WritePng(path, 480, 800, pixels, error)) << error;
}

} // namespace
} // namespace zarnivo
