#pragma once

#include "platform/VideoRecorder.h"

#include <cstdint>
#include <optional>

namespace zarnivo {

// A recorder of the frames a window shows: the window asks once a frame whether a frame
// is wanted and hands the pixels in a frame or two later, as it reads them back.
class WindowVideoRecorder : public VideoRecorder {
public:
    // A ticket when a frame is wanted now; none otherwise.
    virtual std::optional<std::uint64_t> ClaimFrame() = 0;
    // RGBA rows from the bottom, with the ticket ClaimFrame gave.
    virtual void SubmitFrame(std::uint64_t ticket, const std::uint8_t* rgba, int width, int height) = 0;
};

} // namespace zarnivo
