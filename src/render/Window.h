#pragma once

#include <glm/vec2.hpp>
#include <string>

struct SDL_Window;

namespace zarnivo {

class InputMapper;

// The game's SDL window with its GL 3.3 core context, or — offscreen — a hidden one on
// SDL's offscreen driver (EGL, no display needed) whose context draws into pictures only.
class Window {
public:
    struct Options {
        std::string title = "Zarnivo";
        int width = 480; // portrait by default; any size works
        int height = 800;
        bool offscreen = false;
        bool vsync = true;
        bool fullscreen = false; // desktop fullscreen from the start
    };

    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    bool Open(const Options& options, std::string& error);
    bool isOpen() const { return context_ != nullptr; }

    // Hands every waiting event to the input, after telling it the window's size when that
    // changed (a resize, a move to a screen of another pixel density), and toggles
    // fullscreen when the player asks (F11, Alt+Enter). False once the player closes the
    // window.
    bool PollEvents(InputMapper& input);
    // Desktop fullscreen (the screen's own mode, no mode switch) or back to the window.
    void SetFullscreen(bool on);
    bool fullscreen() const;
    bool minimised() const;
    void SwapBuffers();
    void SetVsync(bool on);

    // The size in pixels to draw at (larger than the window's size on high-DPI screens).
    int drawableWidth() const;
    int drawableHeight() const;

    // Whether an X11 or Wayland display is there to open a visible window on.
    static bool DisplayAvailable();
    // A modal error box on the desktop (it waits for the player to close it).
    static void ShowError(const std::string& title, const std::string& text);
    // The asked size shrunk, keeping its shape, to fit inside `usable` (the display less its
    // panels and docks, with room for the title bar): a tall window on a short screen.
    static glm::ivec2 FitSize(glm::ivec2 asked, glm::ivec2 usable);

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    bool controllersStarted_ = false;
    glm::ivec2 points_{0}, pixels_{0}; // the size last told to the input
};

} // namespace zarnivo
