/*
 * Turns SDL events into the single touch, back key and focus commands the game reads. Real
 * pointers go through Touch to Input at once, while key and controller gestures become steps in
 * steps_, which Frame plays one per call. pointer_ and keyFingerDown_ keep the two sources apart:
 * a press is refused during a half-played touch, and Frame holds its steps while a pointer is
 * down. With navigating_ set, arrows, D-pad and stick fill focusCommands_ instead, which Navigate
 * empties. Toggles and focus changes are flags held until their Take method reads them.
 */
#include "render/InputMapper.h"

#include "engine/input/Input.h"
#include "engine/ui/UiFocus.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace zarnivo {

namespace {
constexpr Input::TouchPhase kBegan = Input::TouchPhase::began;
constexpr Input::TouchPhase kMoved = Input::TouchPhase::moved;
constexpr Input::TouchPhase kEnded = Input::TouchPhase::ended;
} // namespace

void InputMapper::SetWindowSize(glm::ivec2 points, glm::ivec2 pixels) {
    // Keeping the last good sizes also keeps FromPoints from dividing by zero.
    if (points.x <= 0 || points.y <= 0 || pixels.x <= 0 || pixels.y <= 0) return; // a minimised window
    points_ = glm::vec2(points);
    pixels_ = glm::vec2(pixels);
    Input::SetScreenSize(pixels_);
}

// Scales, then flips y: with 480x800 points on 960x1600 pixels the scale is 2, and point (10, 20)
// becomes (20, 1600 - 40 = 1560).
glm::vec2 InputMapper::FromPoints(float x, float y) const {
    const glm::vec2 scale = pixels_ / points_;
    return {x * scale.x, pixels_.y - y * scale.y};
}

glm::vec2 InputMapper::FromNormalised(float x, float y) const {
    return {x * pixels_.x, (1.0f - y) * pixels_.y};
}

InputMapper::~InputMapper() {
    for (void* c : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
}

void InputMapper::Navigate(Scene& scene) {
    for (const FocusCommand c : focusCommands_) {
        if (c == FocusCommand::press)
            UiFocus::Press(scene);
        else
            UiFocus::Move(scene, c == FocusCommand::next ? 1 : -1);
    }
    focusCommands_.clear();
    UiFocus::Focused(scene);
}

// A swipe in a run; a step of the focus while navigating (up and left go back). WASD keep
// swiping either way: only the arrows navigate.
void InputMapper::Direction(glm::vec2 direction) {
    if (navigating_) {
        focusCommands_.push_back(direction.x > 0.0f || direction.y < 0.0f ? FocusCommand::next
                                                                           : FocusCommand::previous);
        return;
    }
    Swipe(direction);
}

void InputMapper::ControllerButton(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        Direction({-1.0f, 0.0f});
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        Direction({1.0f, 0.0f});
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        Direction({0.0f, 1.0f});
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        Direction({0.0f, -1.0f});
        break;
    case SDL_CONTROLLER_BUTTON_A:
        if (navigating_)
            focusCommands_.push_back(FocusCommand::press);
        else
            DoubleTap();
        break;
    case SDL_CONTROLLER_BUTTON_B:
        Input::PressBack();
        break;
    case SDL_CONTROLLER_BUTTON_START:
        if (!navigating_) Input::PressBack(); // the back key pauses a run
        break;
    default:
        break;
    }
}

