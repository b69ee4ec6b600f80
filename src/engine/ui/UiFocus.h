#pragma once

#include "engine/Ref.h"

#include <vector>

namespace zarnivo {

class Button;
class Scene;

// Keyboard and controller focus over the buttons a finger could press right now: active,
// interactable buttons whose middle is not covered by anything else (a dialog over the
// menu leaves only its own buttons). They are visited in reading order, top row first and
// left to right, wrapping at the ends; the focused one is pressed as a tap would. The focus
// goes when its button can no longer be pressed (its dialog closed).
class UiFocus {
public:
    // The buttons that can take the focus, in reading order.
    static std::vector<Button*> Candidates(Scene& scene);
    // The focused button while it can still be pressed; null otherwise.
    static Button* Focused(Scene& scene);
    // One step forward (+1) or back (-1); with nothing focused, forward goes to the first
    // button and back to the last.
    static void Move(Scene& scene, int step);
    // Clicks the focused button; false when there is none.
    static bool Press(Scene& scene);
    static void Clear();
    // The focused button as last set, without asking whether it can still be pressed (the
    // drawing of the focus ring; `Focused` once a frame drops a stale one first).
    static const Button* ring();

private:
    static Ref<Button>& Current();
};

} // namespace zarnivo
