#pragma once

#include "render/DrawList.h"
#include "render/EdgeSmoother.h"
#include "render/ParticleRenderer.h"
#include "render/ShaderProgram.h"
#include "render/SkyRenderer.h"
#include "render/ViewScale.h"

#include <array>
#include <chrono>
#include <optional>
#include <epoxy/gl.h>
#include <string>
#include <vector>

namespace zarnivo {

class Camera;
class Scene;
struct RenderSettings;

// Draws a scene's meshes as a camera sees them into whatever framebuffer is bound: one
// instanced draw per shape and surface, Lambert light with ambient and emission, linear fog,
// and the curved world bent in the vertex shader; painted detail on the city's buildings,
// street, vehicles and tunnels; soft contact shadows under people, vehicles and pickups and
// the sun's shadows of every caster on the street (perspective views; the sun's at the high
// and medium effects levels, the painted detail at all but the low one); then the particle
// effects over them. A mesh's
// colour alpha blends it over what is behind it (the city backdrop fades out in the balloon
// flight), which is right for the far backdrop, the one see-through mesh the world has.
class SceneRenderer {
public:
    SceneRenderer() = default;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    // Needs a current GL context; false with a message when the shaders do not build.
    bool Init(std::string& error);

    // The game's sky dome behind perspective views instead of the camera's plain background.
    bool sky = false;
    // The screen's view gets its edges smoothed after it is drawn (at the high effects level).
    bool smoothEdges = true;
    // The screen's smoothed view is drawn smaller and scaled up while frames run late (see
    // ViewScale).
    bool dynamicResolution = true;

    // Clears to the camera's background and draws the view into a width × height area.
    void Render(const Scene& scene, const Camera& camera, int width, int height,
                const RenderSettings& settings);

    // Draws what the scene's screen camera sees, or clears to black when no camera is on
    // (a page without a view of its own), so nothing of an earlier frame shows through.
    void RenderScreen(const Scene& scene, int width, int height, const RenderSettings& settings);

    // The camera that draws to the screen: active, enabled, no target picture, lowest depth.
    static const Camera* FindMainCamera(const Scene& scene);

    const DrawList& lastDrawList() const { return drawList_; }
    // How large the screen's view is drawn, and how its edges are smoothed.
    ViewScale& viewScale() { return viewScale_; }
    EdgeSmoother& smoother() { return smoother_; }
    const ParticleRenderer& particles() const { return particles_; }

private:
    struct GpuShape {
        GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
        GLsizei indexCount = 0;
    };
    // The uniforms every world program may have, in the order Use sets them; a program
    // without one of them gets -1, which GL ignores.
    static constexpr std::array<const char*, 12> kUniformNames = {
        "uViewProjection", "uCameraPosition", "uBend",     "uBendScale", "uLightDirection", "uLightColor",
        "uAmbient",        "uFogColor",       "uFogRange", "uSun",       "uGround",         "uShadow"};
    struct Program {
        ShaderProgram shader;
        std::array<GLint, kUniformNames.size()> uniforms{};
        void Find();
    };
    void Upload(GpuShape& shape, const std::vector<MeshInstance>& batch);
    // Makes the program current with the view's camera, light, fog and bend.
    static void Use(const Program& program, const glm::mat4& viewProjection, const glm::vec3& eye,
                    const RenderSettings& settings);
    void DrawShadows(const glm::mat4& viewProjection, const glm::vec3& eye, const RenderSettings& settings);
    void DrawBlobs(const glm::mat4& viewProjection, const glm::vec3& eye, const RenderSettings& settings);

    std::array<Program, DrawList::kSurfaces> programs_; // plain first, then one per painted surface
    Program shadow_, blob_;
    std::array<GpuShape, DrawList::kShapes> shapes_{};
    DrawList drawList_;
    ParticleRenderer particles_;
    SkyRenderer sky_;
    EdgeSmoother smoother_;
    ViewScale viewScale_;
    std::optional<std::chrono::steady_clock::time_point> lastScreen_;
};

} // namespace zarnivo
