/*
 * Defines SDL's own C functions and forwards them to a table of pointers filled from the shared
 * library at run time, so callers use SDL as if it were linked. A call passes through Call or Run
 * to the cached table, which is loaded on first use. Without the library, functions with a result
 * return a fallback that reads as failure or as nothing there, and the others do nothing. A
 * further SDL function needs both a slot in the function list and a wrapper here.
 */
#include "platform/SdlLibrary.h"

namespace zarnivo {

std::unique_ptr<const SdlLibrary> SdlLibrary::Load(const std::string& soname, std::string& error) {
    return LoadLibraryTable<SdlLibrary>(soname, error, [](SharedLibrary& library, SdlLibrary& table) {
        ZARNIVO_SDL_FUNCTIONS(ZARNIVO_LIBRARY_BIND)
    });
}

const SdlLibrary* SdlLibrary::Get(std::string& why) {
    // Declared before the table because loading writes into it. Both are static, so loading is
    // tried once, and a failure is remembered with its reason for later callers.
    static std::string error;
    // Never freed: the library stays loaded too, and windows may close late at exit.
    static const SdlLibrary* const table = Load(kSoname, error).release();
    why = error;
    return table;
}

namespace {

const SdlLibrary* Sdl() {
    // Keeps the pointer, null included, so that forwarded calls skip the copy of the reason that
    // Get() makes each time.
    static const SdlLibrary* const table = [] {
        std::string why;
        return SdlLibrary::Get(why);
    }();
    return table;
}

// SDL's function `Slot` with `args`, or `failed` without the library (nothing, for Run).
template <auto Slot, class Result, class... Args> Result Call(Result failed, Args... args) {
    // Result is deduced from the fallback, so the fallback must have the function's own return
    // type. That is why null pointers are cast at the call sites: a bare nullptr would make Result
    // nullptr_t, and the real pointer could not be returned.
    const SdlLibrary* sdl = Sdl();
    return sdl ? (sdl->*Slot)(args...) : failed;
}

template <auto Slot, class... Args> void Run(Args... args) {
    if (const SdlLibrary* sdl = Sdl()) (sdl->*Slot)(args...);
}

} // namespace

} // namespace zarnivo

using zarnivo::Call;
using zarnivo::Run;
using zarnivo::SdlLibrary;

