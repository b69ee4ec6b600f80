#include "render/SceneRenderer.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderSettings.h"
#include "render/MeshLibrary.h"

#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace zarnivo {

namespace {

// The city is flat-faced and low-poly, so light and fog are worked out per corner: the
// same picture as per pixel on flat faces, and a software renderer then interpolates one
// colour instead of four values and shades each pixel with a copy.
const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec4 uBend;      // x bend, y bend, x bias, y bias
uniform float uBendScale; // 0 when the world is flat
uniform vec3 uLightDirection; // toward the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange; // start, end; end <= start means no fog
out vec4 vColor;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    // Normals go through the cofactor matrix: right for scaled boxes, cheap per vertex.
    mat3 m = mat3(iModel);
    vec3 c0 = cross(m[1], m[2]);
    vec3 c1 = cross(m[2], m[0]);
    vec3 c2 = cross(m[0], m[1]);
    vec3 normal = normalize((c0 * aNormal.x + c1 * aNormal.y + c2 * aNormal.z) * sign(dot(m[0], c0)));
    float lambert = max(dot(normal, uLightDirection), 0.0);
    vec3 lit = iColor.rgb * (uAmbient + uLightColor * lambert) + iEmission.rgb;
    float seen = 1.0;
    if (uFogRange.y > uFogRange.x)
        seen = clamp((uFogRange.y - distance(world.xyz, uCameraPosition)) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    vColor = vec4(mix(uFogColor, lit, seen), iColor.a);
    float dx = max(0.0, world.z - uBend.z);
    float dy = max(0.0, world.z - uBend.w);
    world.x += uBend.x * dx * dx * uBendScale;
    world.y += uBend.y * dy * dy * uBendScale;
    gl_Position = uViewProjection * world;
}
)";

const char* kFragmentShader = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// The sun's shadows: every caster flattened along the sunlight onto the street, drawn
// once per pixel (the stencil marks what is already in shadow), fading into the fog.
const char* kShadowVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec4 uBend;
uniform float uBendScale;
uniform vec3 uSun;    // the way the sunlight travels, downward
uniform float uGround;
uniform vec2 uFogRange;
out float vSeen;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    float above = max(world.y - uGround, 0.0);
    world.xz += uSun.xz * (above / -uSun.y);
    world.y = uGround;
    vSeen = 1.0;
    if (uFogRange.y > uFogRange.x)
        vSeen = clamp((uFogRange.y - distance(world.xyz, uCameraPosition)) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    float dx = max(0.0, world.z - uBend.z);
    float dy = max(0.0, world.z - uBend.w);
    world.x += uBend.x * dx * dx * uBendScale;
    world.y += uBend.y * dy * dy * uBendScale;
    gl_Position = uViewProjection * world;
}
)";

const char* kShadowFragmentShader = R"(
in float vSeen;
uniform vec4 uShadow; // colour and strength
out vec4 fragColor;
void main() {
    fragColor = vec4(uShadow.rgb, uShadow.a * vSeen);
}
)";

// Just above the road markings, under the kerbs: shadows lie on the street only.
constexpr float kShadowGround = 0.03f;
// A cool shade rather than black, as the sky lights what the sun does not.
constexpr glm::vec4 kShadowColor{0.06f, 0.08f, 0.16f, 0.36f};

constexpr GLuint kModelLocation = 3, kColorLocation = 7, kEmissionLocation = 8;

} // namespace

SceneRenderer::~SceneRenderer() {
    for (GpuShape& s : shapes_) {
        if (s.vao) glDeleteVertexArrays(1, &s.vao);
        const GLuint buffers[3] = {s.vertices, s.indices, s.instances};
        for (GLuint b : buffers)
            if (b) glDeleteBuffers(1, &b);
    }
}

