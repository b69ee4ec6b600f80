#include "render/SkyRenderer.h"

#include "engine/graphics/RenderSettings.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

namespace zarnivo {

namespace {

// One triangle over the whole view; each pixel looks up its direction into the world.
const char* kVertexShader = R"(
uniform mat4 uInverseViewProjection;
out vec4 vFar;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    // Each pixel's point on the far plane varies linearly across the screen, so it is
    // worked out at the corners only.
    vFar = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    // At the far plane: drawn after the world, only the pixels nothing covers are shaded.
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* kFragmentShader = R"(
in vec4 vFar;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform float uRotation; // radians about the up axis
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vFar.xyz / vFar.w);
    float up = max(dir.y, 0.0);
    // A haze of the fog colour lies along the horizon, so the far end of the road meets
    // the sky without a seam; the blue deepens above it.
    vec3 sky = mix(uHorizon, uZenith, smoothstep(0.4, 0.95, up));
    // Clouds: a few overlapping waves around the sky, just above the haze.
    float around = atan(dir.x, dir.z) + uRotation;
    float waves = sin(around * 3.0 + sin(around * 7.0) * 0.8) * 0.5 + sin(around * 11.0 + up * 9.0) * 0.3;
    float band = smoothstep(0.45, 0.6, up) * (1.0 - smoothstep(0.7, 0.9, up));
    float cloud = clamp(waves * 0.5 + 0.35, 0.0, 1.0) * band;
    fragColor = vec4(mix(sky, vec3(1.0), cloud * 0.45), 1.0);
}
)";

} // namespace

SkyRenderer::~SkyRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SkyRenderer::Init(std::string& error) {
    if (!program_.Build(kVertexShader, kFragmentShader, error)) return false;
    uInverseViewProjection_ = program_.Uniform("uInverseViewProjection");
    uZenith_ = program_.Uniform("uZenith");
    uHorizon_ = program_.Uniform("uHorizon");
    uRotation_ = program_.Uniform("uRotation");
    glGenVertexArrays(1, &vao_); // core profiles draw nothing without one bound
    return true;
}

void SkyRenderer::Render(const glm::mat4& view, const glm::mat4& projection, const glm::vec4& zenith,
                         const RenderSettings& settings) {
    const glm::mat4 turnOnly{glm::mat3(view)}; // the camera's turn without its position
    const glm::mat4 inverse = glm::inverse(projection * turnOnly);
    glUseProgram(program_.id());
    glUniformMatrix4fv(uInverseViewProjection_, 1, GL_FALSE, glm::value_ptr(inverse));
    // Overhead the sky is a deeper blue than the background colour it grows from.
    glUniform3f(uZenith_, zenith.r * 0.5f, zenith.g * 0.68f, zenith.b * 0.95f);
    const glm::vec4 horizon = settings.fog ? settings.fogColor : glm::mix(zenith, glm::vec4(1.0f), 0.5f);
    glUniform3f(uHorizon_, horizon.r, horizon.g, horizon.b);
    glUniform1f(uRotation_, glm::radians(settings.skyRotation));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glUseProgram(0);
}

} // namespace zarnivo
