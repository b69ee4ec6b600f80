#include "render/InputMapper.h"

#include "engine/input/Input.h"

#include <SDL.h>

namespace zarnivo {

namespace {
constexpr Input::TouchPhase kBegan = Input::TouchPhase::began;
constexpr Input::TouchPhase kMoved = Input::TouchPhase::moved;
constexpr Input::TouchPhase kEnded = Input::TouchPhase::ended;
} // namespace

void InputMapper::SetWindowSize(glm::ivec2 points, glm::ivec2 pixels) {
    if (points.x <= 0 || points.y <= 0 || pixels.x <= 0 || pixels.y <= 0) return; // a minimised window
    points_ = glm::vec2(points);
    pixels_ = glm::vec2(pixels);
    Input::SetScreenSize(pixels_);
}

glm::vec2 InputMapper::FromPoints(float x, float y) const {
    const glm::vec2 scale = pixels_ / points_;
    return {x * scale.x, pixels_.y - y * scale.y};
}

glm::vec2 InputMapper::FromNormalised(float x, float y) const {
    return {x * pixels_.x, (1.0f - y) * pixels_.y};
}

void InputMapper::Touch(Input::TouchPhase phase, glm::vec2 position) {
    lastPosition_ = position;
    Input::QueueTouch(phase, position);
}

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

void InputMapper::LoseFocus() {
    focusLost_ = true;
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
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
            LoseFocus();
        break;
    case SDL_KEYDOWN: {
        if (e.key.repeat) break;
        const bool enter = e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER;
        if (e.key.keysym.sym == SDLK_F11 || (enter && (e.key.keysym.mod & KMOD_ALT))) {
            fullscreenToggle_ = true;
            break;
        }
        switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            Input::PressBack();
            break;
        case SDLK_LEFT:
        case SDLK_a:
            Swipe({-1.0f, 0.0f});
            break;
        case SDLK_RIGHT:
        case SDLK_d:
            Swipe({1.0f, 0.0f});
            break;
        case SDLK_UP:
        case SDLK_w:
            Swipe({0.0f, 1.0f});
            break;
        case SDLK_DOWN:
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
    // A touch screen also reports its fingers as a mouse; those copies are left out.
    case SDL_MOUSEBUTTONDOWN:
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
    if (steps_.empty() || pointer_ != Pointer::none) return;
    const Step step = steps_.front();
    steps_.pop_front();
    keyFingerDown_ = step.phase != kEnded;
    Input::QueueTouch(step.phase, step.position);
}

bool InputMapper::TakeFullscreenToggle() {
    const bool toggle = fullscreenToggle_;
    fullscreenToggle_ = false;
    return toggle;
}

bool InputMapper::TakeFocusLost() {
    const bool lost = focusLost_;
    focusLost_ = false;
    return lost;
}

} // namespace zarnivo