// The stick swipes once each time it is pushed well out, and again only after it came
// most of the way back: held over, it is one swipe, not one a frame.
void InputMapper::ControllerStick(int axis, float value) {
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = value;
    if (axis == SDL_CONTROLLER_AXIS_LEFTY) stick_.y = -value; // SDL's y points down
    constexpr float kOut = 0.6f, kBack = 0.3f;
    const float reach = std::max(std::abs(stick_.x), std::abs(stick_.y));
    // The gap between the two limits stops jitter from repeating a swipe: 0.7 swipes, 0.4 still
    // counts as out, 0.2 rearms. Swinging to another direction without coming back gives nothing.
    if (stickOut_) {
        stickOut_ = reach > kBack;
        return;
    }
    if (reach < kOut) return;
    stickOut_ = true;
    // The longer axis wins, and an exact diagonal counts as horizontal.
    if (std::abs(stick_.x) >= std::abs(stick_.y))
        Direction({stick_.x > 0.0f ? 1.0f : -1.0f, 0.0f});
    else
        Direction({0.0f, stick_.y > 0.0f ? 1.0f : -1.0f});
}

// Real pointers come through here. Key gestures go straight from Frame to Input::QueueTouch, so
// they neither clear the focus ring nor change lastPosition_.
void InputMapper::Touch(Input::TouchPhase phase, glm::vec2 position) {
    if (phase == kBegan) UiFocus::Clear(); // a finger or the mouse is back: no focus ring
    lastPosition_ = position;
    Input::QueueTouch(phase, position);
}

// Queues kSwipeFrames steps behind those already waiting. On a 480x800 screen a swipe right starts
// at (240, 400) and travels 0.4 * 480 = 192: the moves land at x 304, 368 and 432, and the finger
// lifts at 432.
void InputMapper::Swipe(glm::vec2 direction) {
    const glm::vec2 centre = pixels_ * 0.5f;
    const glm::vec2 reach = direction * pixels_ * kSwipeReach;
    steps_.push_back({kBegan, centre});
    constexpr int moves = kSwipeFrames - 2;
    for (int i = 1; i <= moves; ++i)
        steps_.push_back({kMoved, centre + reach * (static_cast<float>(i) / moves)});
    steps_.push_back({kEnded, centre + reach});
}

void InputMapper::DoubleTap() {
    const glm::vec2 centre = pixels_ * 0.5f;
    for (int i = 0; i < 2; ++i) {
        steps_.push_back({kBegan, centre});
        steps_.push_back({kEnded, centre});
    }
}

// May run twice for one departure, as minimising can also report lost focus; by then pointer_ is
// none, so the touch ends just once.
void InputMapper::LoseFocus() {
    focusLost_ = true;
    away_ = true;
    // The button comes up where nobody sees it: the finger must not stay down.
    if (pointer_ != Pointer::none) Touch(kEnded, lastPosition_);
    pointer_ = Pointer::none;
}

