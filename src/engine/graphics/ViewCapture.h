#pragma once

#include <cstdint>
#include <vector>

namespace zarnivo {

class GameObject;

// Reads back what a camera of the scene sees, small: the opponent's live view, the
// pictures of the heroes and boards on the hero page. The game never draws; the app puts
// the renderer's readback here. Without a renderer (a
// headless run) there is none and no frame is ever captured.
class ViewCapture {
public:
    virtual ~ViewCapture() = default;
    // RGB pixels, rows from the top, width * height * 3 bytes; false when nothing could
    // be rendered.
    virtual bool Capture(GameObject& camera, int width, int height, std::vector<std::uint8_t>& rgb) = 0;

    static ViewCapture*& Current();
};

} // namespace zarnivo
