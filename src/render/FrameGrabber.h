#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <epoxy/gl.h>
#include <functional>
#include <optional>

namespace zarnivo {

// Reads the frames the window shows back into memory a frame or two after they were drawn,
// through pixel-buffer objects: the copy runs while the game goes on, so a frame never
// waits for its own pixels. When every buffer is still busy the new frame is not read
// (it is lost, not waited for). Needs the window's GL context current.
class FrameGrabber {
public:
    // A frame read back: RGBA rows from the bottom, valid during the call only.
    struct Frame {
        std::uint64_t tag = 0;
        int width = 0;
        int height = 0;
        const std::uint8_t* rgba = nullptr;
    };
    using Sink = std::function<void(const Frame&)>;

    FrameGrabber() = default;
    FrameGrabber(const FrameGrabber&) = delete;
    FrameGrabber& operator=(const FrameGrabber&) = delete;
    ~FrameGrabber();

    // After the frame is drawn and before it is shown: hands `sink` the frames whose reads
    // have finished, oldest first, then starts reading this one (`tag` names it; none: not
    // wanted).
    void Grab(int width, int height, std::optional<std::uint64_t> tag, const Sink& sink);
    // Waits for the reads under way and hands them over.
    void Flush(const Sink& sink);

private:
    struct Slot {
        GLuint buffer = 0;
        GLsync fence = nullptr;
        std::size_t bytes = 0;
        std::uint64_t tag = 0;
        int width = 0;
        int height = 0;
    };
    // Hands over the oldest read if it has finished (or, with `wait`, once it has).
    bool Deliver(const Sink& sink, bool wait);

    std::array<Slot, 3> slots_{};
    std::deque<std::size_t> pending_; // slots being read, oldest first
};

} // namespace zarnivo
