#pragma once

#include <cstdint>
#include <epoxy/gl.h>
#include <string>
#include <vector>

namespace zarnivo {

// An offscreen picture to draw into (colour texture + depth), whose pixels can be read
// back: headless screenshots and the small view cameras.
class RenderTarget {
public:
    RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    // (Re)makes the target at that size; false with a message when the driver refuses.
    // `pixelOrder` is the order of the channels the picture is mostly written in (GL_BGRA
    // for one filled by the processor and copied to a window: the window's own order, so
    // the driver copies it as it is instead of drawing it through a shader).
    bool Create(int width, int height, std::string& error, GLenum pixelOrder = GL_RGBA);
    void Bind() const;
    static void BindScreen();

    int width() const { return width_; }
    int height() const { return height_; }
    GLuint texture() const { return color_; }
    GLuint framebuffer() const { return framebuffer_; }

    // RGBA, 8 bits a channel, top row first.
    std::vector<std::uint8_t> ReadPixels() const;

private:
    void Release();

    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

} // namespace zarnivo
