#include "render/ui/UiBatch.h"

#include "render/ui/SpriteLibrary.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace zarnivo {

namespace {

const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uCanvasToClip;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uCanvasToClip * vec4(aPosition, 0.0, 1.0);
}
)";

const char* kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    // The plain lookup, mip level and all: a level worked out per pixel (to keep squashed
    // nine-slice middles as sharp as their corners) made a software renderer sample every
    // pixel on its own, doubling the interface's drawing time for a change hardly seen.
    fragColor = texture(uAtlas, vUv) * vColor;
}
)";

} // namespace

UiBatch::~UiBatch() {
    if (atlas_) glDeleteTextures(1, &atlas_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiBatch::Init(const SpriteLibrary& sprites, std::string& error) {
    if (!program_.Build(kVertexShader, kFragmentShader, error)) return false;
    uCanvasToClip_ = program_.Uniform("uCanvasToClip");
    uAtlas_ = program_.Uniform("uAtlas");

    sprites_ = &sprites;
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprites.width(), sprites.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 sprites.pixels().data());
    uploaded_ = sprites.generation();
    // Small icons on small screens stay smooth; the margins between pictures hold up to
    // the third level down.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 3);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    return true;
}

bool UiBatch::Alive() const {
    return atlas_ && glIsTexture(atlas_) && glIsProgram(program_.id());
}

void UiBatch::Upload() {
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, sprites_->width(), sprites_->height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    sprites_->pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    uploaded_ = sprites_->generation();
}

void UiBatch::Draw(const UiGeometry& geometry, const glm::mat4& canvasToClip) {
    if (geometry.empty()) return;
    if (sprites_->generation() != uploaded_) Upload();
    const auto& vertices = geometry.vertices();
    const auto bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Fresh storage for every batch: writing into storage an earlier draw of the frame
    // still reads makes a software driver finish all drawing queued so far first.
    glBufferData(GL_ARRAY_BUFFER, bytes, vertices.data(), GL_STREAM_DRAW);
    glUseProgram(program_.id());
    glUniformMatrix4fv(uCanvasToClip_, 1, GL_FALSE, glm::value_ptr(canvasToClip));
    glUniform1i(uAtlas_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
}

} // namespace zarnivo
