#include "engine/input/Input.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace zarnivo {

namespace {

struct InputState {
    glm::vec2 screen{480.0f, 800.0f};
    // Bumped by every resize, so each scene's canvases learn the new size once.
    unsigned screenVersion = 1;
    const Scene* sizedScene = nullptr;
    unsigned sizedVersion = 0;
    std::vector<Input::Touch> queued;
    std::vector<Input::Touch> touches;  // the frame's touches, taken from `queued`
    std::vector<Canvas*> canvases;      // kept lists: a frame with touches allocates nothing
    std::vector<EventSystem*> systems;
    bool backQueued = false;
    bool backDown = false;
    bool touching = false;
    glm::vec2 touchAt{0.0f};
};

InputState& State() {
    static InputState state;
    return state;
}

} // namespace

glm::vec2 Input::ScreenSize() {
    return State().screen;
}

void Input::SetScreenSize(const glm::vec2& size) {
    InputState& s = State();
    if (size == s.screen) return;
    s.screen = size;
    ++s.screenVersion;
}

void Input::QueueTouch(TouchPhase phase, const glm::vec2& position) {
    State().queued.push_back({phase, position});
}

void Input::PressBack() {
    State().backQueued = true;
}

bool Input::GetBackKeyDown() {
    return State().backDown;
}

bool Input::touching() {
    return State().touching;
}

glm::vec2 Input::touchPosition() {
    return State().touchAt;
}

void Input::BeginFrame(Scene& scene) {
    InputState& s = State();
    // Walking the tree is only worth it when something changed: most frames have no touch.
    if (s.sizedScene != &scene || s.sizedVersion != s.screenVersion) {
        scene.FindActiveComponents(s.canvases);
        for (Canvas* canvas : s.canvases) canvas->screenSize = s.screen;
        s.sizedScene = &scene;
        s.sizedVersion = s.screenVersion;
    }
    s.backDown = s.backQueued;
    s.backQueued = false;
    if (s.queued.empty()) return;
    // Touches queued while these are handed out wait for the next frame.
    std::swap(s.touches, s.queued);
    s.queued.clear();
    scene.FindActiveComponents(s.systems);
    for (const Touch& t : s.touches) {
        s.touchAt = t.position;
        s.touching = t.phase != TouchPhase::ended;
        for (EventSystem* system : s.systems) {
            if (!system->isActiveAndEnabled()) continue;
            switch (t.phase) {
            case TouchPhase::began:
                system->PointerDown(t.position);
                break;
            case TouchPhase::moved:
                system->PointerMove(t.position);
                break;
            case TouchPhase::ended:
                system->PointerUp(t.position);
                break;
            }
        }
    }
}

void Input::EndFrame() {
    State().backDown = false;
}

void Input::Reset() {
    State() = InputState{};
}

} // namespace zarnivo
