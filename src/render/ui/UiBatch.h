#pragma once

#include "render/ShaderProgram.h"
#include "render/ui/UiGeometry.h"

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <string>

namespace zarnivo {

class SpriteLibrary;

// The GL side of the interface's pictures: the sprite atlas as a mipmapped texture (sent
// again whenever pictures were painted into it since) and one program that draws
// UiGeometry with premultiplied blending.
class UiBatch {
public:
    UiBatch() = default;
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;
    ~UiBatch();

    // Needs a current GL context.
    bool Init(const SpriteLibrary& sprites, std::string& error);
    // Draws the triangles (canvas pixels through `canvasToClip`) and leaves them drawn.
    void Draw(const UiGeometry& geometry, const glm::mat4& canvasToClip);
    // True while this batch's objects still exist in the current context.
    bool Alive() const;

private:
    void Upload();

    const SpriteLibrary* sprites_ = nullptr;
    unsigned uploaded_ = 0;
    ShaderProgram program_;
    GLuint atlas_ = 0, vao_ = 0, vbo_ = 0;
    GLint uCanvasToClip_ = -1, uAtlas_ = -1;
};

} // namespace zarnivo
