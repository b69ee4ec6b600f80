/*
 * Checks the size a window takes and the keys that switch it to fullscreen and back. The size rule
 * runs on plain numbers, while the rest needs a real window: a helper starts an Xvfb server,
 * DISPLAY points to it while the window lives, and keys go through SDL's event queue to the
 * window's polling. The server has to outlive the window, so it is declared first, outside the
 * window's block.
 */
#include "render/Window.h"

#include "render/InputMapper.h"

#include <SDL2/SDL.h>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace zarnivo {
namespace {

TEST(WindowFit, AskedSizeShrinksToTheUsableArea) {
    // In the second row 680 usable rows give a height of 640, which is 0.8 of 800; the same factor
    // takes 480 to 384.
    const struct {
        glm::ivec2 asked, usable, expected;
    } cases[] = {
        {{480, 800}, {1920, 1040}, {480, 800}}, // fits: kept
        {{480, 800}, {1280, 680}, {384, 640}},  // a 720-line screen less its panel: shape kept
        {{2000, 500}, {1000, 1000}, {980, 245}}, // too wide
        {{480, 800}, {10, 10}, {1, 1}},         // never nothing
    };
    for (const auto& c : cases) {
        const glm::ivec2 got = Window::FitSize(c.asked, c.usable);
        EXPECT_EQ(got.x, c.expected.x) << c.asked.x << "x" << c.asked.y << " in " << c.usable.x << "x" << c.usable.y;
        EXPECT_EQ(got.y, c.expected.y) << c.asked.x << "x" << c.asked.y << " in " << c.usable.x << "x" << c.usable.y;
    }
}

// A virtual X display of its own for the test, stopped with it.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            // Reached when Xvfb cannot be run. It ends the child without the exit handlers and
            // unflushed output it inherited from the test process.
            _exit(127);
        }
        // With the parent's write end closed, read reports end of file if Xvfb exits without
        // writing a number. Left open, the loop below would wait forever.
        close(fds[1]);
        char c = 0;
        while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number_ += c;
        close(fds[0]);
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    bool started() const { return pid_ > 0 && !number_.empty(); }
    std::string name() const { return ":" + number_; }

private:
    pid_t pid_ = -1;
    std::string number_;
};

void PressKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

// F11 and Alt+Enter switch desktop fullscreen on and off, and the first window of a tall
// game fits on a 720-line screen.
TEST(WindowOnADisplay, FullscreenTogglesAndTheFirstSizeFits) {
    VirtualDisplay display;
    if (!display.started()) GTEST_SKIP() << "Xvfb is not there";
    const char* previous = std::getenv("DISPLAY");
    // Copied, since setenv may overwrite the string getenv points to.
    const std::string saved = previous ? previous : "";
    setenv("DISPLAY", display.name().c_str(), 1);
    {
        Window window;
        InputMapper input;
        std::string error;
        ASSERT_TRUE(window.Open(Window::Options{}, error)) << error;
        EXPECT_LE(window.drawableHeight(), 720);
        EXPECT_FALSE(window.fullscreen());
        PressKey(SDLK_F11);
        EXPECT_TRUE(window.PollEvents(input));
        EXPECT_TRUE(window.fullscreen());
        PressKey(SDLK_RETURN, KMOD_LALT);
        window.PollEvents(input);
        EXPECT_FALSE(window.fullscreen());
        PressKey(SDLK_RETURN); // Enter alone is not a toggle
        window.PollEvents(input);
        EXPECT_FALSE(window.fullscreen());
    }
    if (previous)
        setenv("DISPLAY", saved.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

} // namespace
} // namespace zarnivo
