/*
 * Opens an SDL window with an OpenGL 3.3 core context, visible or hidden for offscreen use, and
 * passes its events and size on to an InputMapper. Open comes first, since polling, swapping and
 * the size queries work on the window it makes. PollEvents remembers the last size it reported in
 * points_ and pixels_, and reports again only on a change. Whatever Open managed to start is taken
 * down by the destructor, so its early returns clean up nothing themselves.
 */
#include "render/Window.h"

#include "render/InputMapper.h"
#include "render/KeepGlDriver.h"
#include "render/ui/AppIcon.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace zarnivo {

// Runs in the reverse order of Open: the context goes before its window, and the window before the
// video subsystem. Each step is skipped if Open never got that far.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::DisplayAvailable() {
    // A variable that is set but empty counts as no display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

void Window::ShowError(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

bool Window::Open(const Options& options, std::string& error) {
    KeepGlDriverLoaded();
    // Without this SDL quietly falls back to its offscreen driver when there is no
    // display, and the game would run in a window nobody can see.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, options.offscreen ? "offscreen" : "");
    if (!options.offscreen && !DisplayAvailable()) {
        error = "no display found (DISPLAY and WAYLAND_DISPLAY are not set)";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError();
        return false;
    }
    // Noted right after the start, so the destructor stops video even when a later step of Open
    // fails.
    videoStarted_ = true;
    // Controllers are a bonus: without the subsystem the game plays on with keys and mouse.
    if (!options.offscreen) controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The sun's shadows mark each pixel once with the stencil, so overlaps do not darken.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    glm::ivec2 size{options.width, options.height};
    // If the display's bounds cannot be read, the asked size stands.
    if (SDL_Rect usable; !options.offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0)
        size = FitSize(size, {usable.w, usable.h});
    if (options.fullscreen && !options.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                               size.y, flags);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    if (!options.offscreen) {
        // The task bar's picture of the window; the installed desktop entry shows the same.
        std::vector<unsigned char> icon = AppIcon::Paint(64);
        // The surface borrows the pixels in `icon` rather than copying them, so the vector has to
        // outlive it. Rows are 64 × 4 = 256 bytes apart.
        if (SDL_Surface* surface = icon.empty() ? nullptr
                                                : SDL_CreateRGBSurfaceWithFormatFrom(icon.data(), 64, 64, 32, 64 * 4,
                                                                                     SDL_PIXELFORMAT_RGBA32)) {
            SDL_SetWindowIcon(window_, surface);
            SDL_FreeSurface(surface);
        }
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot make an OpenGL 3.3 context: ") + SDL_GetError();
        return false;
    }
    // The swap interval belongs to the current context, so this has to follow its creation.
    SetVsync(options.vsync);
    return true;
}

bool Window::PollEvents(InputMapper& input) {
    SDL_Event event;
    // Points are the window's own units and pixels are what GL draws. On a high-density display
    // they can differ, for example 1280 × 720 points over 2560 × 1440 pixels, so a change in
    // either one is reported.
    const auto sync = [&] {
        glm::ivec2 points, pixels;
        SDL_GetWindowSize(window_, &points.x, &points.y);
        SDL_GL_GetDrawableSize(window_, &pixels.x, &pixels.y);
        if (points == points_ && pixels == pixels_) return;
        points_ = points;
        pixels_ = pixels;
        input.SetWindowSize(points, pixels);
    };
    // Ahead of the queue, so the first events are already handled with the current size.
    sync();
    while (SDL_PollEvent(&event)) {
        // The size is brought up to date before the event is handed on, so events queued behind a
        // resize meet the new size.
        if (event.type == SDL_WINDOWEVENT) sync();
        input.Handle(event);
    }
    // Looked at once the queue is empty; the second sync passes on a size that the switch has
    // already changed.
    if (input.TakeFullscreenToggle()) {
        SetFullscreen(!fullscreen());
        sync();
    }
    return !input.quitRequested();
}

void Window::SetFullscreen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::fullscreen() const {
    // The desktop fullscreen value has more than one bit and includes the plain fullscreen one, so
    // the whole mask is compared rather than tested for non-zero.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool Window::minimised() const {
    // A hidden window counts too, which includes one opened offscreen.
    return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

// Shrinks the asked size to the usable area in its own proportions and never enlarges it. Asked
// 2000 × 1000 with 1020 × 1040 usable leaves room for 1000 × 1000, so the scale is 0.5 and the
// result 1000 × 500.
glm::ivec2 Window::FitSize(glm::ivec2 asked, glm::ivec2 usable) {
    // The title bar and the frame are drawn outside the size SDL is given.
    constexpr int kFrame = 40;
    // At least 1 each way, so a tiny usable area cannot give a zero or negative scale.
    const glm::ivec2 room{std::max(usable.x - kFrame / 2, 1), std::max(usable.y - kFrame, 1)};
    if (asked.x <= room.x && asked.y <= room.y) return asked;
    const double scale = std::min(static_cast<double>(room.x) / asked.x, static_cast<double>(room.y) / asked.y);
    return {std::max(1, static_cast<int>(asked.x * scale)), std::max(1, static_cast<int>(asked.y * scale))};
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

void Window::SetVsync(bool on) {
    // Adaptive sync first; plain vsync where the driver has no adaptive mode.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

// In pixels rather than window points, which is the unit GL viewports use.
int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

} // namespace zarnivo
