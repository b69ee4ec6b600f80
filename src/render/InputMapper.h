#pragma once

#include "engine/input/Input.h"

#include <deque>
#include <vector>
#include <glm/vec2.hpp>

union SDL_Event;

namespace zarnivo {

class Scene;

// The desktop's keyboard, mouse and touch screen as the one finger and back key the game
// reads (engine/input/Input.h). The mouse is the finger: a drag is a swipe, a click a tap,
// a double click two taps. Arrow keys and WASD draw a short swipe from the screen centre
// and space taps twice there, spread over the next frames as a finger would; Esc and the
// phone's back key press back. A touch screen's first finger is the finger too. F11 and
// Alt+Enter ask the window for fullscreen and back; F3 asks for the frame-time overlay.
//
// A game controller plays the same way: the left stick and the D-pad swipe, A taps twice,
// B is back and Start pauses (back, in a run). Out of a run and under a paused one's
// dialogs the game navigates instead: the arrows, Tab / Shift+Tab, the D-pad and the stick
// move the focus through the buttons and Enter or A presses the focused one (the app hands
// these to the interface's focus). A touch or a click puts the focus away.
//
// SDL reports the mouse in window points, y down; the game takes drawable pixels with the
// origin at the lower left, which differ on high-DPI screens.
class InputMapper {
public:
    enum class FocusCommand { next, previous, press };

    InputMapper() = default;
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;
    ~InputMapper();

    // Whether the game is navigating its buttons (no run under way) or playing, told once
    // a frame before the events.
    void SetNavigating(bool navigating) { navigating_ = navigating; }
    // Once a frame, before the scene ticks: plays the focus moves and presses asked for
    // since the last call on the scene's buttons, and drops a focus whose button went away.
    void Navigate(Scene& scene);

    // The window's size in points and what it draws in pixels; the game's screen size
    // follows the drawable size.
    void SetWindowSize(glm::ivec2 points, glm::ivec2 pixels);

    void Handle(const SDL_Event& event);

    // Once per frame, before Input::BeginFrame: queues this frame's part of the key gestures.
    // They wait while the mouse or a finger is down, and the mouse and fingers wait while a
    // key gesture is half played, so two fingers never mix.
    void Frame();

    bool quitRequested() const { return quit_; }
    // True once after F11 or Alt+Enter, until it is read.
    bool TakeFullscreenToggle();
    // True once after F3 (the frame-time overlay), until it is read.
    bool TakeOverlayToggle();
    // True once after the window lost focus, was minimised or the app went to the
    // background, until it is read.
    bool TakeFocusLost();
    // True once after the window came back (focus regained, restored, the app back in the
    // foreground) from being away, until it is read.
    bool TakeResumed();

    // Frames a swipe's touches take: down, three moves, up.
    static constexpr int kSwipeFrames = 5;
    // How far a key swipe travels: 40 % of the screen along its axis.
    static constexpr float kSwipeReach = 0.4f;

private:
    enum class Pointer { none, mouse, finger };
    struct Step {
        Input::TouchPhase phase;
        glm::vec2 position;
    };
    glm::vec2 FromPoints(float x, float y) const;
    glm::vec2 FromNormalised(float x, float y) const;
    void Swipe(glm::vec2 direction);
    void DoubleTap();
    void Touch(Input::TouchPhase phase, glm::vec2 position);
    bool CanPress() const { return pointer_ == Pointer::none && !keyFingerDown_; }
    void LoseFocus();
    void ComeBack();
    void Direction(glm::vec2 direction);
    void ControllerButton(int button);
    void ControllerStick(int axis, float value);

    glm::vec2 points_{480.0f, 800.0f};
    glm::vec2 pixels_{480.0f, 800.0f};
    std::deque<Step> steps_;
    Pointer pointer_ = Pointer::none;
    long long fingerId_ = 0;
    glm::vec2 lastPosition_{0.0f};
    bool keyFingerDown_ = false; // a key gesture is half played
    bool quit_ = false;
    bool focusLost_ = false;
    bool away_ = false;    // lost the focus and not back yet
    bool resumed_ = false; // came back, not yet read
    bool fullscreenToggle_ = false;
    bool overlayToggle_ = false;
    bool navigating_ = false;
    std::vector<FocusCommand> focusCommands_;
    std::vector<void*> controllers_;  // the open SDL game controllers
    glm::vec2 stick_{0.0f};           // the left stick, -1 to 1, y up
    bool stickOut_ = false;           // pushed past the swipe point, not yet back
};

} // namespace zarnivo
