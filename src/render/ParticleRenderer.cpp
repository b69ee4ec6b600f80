/*
 * Turns the live particles of a scene into one instanced draw of camera-facing squares, which the
 * fragment shader rounds off. Init builds the program and a vertex array that pairs six fixed
 * corners with a per-sprite buffer, and it must succeed before Render. Each Render refills
 * sprites_ by walking the active objects through Collect, copies them to the instance buffer and
 * draws them over whatever is already in the bound framebuffer. The list stays filled afterwards,
 * because drawnCount reads its size.
 */
#include "render/ParticleRenderer.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/RenderSettings.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace zarnivo {

namespace {

// The bend moves the sprite's centre in world space, then the sprite is spread out in view
// space so it always faces the camera whatever the view.
const char* kVertexShader = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentreSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uBend;      // x bend, y bend, x bias, y bias
uniform float uBendScale; // 0 when the world is flat
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 world = iCentreSize.xyz;
    float dx = max(0.0, world.z - uBend.z);
    float dy = max(0.0, world.z - uBend.w);
    world.x += uBend.x * dx * dx * uBendScale;
    world.y += uBend.y * dy * dy * uBendScale;
    vec4 eye = uView * vec4(world, 1.0);
    eye.xy += aCorner * iCentreSize.w * 0.5;
    vCorner = aCorner;
    vColor = iColor;
    gl_Position = uProjection * eye;
}
)";

// vCorner runs from -1 to 1, so its length is 1 on the circle that touches the square's sides.
// Alpha is full out to 0.55, half at 0.775 and zero from 1.0, where the square's corners are
// discarded.
const char* kFragmentShader = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float edge = 1.0 - smoothstep(0.55, 1.0, length(vCorner));
    if (edge <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

} // namespace

// Needs the GL context still current if Init created anything; handles left at zero are skipped.
ParticleRenderer::~ParticleRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    for (GLuint b : {corners_, instances_})
        if (b) glDeleteBuffers(1, &b);
}

// A failed build returns before any buffer exists. Call it once: a second run would replace the
// handles without deleting the old objects.
bool ParticleRenderer::Init(std::string& error) {
    if (!program_.Build(kVertexShader, kFragmentShader, error)) return false;
    uView_ = program_.Uniform("uView");
    uProjection_ = program_.Uniform("uProjection");
    uBend_ = program_.Uniform("uBend");
    uBendScale_ = program_.Uniform("uBendScale");

    // Two triangles covering the square from -1 to 1. The shader halves the size, so a particle of
    // size 2 reaches 1 unit each way from its centre.
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &corners_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &instances_);
    // The attribute pointers remember this buffer by name, so Render can give it new storage later
    // without setting them up again.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Sprite),
                          reinterpret_cast<const void*>(offsetof(Sprite, centreSize)));
    // Advances once per sprite rather than once per corner, so all six corners share one centre
    // and colour.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Sprite),
                          reinterpret_cast<const void*>(offsetof(Sprite, color)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    return true;
}

// Depth-first walk that expects its caller to have checked that the object is active. A disabled
// or absent system adds no sprites, but the children are still visited.
void ParticleRenderer::Collect(const GameObject& object) {
    if (const auto* system = object.GetComponent<ParticleSystem>(); system && system->enabled())
        for (const ParticleSystem::Particle& p : system->particles()) {
            // Share of life left, which scales the alpha: age 1.5 of a lifetime of 2 leaves 0.25.
            // A lifetime of zero counts as over, which also avoids dividing by it.
            const float left = p.lifetime > 0.0f ? std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f) : 0.0f;
            if (left <= 0.0f || p.color.a <= 0.0f || p.size <= 0.0f) continue;
            sprites_.push_back(
                {glm::vec4(p.position, p.size), glm::vec4(glm::vec3(p.color), p.color.a * left)});
        }
    for (const GameObject* child : object.children())
        if (child->activeInHierarchy()) Collect(*child);
}

void ParticleRenderer::Render(const Scene& scene, const glm::mat4& view, const glm::mat4& projection,
                              const RenderSettings& settings) {
    sprites_.clear(); // keeps its room: no allocation once the effects have peaked
    for (const GameObject* root : scene.roots())
        if (root->activeInHierarchy()) Collect(*root);
    if (sprites_.empty()) return;

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const auto bytes = static_cast<GLsizeiptr>(sprites_.size() * sizeof(Sprite));
    // Grows to twice the need, so 100 sprites of 32 bytes reserve 6400 bytes and the next growth
    // waits until more than 200 are drawn.
    if (bytes > capacity_) {
        capacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, sprites_.data());

    glUseProgram(program_.id());
    glUniformMatrix4fv(uView_, 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(uProjection_, 1, GL_FALSE, glm::value_ptr(projection));
    glUniform4f(uBend_, settings.xBend, settings.yBend, settings.xBias, settings.yBias);
    glUniform1f(uBendScale_, settings.curvedWorld ? RenderSettings::kBendScale : 0.0f);
    glEnable(GL_DEPTH_TEST);
    // Overlapping sprites must not hide one another, so they leave no depth. The mask has to be
    // turned back on below, as it also governs whether glClear clears the depth buffer.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The picture's own alpha stays opaque: screenshots of effects are not see-through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(sprites_.size()));
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
    glUseProgram(0);
}

} // namespace zarnivo
