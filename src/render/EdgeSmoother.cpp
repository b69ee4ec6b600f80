#include "render/EdgeSmoother.h"

namespace zarnivo {

namespace {

// One triangle over the whole view, made from the vertex number alone.
const char* kVertexShader = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The four diagonal neighbours (each a bilinear average of four pixels) tell whether
// there is an edge and which way it runs; the pixel is then blended along the edge.
// Flat areas (most of the sky and the road) keep their pixel after five lookups.
const char* kFragmentShader = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 middle = texture(uScene, vUv).rgb;
    float nw = Luma(texture(uScene, vUv + vec2(-0.5, 0.5) * uTexel).rgb);
    float ne = Luma(texture(uScene, vUv + vec2(0.5, 0.5) * uTexel).rgb);
    float sw = Luma(texture(uScene, vUv + vec2(-0.5, -0.5) * uTexel).rgb);
    float se = Luma(texture(uScene, vUv + vec2(0.5, -0.5) * uTexel).rgb);
    float m = Luma(middle);
    float lo = min(m, min(min(nw, ne), min(sw, se)));
    float hi = max(m, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(0.04, hi * 0.12)) {
        fragColor = vec4(middle, 1.0);
        return;
    }
    vec2 dir = vec2((sw + se) - (nw + ne), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 near = 0.5 * (texture(uScene, vUv - dir * (1.0 / 6.0)).rgb + texture(uScene, vUv + dir * (1.0 / 6.0)).rgb);
    vec3 far = near * 0.5 + 0.25 * (texture(uScene, vUv - dir * 0.5).rgb + texture(uScene, vUv + dir * 0.5).rgb);
    float f = Luma(far);
    fragColor = vec4(f < lo || f > hi ? near : far, 1.0);
}
)";

} // namespace

EdgeSmoother::~EdgeSmoother() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool EdgeSmoother::Init(std::string& error) {
    if (!program_.Build(kVertexShader, kFragmentShader, error)) return false;
    uScene_ = program_.Uniform("uScene");
    uTexel_ = program_.Uniform("uTexel");
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

bool EdgeSmoother::Begin(int width, int height) {
    if (!program_.id()) return false;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous_);
    if (picture_.width() != width || picture_.height() != height) {
        std::string error;
        if (!picture_.Create(width, height, error)) return false;
    }
    picture_.Bind();
    return true;
}

void EdgeSmoother::End() {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
    glViewport(0, 0, picture_.width(), picture_.height());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(program_.id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture_.texture());
    glUniform1i(uScene_, 0);
    glUniform2f(uTexel_, 1.0f / static_cast<float>(picture_.width()), 1.0f / static_cast<float>(picture_.height()));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

} // namespace zarnivo
