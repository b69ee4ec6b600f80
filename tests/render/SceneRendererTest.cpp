#include "render/SceneRenderer.h"

#include "engine/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/physics/BoxCollider.h"
#include "render/GlContext.h"
#include "render/RenderTarget.h"

#include <array>
#include <cstdlib>
#include <set>

namespace zarnivo {
namespace {

using Rgb = std::array<int, 3>;

// A camera at the origin looking down +z at one box; the light comes from behind the
// camera, so the box's near face takes the full light.
class SceneRendererTest : public GlTest {
protected:
    static constexpr int kSize = 128;

    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        std::string error;
        ASSERT_TRUE(renderer.Init(error)) << error;
        ASSERT_TRUE(target.Create(kSize, kSize, error)) << error;
        GameObject* eye = scene.CreateObject("Camera");
        camera = eye->AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 1, 1};
        settings.fog = false;
        settings.curvedWorld = false;
        settings.lightDirection = {0, 0, 1};
        settings.lightColor = {0.6f, 0.6f, 0.6f, 1};
        settings.ambientColor = {0.2f, 0.2f, 0.2f, 1};
    }
    MeshRenderer* Box(const glm::vec3& position, const glm::vec3& scale = glm::vec3(2.0f)) {
        GameObject* o = scene.CreateObject("Box");
        o->transform().SetPosition(position);
        o->transform().SetLocalScale(scale);
        auto* mr = o->AddComponent<MeshRenderer>();
        mr->color = {1, 0.5f, 0, 1};
        return mr;
    }
    void Draw() {
        target.Bind();
        renderer.Render(scene, *camera, kSize, kSize, settings);
        pixels = target.ReadPixels();
    }
    Rgb At(int x, int y) const { // y = 0 is the top row
        const std::size_t i = (static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    Scene scene;
    Camera* camera = nullptr;
    SceneRenderer renderer;
    RenderTarget target;
    RenderSettings settings;
    std::vector<std::uint8_t> pixels;
};

void ExpectNear(const Rgb& got, const Rgb& want) {
    for (int c = 0; c < 3; ++c)
        EXPECT_LE(std::abs(got[c] - want[c]), 2)
            << "got (" << got[0] << ", " << got[1] << ", " << got[2] << "), channel " << c;
}

TEST_F(SceneRendererTest, ShadesLightAmbientEmissionAndFog) {
    struct Case {
        const char* what;
        glm::vec3 scale;
        glm::vec4 color, emission;
        bool fog;
        float fogStart, fogEnd;
        Rgb centre;
    };
    // The near face is 9 units away; lit colour = colour × (ambient 0.2 + light 0.6).
    const Case cases[] = {
        {"lit", glm::vec3(2), {1, 0.5f, 0, 1}, {0, 0, 0, 1}, false, 0, 0, {204, 102, 0}},
        {"mirrored", {-2, 2, 2}, {1, 0.5f, 0, 1}, {0, 0, 0, 1}, false, 0, 0, {204, 102, 0}},
        {"glowing", glm::vec3(2), {0, 0, 0, 1}, {0, 1, 0, 1}, false, 0, 0, {0, 255, 0}},
        {"past the fog", glm::vec3(2), {1, 0.5f, 0, 1}, {0, 0, 0, 1}, true, 5, 8, {255, 255, 255}},
        {"half in the fog", glm::vec3(2), {1, 0.5f, 0, 1}, {0, 0, 0, 1}, true, 0, 18, {230, 179, 128}},
        {"fog ending where it starts",
         glm::vec3(2),
         {1, 0.5f, 0, 1},
         {0, 0, 0, 1},
         true,
         9,
         9,
         {204, 102, 0}},
    };
    settings.fogColor = {1, 1, 1, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeshRenderer* box = Box({0, 0, 10}, c.scale);
        box->color = c.color;
        box->emission = c.emission;
        settings.fog = c.fog;
        settings.fogStartDistance = c.fogStart;
        settings.fogEndDistance = c.fogEnd;
        Draw();
        ExpectNear(At(kSize / 2, kSize / 2), c.centre);
        ExpectNear(At(1, 1), {0, 0, 255}); // the camera's background around it
        scene.DestroyImmediate(&box->gameObject());
    }
}

// Up is the top of the picture and +x (the right lane) its right side.
TEST_F(SceneRendererTest, PicturesAreTheRightWayUpAndRound) {
    Box({3, 3, 10});
    Draw();
    ExpectNear(At(kSize * 3 / 4, kSize / 4), {204, 102, 0});
    ExpectNear(At(kSize / 4, kSize / 4), {0, 0, 255});
    ExpectNear(At(kSize * 3 / 4, kSize * 3 / 4), {0, 0, 255});
}

// The shader bends the world as RenderSettings::BendOffset says, so culling and drawing agree.
TEST_F(SceneRendererTest, BendsFarGeometryWhereTheSettingsSay) {
    Box({0, 0, 40}, glm::vec3(4));
    settings.curvedWorld = true;
    settings.xBend = 0;
    settings.yBend = 5;
    settings.yBias = 0;
    Draw();
    const glm::vec3 nearFace(0, 0, 38);
    const glm::vec4 clip = camera->ProjectionMatrix(1.0f) * camera->ViewMatrix() *
                           glm::vec4(nearFace + settings.BendOffset(nearFace.z), 1.0f);
    const int row = static_cast<int>((1.0f - (clip.y / clip.w + 1.0f) * 0.5f) * kSize);
    ASSERT_GT(row, 0);
    ASSERT_LT(row, kSize / 2 - 8);
    ExpectNear(At(kSize / 2, row), {204, 102, 0});
    ExpectNear(At(kSize / 2, kSize / 2), {0, 0, 255});

    settings.curvedWorld = false;
    Draw();
    ExpectNear(At(kSize / 2, kSize / 2), {204, 102, 0});
}

TEST_F(SceneRendererTest, MainCameraIsTheLowestDepthOnScreen) {
    camera->depth = 5;
    Camera* second = scene.CreateObject("Second")->AddComponent<Camera>();
    second->depth = 1;
    Camera* small = scene.CreateObject("Small")->AddComponent<Camera>();
    small->depth = -3;
    small->targetTexture = "RaceView";
    EXPECT_EQ(SceneRenderer::FindMainCamera(scene), second);
    second->gameObject().SetActive(false);
    EXPECT_EQ(SceneRenderer::FindMainCamera(scene), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(SceneRenderer::FindMainCamera(scene), nullptr);
}

TEST_F(SceneRendererTest, RefusesPictureSizesTheDriverCannotMake) {
    RenderTarget bad;
    std::string error;
    EXPECT_FALSE(bad.Create(0, 10, error));
    EXPECT_FALSE(bad.Create(10, 1 << 20, error));
    EXPECT_NE(error.find("out of range"), std::string::npos);
    EXPECT_TRUE(bad.ReadPixels().empty());
}

// The sun flattens every caster onto the street along its light: the street under a box
// is shaded, a piece that casts no shadow leaves it lit, and two casters over one spot
// shade it no deeper than one.
TEST_F(SceneRendererTest, CastersShadeTheStreetUnderTheSunOnce) {
    settings.lightDirection = {0, -1, 0}; // the sun overhead
    settings.ambientColor = {0.5f, 0.5f, 0.5f, 1};
    camera->transform().SetPosition({0, 3, 0});
    camera->transform().SetLocalEulerAngles({20, 0, 0}); // looking down the street
    MeshRenderer* street = Box({0, -0.05f, 10}, {20, 0.1f, 40});
    street->color = {0.6f, 0.6f, 0.6f, 1};
    street->castShadow = false;
    Box({0, 1.5f, 10}, {1.2f, 1, 1.2f});
    const glm::mat4 toClip = camera->ProjectionMatrix(1.0f) * camera->ViewMatrix();
    const auto pixel = [&](glm::vec3 world) {
        const glm::vec4 clip = toClip * glm::vec4(world, 1);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return At(static_cast<int>((ndc.x + 1) * 0.5f * kSize), static_cast<int>((1 - ndc.y) * 0.5f * kSize));
    };
    const glm::vec3 under{0, 0, 10}, beside{3, 0, 10};

    Draw();
    const Rgb lit = pixel(beside), shaded = pixel(under);
    EXPECT_LT(shaded[0], lit[0] * 3 / 4);
    EXPECT_GT(shaded[0], lit[0] / 3); // a shade, not a hole
    Box({0, 2.5f, 10}, {1.2f, 1, 1.2f})->color = {1, 0.5f, 0, 1}; // a second caster above
    Draw();
    ExpectNear(pixel(under), shaded);
    ExpectNear(pixel(beside), lit);

    settings.effectsLevel = 2; // low effects: no sun shadows
    Draw();
    ExpectNear(pixel(under), lit);
    settings.effectsLevel = 0;
    for (GameObject* root : scene.roots())
        if (auto* mr = root->GetComponent<MeshRenderer>(); mr && mr != street) mr->castShadow = false;
    Draw();
    ExpectNear(pixel(under), lit);
}

// A pickup floating over the street darkens it softly right under itself, even where the
// sun throws no shadows (low effects).
TEST_F(SceneRendererTest, APickupHasAContactShadowUnderIt) {
    settings.effectsLevel = 2;
    settings.lightDirection = {0, -1, 0};
    settings.ambientColor = {0.5f, 0.5f, 0.5f, 1};
    camera->transform().SetPosition({0, 3, 0});
    camera->transform().SetLocalEulerAngles({20, 0, 0});
    Box({0, -0.05f, 10}, {20, 0.1f, 40})->color = {0.6f, 0.6f, 0.6f, 1};
    const glm::mat4 toClip = camera->ProjectionMatrix(1.0f) * camera->ViewMatrix();
    const auto pixel = [&](glm::vec3 world) {
        const glm::vec4 clip = toClip * glm::vec4(world, 1);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return At(static_cast<int>((ndc.x + 1) * 0.5f * kSize), static_cast<int>((1 - ndc.y) * 0.5f * kSize));
    };
    Draw();
    const Rgb bare = pixel({0, 0, 10});
    GameObject* pickup = scene.CreateObject("Pickup");
    pickup->transform().SetPosition({0, 1, 10});
    pickup->AddComponent<BoxCollider>()->isTrigger = true;
    Draw();
    EXPECT_LT(pixel({0, 0, 10})[0], bare[0] * 4 / 5);
    ExpectNear(pixel({3, 0, 10}), bare); // beside it the street is as it was
}

// A building's facade is painted with windows (dark glass, some lit) on its wall, while a
// plain box of the same colour stays one flat fill.
TEST_F(SceneRendererTest, BuildingsShowWindowsWherePlainBoxesAreFlat) {
    const auto shades = [&](bool building) {
        MeshRenderer* block = Box({0, 0, 30}, {24, 24, 4});
        block->color = {0.65f, 0.6f, 0.55f, 1};
        if (building) {
            GameObject* strip = scene.CreateObject("WindowsLow", &block->gameObject());
            strip->transform().SetLocalPosition({0, 0, -0.51f});
            strip->transform().SetLocalScale({0.8f, 0.1f, 0.01f});
            strip->AddComponent<MeshRenderer>()->color = {0, 1, 0, 1};
        }
        Draw();
        std::set<int> seen;
        bool green = false;
        for (int y = 20; y < kSize - 20; ++y)
            for (int x = 20; x < kSize - 20; ++x) {
                const Rgb c = At(x, y);
                seen.insert(c[0] / 16 * 256 + c[1] / 16 * 16 + c[2] / 16);
                green = green || (c[1] > 200 && c[0] < 50);
            }
        EXPECT_FALSE(green); // the old strip is not drawn over the painted windows
        scene.DestroyImmediate(&block->gameObject());
        return seen.size();
    };
    EXPECT_EQ(shades(false), 1u);
    EXPECT_GE(shades(true), 3u); // wall, glass, lit glass
    settings.effectsLevel = 2; // the low effects level paints nothing
    EXPECT_EQ(shades(true), 1u);
}

// At the high effects level the screen's view has its stair-stepped edges smoothed: a
// tilted box's edge over the sky gets in-between shades; at medium it keeps hard steps.
// Both ways of smoothing do it: the shader's and the processor's.
TEST_F(SceneRendererTest, TheHighEffectsLevelSmoothsEdges) {
    MeshRenderer* box = Box({0, 0, 10}, {4, 4, 4});
    box->emission = {1, 1, 1, 1}; // white whatever the light
    box->gameObject().transform().SetLocalEulerAngles({0, 0, 20});
    camera->backgroundColor = {0, 0, 0, 1};
    renderer.dynamicResolution = false;
    const auto drawScreen = [&] {
        target.Bind();
        renderer.RenderScreen(scene, kSize, kSize, settings);
        pixels = target.ReadPixels();
        int between = 0;
        for (std::size_t i = 0; i < pixels.size(); i += 4) between += pixels[i] > 40 && pixels[i] < 215;
        return between;
    };
    settings.effectsLevel = 1;
    const int hard = drawScreen();
    for (EdgeSmoother::Path path : {EdgeSmoother::Path::shader, EdgeSmoother::Path::processor}) {
        SCOPED_TRACE(path == EdgeSmoother::Path::shader ? "shader" : "processor");
        renderer.smoother().UsePath(path);
        settings.effectsLevel = 0;
        const int smooth = drawScreen();
        EXPECT_GT(smooth, hard + 40);
        EXPECT_GT(At(kSize / 2, kSize / 2)[0], 250); // the box itself is untouched
        EXPECT_EQ(At(2, 2)[0], 0);                   // and so is the sky far from it
    }
}

// While frames run late the smoothed view is drawn smaller and scaled up: it still fills the
// whole screen, things where they were, and comes back to full size once there is room.
TEST_F(SceneRendererTest, ALateViewIsDrawnSmallerAndScaledUpToTheScreen) {
    Box({0, 0, 10});
    for (int i = 0; i < 4; ++i) renderer.viewScale().Frame(0.05, 0.06);
    ASSERT_LT(renderer.viewScale().share(), 0.7f);
    for (EdgeSmoother::Path path : {EdgeSmoother::Path::shader, EdgeSmoother::Path::processor}) {
        SCOPED_TRACE(path == EdgeSmoother::Path::shader ? "shader" : "processor");
        renderer.smoother().UsePath(path);
        target.Bind();
        renderer.RenderScreen(scene, kSize, kSize, settings);
        pixels = target.ReadPixels();
        ExpectNear(At(kSize / 2, kSize / 2), {204, 102, 0});
        ExpectNear(At(1, 1), {0, 0, 255});
        ExpectNear(At(kSize - 2, kSize - 2), {0, 0, 255}); // the far corner is drawn too
    }
    for (int i = 0; i < ViewScale::kCalmFrames * 20; ++i) renderer.viewScale().Frame(0.0001, 1.0 / 60);
    EXPECT_EQ(renderer.viewScale().share(), 1.0f);
}

// The processor's filter on a picture of its own: a shallow stair of white over black gets
// ramps of in-between shades along each step, a straight edge and the flat areas stay as
// they were.
TEST(EdgeSmootherFilter, RampsStairsAndLeavesStraightEdgesAndFlatAreas) {
    constexpr int w = 48, h = 24;
    std::vector<std::uint8_t> in(w * h * 4, 0), luma(w * h), out(w * h * 4);
    const auto put = [&](int x, int y, std::uint8_t v) {
        for (int c = 0; c < 3; ++c) in[(y * w + x) * 4 + c] = v;
        in[(y * w + x) * 4 + 3] = 255;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            put(x, y, (x < 32 && y < 4 + x / 8) || (x >= 40) ? 255 : 0); // stairs 8 long; a wall at x = 40
    EdgeSmoother::Brightness(in.data(), luma.data(), w * h);
    EdgeSmoother::Smooth(in.data(), luma.data(), out.data(), w, h, 0, h);
    int ramps = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int before = in[(y * w + x) * 4], after = out[(y * w + x) * 4];
            if (x < 32 && after > 20 && after < 235) ++ramps;
            if (x >= 36) { // the straight wall
                EXPECT_NEAR(after, before, 12) << x << "," << y;
            }
            if (y >= 14 && x < 32) { // far from any edge
                EXPECT_EQ(after, before) << x << "," << y;
            }
            EXPECT_EQ(out[(y * w + x) * 4 + 3], 255);
        }
    EXPECT_GE(ramps, 8); // at least a couple of pixels along each of the four steps
}

// The processor's scaling to the screen: a picture in GL's row order (bottom first, RGBA)
// comes out in the window's (top first, BGRA); at its own size pixel for pixel, scaled up
// with the corners kept and blends in between.
TEST(EdgeSmootherFilter, ScalesToTheWindowsOrderOfRowsAndChannels) {
    // Two rows of two: the bottom one red and green, the top one blue and white.
    const std::vector<std::uint8_t> in = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const auto pixel = [](const std::vector<std::uint8_t>& p, int width, int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return std::array<int, 4>{p[i], p[i + 1], p[i + 2], p[i + 3]};
    };
    std::vector<std::uint8_t> same(16);
    EdgeSmoother::ScaleToBgra(in.data(), 2, 2, same.data(), 2, 2, 0, 2);
    EXPECT_EQ(pixel(same, 2, 0, 0), (std::array<int, 4>{255, 0, 0, 255})); // blue, top left
    EXPECT_EQ(pixel(same, 2, 1, 0), (std::array<int, 4>{255, 255, 255, 255}));
    EXPECT_EQ(pixel(same, 2, 0, 1), (std::array<int, 4>{0, 0, 255, 255})); // red, bottom left
    EXPECT_EQ(pixel(same, 2, 1, 1), (std::array<int, 4>{0, 255, 0, 255}));

    constexpr int w = 8, h = 8;
    std::vector<std::uint8_t> out(w * h * 4);
    // In two bands, as the threads do it.
    EdgeSmoother::ScaleToBgra(in.data(), 2, 2, out.data(), w, h, 0, 3);
    EdgeSmoother::ScaleToBgra(in.data(), 2, 2, out.data(), w, h, 3, h);
    EXPECT_EQ(pixel(out, w, 0, 0), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(out, w, w - 1, 0), (std::array<int, 4>{255, 255, 255, 255}));
    EXPECT_EQ(pixel(out, w, 0, h - 1), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(pixel(out, w, w - 1, h - 1), (std::array<int, 4>{0, 255, 0, 255}));
    // Along the bottom, red fades into green step by step; the middle is all four mixed.
    for (int x = 1; x < w; ++x) EXPECT_GE(pixel(out, w, x, h - 1)[1], pixel(out, w, x - 1, h - 1)[1]) << x;
    const auto middle = pixel(out, w, w / 2, h / 2);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(middle[c], 128, 40) << c;
    EXPECT_EQ(middle[3], 255);
}

} // namespace
} // namespace zarnivo
