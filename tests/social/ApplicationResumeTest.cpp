#include "app/ApplicationResume.h"
#include "render/InputMapper.h"
#include "social/FacebookFixture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace zarnivo {
namespace {

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// The window tells of a return only after it was away, once per return.
TEST(ApplicationResume, TheWindowComingBackIsAReturnOnlyAfterItWasAway) {
    InputMapper mapper;
    mapper.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(mapper.TakeResumed()) << "a new window's first focus";
    struct Case {
        Uint8 away, back;
    };
    for (const Case c : {Case{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                         Case{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}}) {
        mapper.Handle(WindowEvent(c.away));
        EXPECT_FALSE(mapper.TakeResumed());
        mapper.Handle(WindowEvent(c.back));
        // Restored windows also get the focus back: still one return.
        mapper.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
        EXPECT_TRUE(mapper.TakeResumed());
        EXPECT_FALSE(mapper.TakeResumed());
    }
    SDL_Event background{}, foreground{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    foreground.type = SDL_APP_DIDENTERFOREGROUND;
    mapper.Handle(background);
    mapper.Handle(foreground);
    EXPECT_TRUE(mapper.TakeResumed());
}

class ApplicationResumeSocial : public FacebookFixture {};

// The social network's controller activates the app again on a return, initialising the
// network first when it is not; a switched-off controller hears nothing.
TEST_F(ApplicationResumeSocial, TheActiveComponentsThatHandleItAreTold) {
    const int before = network.activations;
    SendApplicationResume(*scene);
    EXPECT_EQ(network.activations, before + 1);

    network.initialized = false;
    SendApplicationResume(*scene);
    Frames(3);
    EXPECT_TRUE(network.initialized);
    EXPECT_EQ(network.activations, before + 2);

    controller->gameObject().SetActive(false);
    SendApplicationResume(*scene);
    EXPECT_EQ(network.activations, before + 2);
}

} // namespace
} // namespace zarnivo
