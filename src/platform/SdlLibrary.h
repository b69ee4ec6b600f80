#pragma once

#include "platform/SharedLibrary.h"

#include <SDL.h>
#include <memory>
#include <string>

// Every SDL function the game (and its tests) calls. Each has a definition of the same name
// in SdlLibrary.cpp that calls through the table, so the window's code calls SDL as usual and
// the program itself is linked against no SDL.
#define ZARNIVO_SDL_FUNCTIONS(X)                                                                             \
    X(SDL_InitSubSystem)                                                                                     \
    X(SDL_QuitSubSystem)                                                                                     \
    X(SDL_GetError)                                                                                          \
    X(SDL_SetHint)                                                                                           \
    X(SDL_ShowSimpleMessageBox)                                                                              \
    X(SDL_GetDisplayUsableBounds)                                                                            \
    X(SDL_CreateWindow)                                                                                      \
    X(SDL_DestroyWindow)                                                                                     \
    X(SDL_GetWindowSize)                                                                                     \
    X(SDL_GetWindowFlags)                                                                                    \
    X(SDL_SetWindowFullscreen)                                                                               \
    X(SDL_SetWindowIcon)                                                                                     \
    X(SDL_CreateRGBSurfaceWithFormatFrom)                                                                    \
    X(SDL_FreeSurface)                                                                                       \
    X(SDL_GL_SetAttribute)                                                                                   \
    X(SDL_GL_CreateContext)                                                                                  \
    X(SDL_GL_DeleteContext)                                                                                  \
    X(SDL_GL_GetCurrentContext)                                                                              \
    X(SDL_GL_GetDrawableSize)                                                                                \
    X(SDL_GL_SetSwapInterval)                                                                                \
    X(SDL_GL_SwapWindow)                                                                                     \
    X(SDL_PollEvent)                                                                                         \
    X(SDL_PushEvent)                                                                                         \
    X(SDL_GetKeyName)                                                                                        \
    X(SDL_GameControllerOpen)                                                                                \
    X(SDL_GameControllerClose)                                                                               \
    X(SDL_GameControllerGetJoystick)                                                                         \
    X(SDL_JoystickInstanceID)

namespace zarnivo {

// SDL2, opened by the first SDL call — the window opening, on screen or offscreen. When it
// cannot be, every call fails the way SDL's own do (SDL_GetError tells why), so the window
// does not open and the game goes on without one.
struct SdlLibrary {
    static constexpr const char* kSoname = "libSDL2-2.0.so.0";

    ZARNIVO_SDL_FUNCTIONS(ZARNIVO_LIBRARY_SLOT)

    // The library, loaded at the first call; null when it cannot be, with the reason in `why`
    // (the same at every call).
    static const SdlLibrary* Get(std::string& why);
    // A table of the library `soname`; null, with the reason, when it or a function is missing.
    static std::unique_ptr<const SdlLibrary> Load(const std::string& soname, std::string& error);
};

} // namespace zarnivo
