#pragma once

#include <glm/vec2.hpp>
#include <vector>

namespace zarnivo {

class Scene;

// The player's input as the game sees it: the screen size, the back key and one finger.
// The platform (a window, the headless script or the bot) queues what happened; at the
// start of each frame BeginFrame hands the touches, in order, to the scene's event
// systems and latches the back key, which reads as pressed for that one frame.
//
// Touches are in screen pixels with the origin at the lower left, y up.
class Input {
public:
    enum class TouchPhase { began, moved, ended };
    struct Touch {
        TouchPhase phase;
        glm::vec2 position;
    };

    static glm::vec2 ScreenSize();
    // Resizes every canvas of the scene at the next BeginFrame; new canvases take it too.
    static void SetScreenSize(const glm::vec2& size);

    static void QueueTouch(TouchPhase phase, const glm::vec2& position);
    static void PressBack();
    // True during the frame after PressBack.
    static bool GetBackKeyDown();

    static void BeginFrame(Scene& scene);
    static void EndFrame();
    // Forgets every queued input and the screen size (tests, a new game).
    static void Reset();

    // Whether a finger is down, and where it was last seen.
    static bool touching();
    static glm::vec2 touchPosition();
};

} // namespace zarnivo
