/*
 * Owns a framebuffer with a colour texture and a depth-stencil buffer, and copies its picture back
 * to memory. Create builds all three or leaves the object empty, with both sizes at zero, and
 * Release returns it to that state. Bind redirects drawing but leaves the viewport alone, so the
 * caller sets that to the target's size.
 */
#include "render/RenderTarget.h"

#include <cstring>

namespace zarnivo {

RenderTarget::~RenderTarget() {
    Release();
}

// Zeroing the handles makes a second call harmless, and a target that was never created is
// destroyed without a single GL call.
void RenderTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

// The old picture goes first, so after a failure nothing of it remains. On return the screen's
// framebuffer is bound, not this one.
bool RenderTarget::Create(int width, int height, std::string& error, GLenum pixelOrder) {
    Release();
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width < 1 || height < 1 || width > maxSize || height > maxSize) {
        error = "picture size " + std::to_string(width) + "x" + std::to_string(height) +
                " is out of range (1 to " + std::to_string(maxSize) + ")";
        return false;
    }
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    // An unsized format lets the driver store the picture in the order it is written in.
    glTexImage2D(GL_TEXTURE_2D, 0, pixelOrder == GL_RGBA ? GL_RGBA8 : GL_RGBA, width, height, 0, pixelOrder,
                 GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with just one level stored, the texture would
    // be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // The stencil half is there for passes that count in it, as the sun shadows of SceneRenderer
    // do.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "offscreen picture is incomplete (status " + std::to_string(status) + ")";
        Release();
        return false;
    }
    // The size is recorded on success alone, so ReadPixels on a failed target returns an empty
    // vector.
    width_ = width;
    height_ = height;
    return true;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void RenderTarget::BindScreen() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Binds the read side only, so drawing keeps its framebuffer; the read side ends on the screen's.
std::vector<std::uint8_t> RenderTarget::ReadPixels() const {
    const auto rowBytes = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height_));
    if (bottomUp.empty()) return bottomUp;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // Rows must sit exactly rowBytes apart. An alignment of 8 would pad a 3-pixel row from 12
    // bytes to 16 and overrun the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's rows start at the bottom; pictures start at the top.
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // With a height of 3, top row 0 comes from GL's row 2 and row 2 from GL's row 0.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&topDown[static_cast<std::size_t>(y) * rowBytes],
                    &bottomUp[static_cast<std::size_t>(height_ - 1 - y) * rowBytes], rowBytes);
    return topDown;
}

} // namespace zarnivo
