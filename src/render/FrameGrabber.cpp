/*
 * Each Grab first hands over finished reads through Deliver, then starts a new read into a pixel
 * buffer guarded by a fence. pending_ holds slot indexes in the order the reads began, so Deliver
 * looks at the front one alone. Flush empties the same queue with waiting.
 */
#include "render/FrameGrabber.h"

#include <algorithm>

namespace zarnivo {

// Needs the GL context current; reads still pending are dropped without reaching a sink.
FrameGrabber::~FrameGrabber() {
    for (Slot& slot : slots_) {
        if (slot.fence) glDeleteSync(slot.fence);
        if (slot.buffer) glDeleteBuffers(1, &slot.buffer);
    }
}

bool FrameGrabber::Deliver(const Sink& sink, bool wait) {
    if (pending_.empty()) return false;
    Slot& slot = slots_[pending_.front()];
    const GLenum state = glClientWaitSync(slot.fence, wait ? GL_SYNC_FLUSH_COMMANDS_BIT : 0,
                                          wait ? GLuint64{1'000'000'000} : GLuint64{0});
    // Without waiting, an unfinished read stays queued. With waiting the code goes on even after
    // the one-second timeout, because mapping the buffer itself blocks until the copy is done.
    if (state != GL_ALREADY_SIGNALED && state != GL_CONDITION_SATISFIED && !wait) return false;
    glDeleteSync(slot.fence);
    slot.fence = nullptr;
    pending_.pop_front();
    glBindBuffer(GL_PIXEL_PACK_BUFFER, slot.buffer);
    const void* pixels = glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(slot.bytes), GL_MAP_READ_BIT);
    if (pixels) {
        sink(Frame{slot.tag, slot.width, slot.height, static_cast<const std::uint8_t*>(pixels)});
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    return true;
}

void FrameGrabber::Grab(int width, int height, std::optional<std::uint64_t> tag, const Sink& sink) {
    while (Deliver(sink, false)) {
    }
    if (!tag || width <= 0 || height <= 0 || pending_.size() == slots_.size()) return;
    // The free slot after the newest one in use.
    std::size_t index = 0;
    // Slots are taken and released in ring order: with {1, 2} pending the next is (2 + 1) % 3 = 0.
    if (!pending_.empty()) index = (pending_.back() + 1) % slots_.size();
    Slot& slot = slots_[index];
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (!slot.buffer) glGenBuffers(1, &slot.buffer);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, slot.buffer);
    if (slot.bytes != bytes) {
        glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_READ);
        slot.bytes = bytes;
    }
    // The window's own picture, whatever the renderer last read from.
    GLint readFramebuffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // With a pack buffer bound, the null pointer means offset 0 into that buffer, so the call need
    // not wait for the pixels.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    slot.fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    slot.tag = *tag;
    slot.width = width;
    slot.height = height;
    pending_.push_back(index);
}

void FrameGrabber::Flush(const Sink& sink) {
    while (Deliver(sink, true)) {
    }
}

} // namespace zarnivo
