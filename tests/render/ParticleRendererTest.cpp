/*
 * Renders particle systems through the scene renderer into a small off-screen target and judges
 * the result from the pixels read back. Sparks puts emitters into the fixture's scene, Draw
 * renders it and replaces the stored picture, and PixelOf turns a world point into the position
 * that At looks up. At and InkedPixels see only the last Draw, so a change to the scene or
 * settings needs another Draw before it can be checked.
 */
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/RenderSettings.h"
#include "render/GlContext.h"
#include "render/RenderTarget.h"
#include "render/SceneRenderer.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>

namespace zarnivo {
namespace {

using Rgb = std::array<int, 3>;

// A camera at the origin looking down +z at a black background, the world flat and
// unlit, and effects that hold still where they are emitted.
class ParticleRendererTest : public GlTest {
protected:
    static constexpr int kSize = 64;

    void SetUp() override {
        GlTest::SetUp();
        // A skip raised in the base SetUp ends only that function, so without this check the setup
        // below would still run.
        if (IsSkipped()) return;
        std::string error;
        ASSERT_TRUE(renderer.Init(error)) << error;
        ASSERT_TRUE(target.Create(kSize, kSize, error)) << error;
        camera = scene.CreateObject("Camera")->AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
        settings.fog = false;
        settings.curvedWorld = false;
    }
    ParticleSystem* Sparks(const glm::vec3& at, const glm::vec4& color, int count = 1, float size = 1.5f) {
        GameObject* g = scene.CreateObject("Sparks");
        // Kept inactive while it is configured, because activation plays the system and the burst
        // must go out with the count, colour and size given here. With no emission rate and no
        // speed, nothing follows the burst and nothing drifts from its place.
        g->SetActive(false);
        g->transform().SetPosition(at);
        auto* p = g->AddComponent<ParticleSystem>();
        p->burstCount = count;
        p->emissionRate = 0.0f;
        p->startSpeed = 0.0f;
        p->startColor = color;
        p->startSize = size;
        p->startLifetime = 10.0f;
        g->SetActive(true); // plays on awake: the burst is out
        return p;
    }
    void Draw() {
        target.Bind();
        renderer.Render(scene, *camera, kSize, kSize, settings);
        pixels = target.ReadPixels();
    }
    // Where a world point lands in the picture (row 0 at the top).
    glm::ivec2 PixelOf(const glm::vec3& world) const {
        // The aspect is 1 because the target is square. After the division by w, an x of 0 lands
        // on column 32, and y is flipped because row 0 is the top. The world's bend is not applied
        // here, so a caller that turns it on adds the offset itself.
        const glm::vec4 clip = camera->ProjectionMatrix(1.0f) * camera->ViewMatrix() * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return {static_cast<int>((ndc.x + 1.0f) * 0.5f * kSize),
                static_cast<int>((1.0f - ndc.y) * 0.5f * kSize)};
    }
    Rgb At(glm::ivec2 p) const {
        // Four bytes a pixel: (32, 32) starts at (32 * 64 + 32) * 4 = 8320. The index is
        // unchecked, so the point must lie inside the picture and a Draw must have come first.
        const std::size_t i = (static_cast<std::size_t>(p.y) * kSize + static_cast<std::size_t>(p.x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Counts pixels with any colour at all, which means something only over the black background;
    // alpha is left out because the empty background is opaque too.
    int InkedPixels() const {
        int inked = 0;
        for (std::size_t i = 0; i < pixels.size(); i += 4)
            inked += (pixels[i] | pixels[i + 1] | pixels[i + 2]) != 0;
        return inked;
    }

    Scene scene;
    Camera* camera = nullptr;
    SceneRenderer renderer;
    RenderTarget target;
    RenderSettings settings;
    std::vector<std::uint8_t> pixels;
};

void ExpectNear(const Rgb& got, const Rgb& want, int tolerance = 3) {
    for (int c = 0; c < 3; ++c)
        EXPECT_LE(std::abs(got[c] - want[c]), tolerance)
            << "got (" << got[0] << ", " << got[1] << ", " << got[2] << "), channel " << c;
}

TEST_F(ParticleRendererTest, InksTheFrameWhereTheParticlesAreBlendedByTheirAlpha) {
    // The three sparks share one spot and are opaque, so they look like one but count as three
    // towards the drawn total of 4.
    Sparks({2, 1.5f, 10}, {1, 0.5f, 0, 1}, 3);
    Sparks({-2, -1.5f, 10}, {0, 1, 0, 0.5f});
    Draw();
    EXPECT_EQ(renderer.particles().drawnCount(), 4);
    ExpectNear(At(PixelOf({2, 1.5f, 10})), {255, 128, 0});
    // Half alpha over black: 0.5 * 255 is about 128.
    ExpectNear(At(PixelOf({-2, -1.5f, 10})), {0, 128, 0});
    // Round sprites of the size asked: the corners and the middle of the view stay clear.
    ExpectNear(At({kSize / 2, kSize / 2}), {0, 0, 0});
    ExpectNear(At({0, 0}), {0, 0, 0});
    // This point is 0.7 off the orange centre on both axes: inside a square of half-side 0.75, but
    // 0.99 away and so outside a circle of that radius.
    ExpectNear(At(PixelOf({2.7f, 2.2f, 10})), {0, 0, 0});
    // The picture itself stays opaque where a see-through particle lies.
    const glm::ivec2 green = PixelOf({-2, -1.5f, 10});
    EXPECT_EQ(pixels[(static_cast<std::size_t>(green.y) * kSize + static_cast<std::size_t>(green.x)) * 4 + 3],
              255);
}

TEST_F(ParticleRendererTest, DrawsNothingOnceStoppedAndDoneOrSwitchedOff) {
    struct Case {
        const char* what;
        void (*end)(ParticleSystem&);
    };
    const Case cases[] = {
        {"stopped and burnt out",
         [](ParticleSystem& p) {
             p.Stop();
             // Eleven seconds outlast the ten-second lifetime set in Sparks.
             p.Simulate(11.0f);
         }},
        {"cleared", [](ParticleSystem& p) { p.Clear(); }},
        {"object switched off", [](ParticleSystem& p) { p.gameObject().SetActive(false); }},
        {"component disabled", [](ParticleSystem& p) { p.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem* sparks = Sparks({0, 0, 10}, {1, 1, 1, 1});
        Draw();
        // Proves the sparks were visible first; otherwise the zero below would pass for a system
        // that had never drawn.
        ASSERT_GT(InkedPixels(), 0);
        c.end(*sparks);
        Draw();
        EXPECT_EQ(InkedPixels(), 0);
        EXPECT_EQ(renderer.particles().drawnCount(), 0);
        // The scene is shared by the cases, so each removes its own sparks; the pointer must not
        // be used after this.
        scene.DestroyImmediate(&sparks->gameObject());
    }
}

TEST_F(ParticleRendererTest, FadesWithAgeAndHidesBehindMeshes) {
    ParticleSystem* sparks = Sparks({0, 0, 10}, {1, 1, 1, 1});
    sparks->Simulate(7.5f); // a quarter of its life left
    Draw();
    // The alpha left is 1 - 7.5 / 10 = 0.25, and a quarter of 255 is about 64 over black.
    ExpectNear(At({kSize / 2, kSize / 2}), {64, 64, 64});

    GameObject* wall = scene.CreateObject("Wall");
    wall->transform().SetPosition({0, 0, 6});
    wall->AddComponent<MeshRenderer>()->color = {0, 0, 1, 1};
    // Full ambient and a black light make the wall show its plain colour. Sparks drawn over it
    // would raise red and green to about 64, far beyond the tolerance.
    settings.ambientColor = {1, 1, 1, 1};
    settings.lightColor = {0, 0, 0, 1};
    Draw();
    ExpectNear(At({kSize / 2, kSize / 2}), {0, 0, 255});
}

TEST_F(ParticleRendererTest, FarParticlesBendWithTheWorld) {
    const glm::vec3 at(0, 0, 40);
    // The sprite reaches 2.5 units from its centre, so the bend at this distance must move it
    // further than that for the unbent spot to come out black.
    Sparks(at, {1, 1, 1, 1}, 1, 5.0f);
    settings.curvedWorld = true;
    settings.yBend = 5;
    settings.yBias = 0;
    Draw();
    ExpectNear(At(PixelOf(at + settings.BendOffset(at.z))), {255, 255, 255});
    ExpectNear(At(PixelOf(at)), {0, 0, 0});
}

} // namespace
} // namespace zarnivo
