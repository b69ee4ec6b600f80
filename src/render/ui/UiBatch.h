#pragma once

#include "render/ShaderProgram.h"
#include "render/ui/UiGeometry.h"

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <map>
#include <memory>
#include <string>

namespace zarnivo {

class SpriteLibrary;
struct Picture;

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
    // The same with a run-time picture in place of the atlas (its whole area is uv 0..1).
    // Each picture is sent once and dropped when the game lets go of it.
    void DrawPicture(const UiGeometry& geometry, const glm::mat4& canvasToClip,
                     const std::shared_ptr<const Picture>& picture);
    // True while this batch's objects still exist in the current context.
    bool Alive() const;

private:
    void Upload();
    void DrawWith(const UiGeometry& geometry, const glm::mat4& canvasToClip, GLuint texture);
    GLuint PictureTexture(const std::shared_ptr<const Picture>& picture);

    struct Uploaded {
        std::weak_ptr<const Picture> picture;
        GLuint texture = 0;
    };
    std::map<const Picture*, Uploaded> pictures_;

    const SpriteLibrary* sprites_ = nullptr;
    unsigned uploaded_ = 0;
    ShaderProgram program_;
    GLuint atlas_ = 0, vao_ = 0, vbo_ = 0;
    GLint uCanvasToClip_ = -1, uAtlas_ = -1;
};

} // namespace zarnivo