void InputMapper::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        LoseFocus();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        ComeBack();
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
            LoseFocus();
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
            ComeBack();
        break;
    case SDL_KEYDOWN: {
        // A held key acts once; without this its repeats would pile up swipes in steps_.
        if (e.key.repeat) break;
        const bool enter = e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER;
        // Tested before the key switch below, so that Alt+Enter does not also press the focused
        // button.
        if (e.key.keysym.sym == SDLK_F11 || (enter && (e.key.keysym.mod & KMOD_ALT))) {
            fullscreenToggle_ = true;
            break;
        }
        if (e.key.keysym.sym == SDLK_F3) {
            overlayToggle_ = true;
            break;
        }
        switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            Input::PressBack();
            break;
        case SDLK_TAB:
            focusCommands_.push_back(e.key.keysym.mod & KMOD_SHIFT ? FocusCommand::previous : FocusCommand::next);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (navigating_) focusCommands_.push_back(FocusCommand::press);
            break;
        case SDLK_LEFT:
            Direction({-1.0f, 0.0f});
            break;
        case SDLK_RIGHT:
            Direction({1.0f, 0.0f});
            break;
        case SDLK_UP:
            Direction({0.0f, 1.0f});
            break;
        case SDLK_DOWN:
            Direction({0.0f, -1.0f});
            break;
        case SDLK_a:
            Swipe({-1.0f, 0.0f});
            break;
        case SDLK_d:
            Swipe({1.0f, 0.0f});
            break;
        case SDLK_w:
            Swipe({0.0f, 1.0f});
            break;
        case SDLK_s:
            Swipe({0.0f, -1.0f});
            break;
        case SDLK_SPACE:
            DoubleTap();
            break;
        default:
            break;
        }
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // Here cdevice.which is a device index; in the removal event below it is an instance id,
        // hence the comparison through the joystick.
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) controllers_.push_back(c);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        // The predicate closes the controller as it picks it for erasing, so the destructor does
        // not close it a second time.
        std::erase_if(controllers_, [&](void* c) {
            auto* pad = static_cast<SDL_GameController*>(c);
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != e.cdevice.which) return false;
            SDL_GameControllerClose(pad);
            return true;
        });
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        ControllerButton(e.cbutton.button);
        break;
    case SDL_CONTROLLERAXISMOTION:
        // SDL's axis runs from -32768 to 32767, so one extreme comes out a hair past -1, which
        // makes no difference to the thresholds in ControllerStick.
        ControllerStick(e.caxis.axis, static_cast<float>(e.caxis.value) / 32767.0f);
        break;
    // A touch screen also reports its fingers as a mouse; those copies are left out.
    case SDL_MOUSEBUTTONDOWN:
        // A press refused by CanPress is dropped, not delayed: pointer_ does not become mouse, so
        // the motion and release that follow are ignored too.
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && CanPress()) {
            pointer_ = Pointer::mouse;
            Touch(kBegan, FromPoints(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        break;
    case SDL_MOUSEMOTION:
        if (pointer_ == Pointer::mouse && e.motion.which != SDL_TOUCH_MOUSEID)
            Touch(kMoved, FromPoints(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && pointer_ == Pointer::mouse) {
            pointer_ = Pointer::none;
            Touch(kEnded, FromPoints(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        break;
    case SDL_FINGERDOWN:
        // The first finger down owns the touch through fingerId_; later fingers fail CanPress, and
        // their motion and release fail the id check.
        if (CanPress()) {
            pointer_ = Pointer::finger;
            fingerId_ = e.tfinger.fingerId;
            Touch(kBegan, FromNormalised(e.tfinger.x, e.tfinger.y));
        }
        break;
    case SDL_FINGERMOTION:
        if (pointer_ == Pointer::finger && e.tfinger.fingerId == fingerId_)
            Touch(kMoved, FromNormalised(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERUP:
        if (pointer_ == Pointer::finger && e.tfinger.fingerId == fingerId_) {
            pointer_ = Pointer::none;
            Touch(kEnded, FromNormalised(e.tfinger.x, e.tfinger.y));
        }
        break;
    default:
        break;
    }
}

void InputMapper::Frame() {
    // Steps are held here, not lost, while a real pointer is down.
    if (steps_.empty() || pointer_ != Pointer::none) return;
    const Step step = steps_.front();
    steps_.pop_front();
    // True from the began step until the ended one is taken, which is what closes CanPress to real
    // pointers in between.
    keyFingerDown_ = step.phase != kEnded;
    Input::QueueTouch(step.phase, step.position);
}

// Reading clears the flag, so several presses before one read count as one. The other Take methods
// work alike.
bool InputMapper::TakeFullscreenToggle() {
    const bool toggle = fullscreenToggle_;
    fullscreenToggle_ = false;
    return toggle;
}

bool InputMapper::TakeOverlayToggle() {
    const bool toggle = overlayToggle_;
    overlayToggle_ = false;
    return toggle;
}

// Back only after being away: the first focus of a new window is no return.
void InputMapper::ComeBack() {
    if (!away_) return;
    away_ = false;
    resumed_ = true;
}

bool InputMapper::TakeResumed() {
    const bool resumed = resumed_;
    resumed_ = false;
    return resumed;
}

bool InputMapper::TakeFocusLost() {
    const bool lost = focusLost_;
    focusLost_ = false;
    return lost;
}

} // namespace zarnivo
