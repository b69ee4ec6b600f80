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
    bool backQueued = false;
    bool backDown = false;
    bool touching = false;
    glm::vec2 touchAt{0.0f};
};

InputState& State() {
    static InputState state;
    return state;
}

template <class T> std::vector<T*> FindAll(Scene& scene) {
    std::vector<T*> found;
    for (GameObject* root : scene.roots()) root->GetComponentsInChildren<T>(found);
    return found;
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
        for (Canvas* canvas : FindAll<Canvas>(scene)) canvas->screenSize = s.screen;
        s.sizedScene = &scene;
        s.sizedVersion = s.screenVersion;
    }
    s.backDown = s.backQueued;
    s.backQueued = false;
    if (s.queued.empty()) return;
    const std::vector<Touch> touches = std::move(s.queued);
    s.queued.clear();
    const std::vector<EventSystem*> systems = FindAll<EventSystem>(scene);
    for (const Touch& t : touches) {
        s.touchAt = t.position;
        s.touching = t.phase != TouchPhase::ended;
        for (EventSystem* system : systems) {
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