extern "C" {

int SDL_InitSubSystem(Uint32 flags) {
    // SDL reports failure with a negative number, so a missing library reaches the caller as an
    // ordinary failed start.
    return Call<&SdlLibrary::SDL_InitSubSystem>(-1, flags);
}

void SDL_QuitSubSystem(Uint32 flags) {
    Run<&SdlLibrary::SDL_QuitSubSystem>(flags);
}

const char* SDL_GetError(void) {
    // Without the library, what kept it from loading.
    static const std::string why = [] {
        std::string error;
        SdlLibrary::Get(error);
        return error;
    }();
    // The text is static because the returned pointer must outlive this call.
    return Call<&SdlLibrary::SDL_GetError>(why.c_str());
}

SDL_bool SDL_SetHint(const char* name, const char* value) {
    return Call<&SdlLibrary::SDL_SetHint>(SDL_FALSE, name, value);
}

int SDL_ShowSimpleMessageBox(Uint32 flags, const char* title, const char* message, SDL_Window* window) {
    return Call<&SdlLibrary::SDL_ShowSimpleMessageBox>(-1, flags, title, message, window);
}

int SDL_GetDisplayUsableBounds(int displayIndex, SDL_Rect* rect) {
    return Call<&SdlLibrary::SDL_GetDisplayUsableBounds>(-1, displayIndex, rect);
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    return Call<&SdlLibrary::SDL_CreateWindow>(static_cast<SDL_Window*>(nullptr), title, x, y, w, h, flags);
}

void SDL_DestroyWindow(SDL_Window* window) {
    Run<&SdlLibrary::SDL_DestroyWindow>(window);
}

void SDL_GetWindowSize(SDL_Window* window, int* w, int* h) {
    // Without the library w and h are left untouched, so a caller that may run that way sets them
    // beforehand.
    Run<&SdlLibrary::SDL_GetWindowSize>(window, w, h);
}

Uint32 SDL_GetWindowFlags(SDL_Window* window) {
    // Typed as Uint32 so that Result matches SDL's return type; a plain 0 would deduce int.
    return Call<&SdlLibrary::SDL_GetWindowFlags>(Uint32{0}, window);
}

int SDL_SetWindowFullscreen(SDL_Window* window, Uint32 flags) {
    return Call<&SdlLibrary::SDL_SetWindowFullscreen>(-1, window, flags);
}

void SDL_SetWindowIcon(SDL_Window* window, SDL_Surface* icon) {
    Run<&SdlLibrary::SDL_SetWindowIcon>(window, icon);
}

SDL_Surface* SDL_CreateRGBSurfaceWithFormatFrom(void* pixels, int width, int height, int depth, int pitch,
                                                Uint32 format) {
    return Call<&SdlLibrary::SDL_CreateRGBSurfaceWithFormatFrom>(static_cast<SDL_Surface*>(nullptr), pixels,
                                                                 width, height, depth, pitch, format);
}

void SDL_FreeSurface(SDL_Surface* surface) {
    Run<&SdlLibrary::SDL_FreeSurface>(surface);
}

int SDL_GL_SetAttribute(SDL_GLattr attr, int value) {
    return Call<&SdlLibrary::SDL_GL_SetAttribute>(-1, attr, value);
}

SDL_GLContext SDL_GL_CreateContext(SDL_Window* window) {
    return Call<&SdlLibrary::SDL_GL_CreateContext>(SDL_GLContext{nullptr}, window);
}

void SDL_GL_DeleteContext(SDL_GLContext context) {
    Run<&SdlLibrary::SDL_GL_DeleteContext>(context);
}

SDL_GLContext SDL_GL_GetCurrentContext(void) {
    return Call<&SdlLibrary::SDL_GL_GetCurrentContext>(SDL_GLContext{nullptr});
}

void SDL_GL_GetDrawableSize(SDL_Window* window, int* w, int* h) {
    // As with the window size, the outputs keep their old values without the library.
    Run<&SdlLibrary::SDL_GL_GetDrawableSize>(window, w, h);
}

int SDL_GL_SetSwapInterval(int interval) {
    return Call<&SdlLibrary::SDL_GL_SetSwapInterval>(-1, interval);
}

void SDL_GL_SwapWindow(SDL_Window* window) {
    Run<&SdlLibrary::SDL_GL_SwapWindow>(window);
}

int SDL_PollEvent(SDL_Event* event) {
    // 0 means an empty queue, which ends a loop that polls until nothing is left; -1 would count
    // as true and keep it spinning.
    return Call<&SdlLibrary::SDL_PollEvent>(0, event);
}

int SDL_PushEvent(SDL_Event* event) {
    // Here 0 would mean that the event was filtered out, so failure is -1.
    return Call<&SdlLibrary::SDL_PushEvent>(-1, event);
}

const char* SDL_GetKeyName(SDL_Keycode key) {
    // Empty rather than null, as SDL itself answers for a key without a name, so the result can go
    // straight into a string.
    return Call<&SdlLibrary::SDL_GetKeyName>("", key);
}

SDL_GameController* SDL_GameControllerOpen(int joystickIndex) {
    return Call<&SdlLibrary::SDL_GameControllerOpen>(static_cast<SDL_GameController*>(nullptr),
                                                     joystickIndex);
}

void SDL_GameControllerClose(SDL_GameController* controller) {
    Run<&SdlLibrary::SDL_GameControllerClose>(controller);
}

SDL_Joystick* SDL_GameControllerGetJoystick(SDL_GameController* controller) {
    return Call<&SdlLibrary::SDL_GameControllerGetJoystick>(static_cast<SDL_Joystick*>(nullptr), controller);
}

SDL_JoystickID SDL_JoystickInstanceID(SDL_Joystick* joystick) {
    // SDL numbers joystick instances from 0, so -1 matches no real one.
    return Call<&SdlLibrary::SDL_JoystickInstanceID>(SDL_JoystickID{-1}, joystick);
}

} // extern "C"
