/*
 * Builds a half dome of unit directions once and draws it around the camera, with colours worked
 * out per corner and blended across the triangles. Init fills the program, the uniform locations
 * and the buffers that Render relies on, so it has to succeed first, in the same GL context.
 * Render tests against the depth the world has left, and takes its horizon colour from the same
 * function that gives the clear colour. It ends with depth writes on, the depth test at GL_LESS,
 * face culling off, and no program or vertex array bound.
 */
#include "render/SkyRenderer.h"

#include "engine/graphics/RenderSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>
#include <numbers>
#include <vector>

namespace zarnivo {

namespace {

// A dome of directions around the camera, coloured per corner: a software renderer then
// fills the sky's pixels with a plain blend of colours instead of working out each one's
// direction, haze and clouds.
const char* kVertexShader = R"(
layout(location = 0) in vec3 aDirection;
uniform mat4 uViewProjection; // the camera's turn only
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform float uRotation; // radians about the up axis
out vec3 vColor;
void main() {
    vec3 dir = aDirection;
    float up = max(dir.y, 0.0);
    // A haze of the fog colour lies along the horizon, so the far end of the road meets
    // the sky without a seam; the blue deepens above it.
    vec3 sky = mix(uHorizon, uZenith, smoothstep(0.4, 0.95, up));
    // Clouds: a few overlapping waves around the sky, just above the haze.
    float around = atan(dir.x, dir.z) + uRotation;
    float waves = sin(around * 3.0 + sin(around * 7.0) * 0.8) * 0.5 + sin(around * 11.0 + up * 9.0) * 0.3;
    float band = smoothstep(0.45, 0.6, up) * (1.0 - smoothstep(0.7, 0.9, up));
    float cloud = clamp(waves * 0.5 + 0.35, 0.0, 1.0) * band;
    vColor = mix(sky, vec3(1.0), cloud * 0.45);
    // Infinitely far: on the far plane, so it is drawn after the world and only the pixels
    // nothing covers are filled.
    gl_Position = (uViewProjection * vec4(dir, 0.0)).xyww;
}
)";

const char* kFragmentShader = R"(
in vec3 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 1.0);
}
)";

// Heights of the dome's rings (sine of the elevation), close together where the haze and
// the clouds change. Below the horizon the sky is haze only: the clear colour, no pixels
// drawn for it.
constexpr float kRings[] = {0.0f,  0.1f, 0.2f,  0.3f, 0.38f, 0.45f, 0.5f,  0.55f, 0.6f,
                            0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f,  0.95f, 0.98f, 1.0f};
// Steps around a ring, 5 degrees each. A ring stores 73 corners, because the last repeats the
// first and the indices then need no wrap at the seam.
constexpr int kAround = 72;

} // namespace

SkyRenderer::~SkyRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vertices_) glDeleteBuffers(1, &vertices_);
    if (indices_) glDeleteBuffers(1, &indices_);
}

bool SkyRenderer::Init(std::string& error) {
    if (!program_.Build(kVertexShader, kFragmentShader, error)) return false;
    uViewProjection_ = program_.Uniform("uViewProjection");
    uZenith_ = program_.Uniform("uZenith");
    uHorizon_ = program_.Uniform("uHorizon");
    uRotation_ = program_.Uniform("uRotation");

    std::vector<glm::vec3> directions;
    for (float y : kRings) {
        // The ring's radius that keeps the direction at unit length: a height of 0.6 gives 0.8.
        // The max keeps rounding from handing sqrt a negative number near the top.
        const float across = std::sqrt(std::max(0.0f, 1.0f - y * y));
        for (int i = 0; i <= kAround; ++i) {
            const float a = 2.0f * std::numbers::pi_v<float> * float(i) / float(kAround);
            // Sine goes to x and cosine to z, so the shader's atan(x, z) gets this same angle back
            // for the clouds.
            directions.emplace_back(across * std::sin(a), y, across * std::cos(a));
        }
    }
    std::vector<std::uint32_t> indices;
    // Corners lie ring after ring, 73 apiece, so corner 5 of ring 2 is 2 × 73 + 5 = 151. This must
    // match the order of the loops above.
    const auto at = [](int ring, int i) { return static_cast<std::uint32_t>(ring * (kAround + 1) + i); };
    // Two triangles for each cell between neighbouring rings: 17 × 72 × 6 = 7344 indices. In the
    // topmost band the upper corners all meet in one point, so one triangle of each pair has no
    // area.
    for (int ring = 0; ring + 1 < static_cast<int>(std::size(kRings)); ++ring)
        for (int i = 0; i < kAround; ++i)
            indices.insert(indices.end(), {at(ring, i), at(ring + 1, i), at(ring + 1, i + 1), at(ring, i),
                                           at(ring + 1, i + 1), at(ring, i + 1)});
    indexCount_ = static_cast<GLsizei>(indices.size());

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(directions.size() * sizeof(glm::vec3)),
                 directions.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    glGenBuffers(1, &indices_);
    // The vertex array records this binding, so it is made while vao_ is bound; Render then only
    // has to bind vao_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return true;
}

glm::vec4 SkyRenderer::Horizon(const glm::vec4& zenith, const RenderSettings& settings) {
    // Without fog the horizon lies halfway between the zenith colour and white, so a channel of
    // 0.2 becomes 0.6.
    return settings.fog ? settings.fogColor : glm::mix(zenith, glm::vec4(1.0f), 0.5f);
}

void SkyRenderer::Render(const glm::mat4& view, const glm::mat4& projection, const glm::vec4& zenith,
                         const RenderSettings& settings) {
    const glm::mat4 turnOnly{glm::mat3(view)}; // the camera's turn without its position
    const glm::mat4 viewProjection = projection * turnOnly;
    glUseProgram(program_.id());
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // Overhead the sky is a deeper blue than the background colour it grows from.
    glUniform3f(uZenith_, zenith.r * 0.5f, zenith.g * 0.68f, zenith.b * 0.95f);
    const glm::vec4 horizon = Horizon(zenith, settings);
    glUniform3f(uHorizon_, horizon.r, horizon.g, horizon.b);
    // The shader multiplies the angle by the whole numbers 3, 7 and 11, so the clouds join up at
    // the seam and a turn of 360 degrees brings back the same sky.
    glUniform1f(uRotation_, glm::radians(settings.skyRotation));
    glEnable(GL_DEPTH_TEST);
    // The shader puts the dome at depth 1.0 exactly, the value a depth buffer is normally cleared
    // to. GL_LESS would reject the sky there; GL_LEQUAL lets it fill the empty pixels.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE); // seen from inside
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    // The mask also governs glClear, so leaving it off would keep the next depth clear from doing
    // anything.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glUseProgram(0);
}

} // namespace zarnivo