bool SceneRenderer::Init(std::string& error) {
    if (!program_.Build(kVertexShader, kFragmentShader, error) ||
        !shadowProgram_.Build(kShadowVertexShader, kShadowFragmentShader, error) || !particles_.Init(error) ||
        !sky_.Init(error) || !smoother_.Init(error))
        return false;
    for (const char* name : {"uViewProjection", "uCameraPosition", "uBend", "uBendScale", "uSun", "uGround",
                             "uFogRange", "uShadow"})
        shadowUniforms_.push_back(shadowProgram_.Uniform(name));
    uViewProjection_ = program_.Uniform("uViewProjection");
    uCameraPosition_ = program_.Uniform("uCameraPosition");
    uBend_ = program_.Uniform("uBend");
    uBendScale_ = program_.Uniform("uBendScale");
    uLightDirection_ = program_.Uniform("uLightDirection");
    uLightColor_ = program_.Uniform("uLightColor");
    uAmbient_ = program_.Uniform("uAmbient");
    uFogColor_ = program_.Uniform("uFogColor");
    uFogRange_ = program_.Uniform("uFogRange");

    const auto& meshes = MeshLibrary::All();
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        const MeshData& mesh = meshes[i];
        GpuShape& s = shapes_[i];
        glGenVertexArrays(1, &s.vao);
        glBindVertexArray(s.vao);
        glGenBuffers(1, &s.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        glGenBuffers(1, &s.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        s.indexCount = static_cast<GLsizei>(mesh.indices.size());

        glGenBuffers(1, &s.instances);
        glBindBuffer(GL_ARRAY_BUFFER, s.instances);
        for (GLuint col = 0; col < 4; ++col) {
            glEnableVertexAttribArray(kModelLocation + col);
            glVertexAttribPointer(
                kModelLocation + col, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                reinterpret_cast<const void*>(offsetof(MeshInstance, model) + col * sizeof(glm::vec4)));
            glVertexAttribDivisor(kModelLocation + col, 1);
        }
        glEnableVertexAttribArray(kColorLocation);
        glVertexAttribPointer(kColorLocation, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<const void*>(offsetof(MeshInstance, color)));
        glVertexAttribDivisor(kColorLocation, 1);
        glEnableVertexAttribArray(kEmissionLocation);
        glVertexAttribPointer(kEmissionLocation, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<const void*>(offsetof(MeshInstance, emission)));
        glVertexAttribDivisor(kEmissionLocation, 1);
    }
    glBindVertexArray(0);
    return true;
}

void SceneRenderer::Upload(GpuShape& shape, const std::vector<MeshInstance>& batch) {
    const auto bytes = static_cast<GLsizeiptr>(batch.size() * sizeof(MeshInstance));
    glBindBuffer(GL_ARRAY_BUFFER, shape.instances);
    // Fresh storage each time: a shape is drawn more than once a frame, and rewriting what a
    // queued draw still reads would make the driver wait for it.
    glBufferData(GL_ARRAY_BUFFER, bytes, batch.data(), GL_STREAM_DRAW);
}

void SceneRenderer::DrawShadows(const glm::mat4& viewProjection, const glm::vec3& eye,
                                const RenderSettings& settings) {
    const glm::vec3 sun = glm::normalize(settings.lightDirection);
    if (!(sun.y < -0.1f)) return; // a low sun would throw shadows to the horizon
    glUseProgram(shadowProgram_.id());
    const GLint* u = shadowUniforms_.data();
    glUniformMatrix4fv(u[0], 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3f(u[1], eye.x, eye.y, eye.z);
    glUniform4f(u[2], settings.xBend, settings.yBend, settings.xBias, settings.yBias);
    glUniform1f(u[3], settings.curvedWorld ? RenderSettings::kBendScale : 0.0f);
    glUniform3f(u[4], sun.x, sun.y, sun.z);
    glUniform1f(u[5], kShadowGround);
    if (settings.fog)
        glUniform2f(u[6], settings.fogStartDistance, settings.fogEndDistance);
    else
        glUniform2f(u[6], 0.0f, 0.0f);
    glUniform4f(u[7], kShadowColor.r, kShadowColor.g, kShadowColor.b, kShadowColor.a);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE); // flattened, a shape's faces all land on the street
    glDepthMask(GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    for (int shape = 0; shape < DrawList::kShapes; ++shape) {
        const auto& casters = drawList_.Casters(shape);
        if (casters.empty()) continue;
        GpuShape& s = shapes_[static_cast<std::size_t>(shape)];
        glBindVertexArray(s.vao);
        Upload(s, casters);
        glDrawElementsInstanced(GL_TRIANGLES, s.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(casters.size()));
    }
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

const Camera* SceneRenderer::FindMainCamera(const Scene& scene) {
    const Camera* best = nullptr;
    std::vector<const GameObject*> stack(scene.roots().begin(), scene.roots().end());
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy()) continue;
        if (const auto* c = o->GetComponent<Camera>();
            c && c->enabled() && c->targetTexture.empty() && (!best || c->depth < best->depth))
            best = c;
        stack.insert(stack.end(), o->children().begin(), o->children().end());
    }
    return best;
}

void SceneRenderer::RenderScreen(const Scene& scene, int width, int height, const RenderSettings& settings) {
    if (const Camera* camera = FindMainCamera(scene)) {
        const bool smooth = smoothEdges && settings.effectsLevel == 0 && smoother_.Begin(width, height);
        Render(scene, *camera, width, height, settings);
        if (smooth) smoother_.End();
        return;
    }
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void SceneRenderer::Render(const Scene& scene, const Camera& camera, int width, int height,
                           const RenderSettings& settings) {
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    const glm::mat4 view = camera.ViewMatrix();
    const glm::mat4 projection = camera.ProjectionMatrix(aspect);
    const glm::mat4 viewProjection = projection * view;
    drawList_.Collect(scene, viewProjection, settings);

    glViewport(0, 0, width, height);
    const glm::vec4& bg = camera.backgroundColor;
    const bool withSky = sky && !camera.orthographic && !camera.plainBackground;
    const glm::vec4 clear = withSky ? SkyRenderer::Horizon(bg, settings) : bg;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The picture keeps the clear's opaque alpha, so screenshots are never see-through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);

    glUseProgram(program_.id());
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    const glm::vec3 eye = camera.transform().position();
    glUniform3f(uCameraPosition_, eye.x, eye.y, eye.z);
    glUniform4f(uBend_, settings.xBend, settings.yBend, settings.xBias, settings.yBias);
    glUniform1f(uBendScale_, settings.curvedWorld ? RenderSettings::kBendScale : 0.0f);
    const glm::vec3 toLight = -glm::normalize(settings.lightDirection);
    glUniform3f(uLightDirection_, toLight.x, toLight.y, toLight.z);
    glUniform3f(uLightColor_, settings.lightColor.r, settings.lightColor.g, settings.lightColor.b);
    glUniform3f(uAmbient_, settings.ambientColor.r, settings.ambientColor.g, settings.ambientColor.b);
    glUniform3f(uFogColor_, settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
    if (settings.fog)
        glUniform2f(uFogRange_, settings.fogStartDistance, settings.fogEndDistance);
    else
        glUniform2f(uFogRange_, 0.0f, 0.0f);

    // Opaque meshes first and without blending, then the sun's shadows on the street, then
    // the see-through ones over them.
    for (bool seeThrough : {false, true}) {
        if (seeThrough) {
            if (!camera.orthographic && settings.effectsLevel <= 1) DrawShadows(viewProjection, eye, settings);
            glUseProgram(program_.id());
            glEnable(GL_BLEND);
        }
        for (int shape = 0; shape < DrawList::kShapes; ++shape)
            for (bool mirrored : {false, true}) {
                const auto& batch = drawList_.Batch(shape, mirrored, seeThrough);
                if (batch.empty()) continue;
                GpuShape& s = shapes_[static_cast<std::size_t>(shape)];
                glBindVertexArray(s.vao);
                Upload(s, batch);
                // The world is left-handed (x right, y up, z ahead) and the view flips z into
                // GL's right-handed space, so outward faces reach the screen turned clockwise.
                glFrontFace(mirrored ? GL_CCW : GL_CW);
                glDrawElementsInstanced(GL_TRIANGLES, s.indexCount, GL_UNSIGNED_INT, nullptr,
                                        static_cast<GLsizei>(batch.size()));
            }
    }
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
    if (withSky) sky_.Render(view, projection, bg, settings);
    particles_.Render(scene, view, projection, settings);
}

} // namespace zarnivo
