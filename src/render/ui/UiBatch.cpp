/*
 * Turns lists of canvas-space triangles into GL draws, textured either from the shared sprite
 * atlas or from a picture made at run time. Init must succeed before any drawing, as it builds the
 * program, the atlas texture and the vertex layout that later draws share. Both public draws end
 * in DrawWith and differ in how they get their texture: the atlas is sent again when its
 * generation number has changed, while run-time pictures are cached by address and sent on first
 * use. Colours and texels are premultiplied throughout, which the blend function relies on.
 */
#include "render/ui/UiBatch.h"

#include "engine/ui/Picture.h"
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

// The deletes act on whatever context is current, so the one that made these names must be current
// here. After a context change the batch has to be let go without running this, as Ready in
// UiRenderer.cpp does with release().
UiBatch::~UiBatch() {
    for (auto& [key, entry] : pictures_) glDeleteTextures(1, &entry.texture);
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
    // The vertex array has recorded vbo_ as the source of all three attributes, so DrawWith only
    // refills that buffer and need not describe the layout again.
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
    // The smaller levels are not updated by the write above; without this, shrunken icons would
    // keep showing the old pixels.
    glGenerateMipmap(GL_TEXTURE_2D);
    uploaded_ = sprites_->generation();
}

void UiBatch::Draw(const UiGeometry& geometry, const glm::mat4& canvasToClip) {
    if (geometry.empty()) return;
    if (sprites_->generation() != uploaded_) Upload();
    DrawWith(geometry, canvasToClip, atlas_);
}

void UiBatch::DrawPicture(const UiGeometry& geometry, const glm::mat4& canvasToClip,
                          const std::shared_ptr<const Picture>& picture) {
    if (geometry.empty() || !picture) return;
    if (const GLuint texture = PictureTexture(picture)) DrawWith(geometry, canvasToClip, texture);
}

GLuint UiBatch::PictureTexture(const std::shared_ptr<const Picture>& picture) {
    // Pictures the game has let go of free their textures (and their key, which a new
    // picture may take).
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (it->second.picture.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
    // An address found here still belongs to the same live picture, because expired entries were
    // dropped above. The pixels are not compared, so a change made to a picture after its first
    // draw does not show.
    if (const auto it = pictures_.find(picture.get()); it != pictures_.end()) return it->second.texture;
    const Picture& p = *picture;
    // A size that does not match the pixel data gives 0, which DrawPicture takes as nothing to
    // draw; a 2 by 3 picture must hold exactly 24 bytes.
    if (p.width < 1 || p.height < 1 ||
        p.rgba.size() != static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4)
        return 0;
    // Bottom row first, as GL samples it, and premultiplied like the atlas.
    std::vector<std::uint8_t> rows(p.rgba.size());
    const std::size_t stride = static_cast<std::size_t>(p.width) * 4;
    for (int y = 0; y < p.height; ++y) {
        const std::uint8_t* from = p.rgba.data() + static_cast<std::size_t>(p.height - 1 - y) * stride;
        std::uint8_t* to = rows.data() + static_cast<std::size_t>(y) * stride;
        for (std::size_t i = 0; i < stride; i += 4) {
            const unsigned a = from[i + 3];
            // Adding 127 rounds to nearest instead of down: 3 at alpha 128 gives (384 + 127) / 255
            // = 2, where plain division would give 1.
            for (int c = 0; c < 3; ++c) to[i + c] = static_cast<std::uint8_t>((from[i + c] * a + 127) / 255);
            to[i + 3] = static_cast<std::uint8_t>(a);
        }
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p.width, p.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // Only level 0 is sent, so the filter must not use mip levels; the default one does, and would
    // leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    pictures_[picture.get()] = {picture, texture};
    return texture;
}

void UiBatch::DrawWith(const UiGeometry& geometry, const glm::mat4& canvasToClip, GLuint texture) {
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
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_BLEND);
    // The source colour is already multiplied by its alpha, so it is added as it is; GL_SRC_ALPHA
    // here would multiply twice and darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    // Radial fans wind one way for clockwise sweeps and the other way for the rest, so culling
    // would drop one kind.
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
}

} // namespace zarnivo
