#pragma once

#include "engine/Ref.h"

namespace zarnivo {

class GameObject;
class Scene;

// F3's frame-time overlay in the window: the developer's log label (DebugController) on a
// canvas of its own above every other, in the top left corner, with the smoothed frame
// rate added every second. It is made again in a new scene while it is switched on.
class FrameTimeOverlay {
public:
    void Toggle() { shown_ = !shown_; }
    bool shown() const { return shown_; }
    // Once a frame: makes or removes the overlay in the current scene to match.
    void Frame(Scene& scene);

private:
    bool shown_ = false;
    Ref<GameObject> root_;
};

} // namespace zarnivo
