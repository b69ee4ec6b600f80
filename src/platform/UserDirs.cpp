/*
 * Works out folder paths from environment variables and returns them as strings, without checking
 * that the folders exist. Config and State share one helper; Videos can also run a shell command,
 * in which case the caller waits for that process to end. When nothing usable is set or answered,
 * the paths start at the working directory.
 */
#include "platform/UserDirs.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace zarnivo {

namespace {
std::string Under(const char* variable, const char* homeRelative) {
    std::filesystem::path base;
    // A relative value is to be ignored, as if it were not set.
    if (const char* xdg = std::getenv(variable); xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / homeRelative;
    else
        base = ".";
    return (base / "zarnivo").string();
}
} // namespace

std::string UserDirs::Config() {
    return Under("XDG_CONFIG_HOME", ".config");
}

std::string UserDirs::State() {
    return Under("XDG_STATE_HOME", ".local/state");
}

std::string UserDirs::Videos() {
    std::filesystem::path base;
    const char* home = std::getenv("HOME");
    if (const char* xdg = std::getenv("XDG_VIDEOS_DIR"); xdg && *xdg == '/') {
        base = xdg;
    } else if (FILE* pipe = ::popen("xdg-user-dir VIDEOS 2>/dev/null", "r")) {
        char line[4096] = {};
        const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
        ::pclose(pipe);
        // The answer ends in a newline: "/home/u/Videos/\n" becomes "/home/u/Videos". Dropping
        // slashes also lets "/home/u/" match a HOME of "/home/u", and turns a bare "/" into an
        // empty name, which is rejected below.
        std::string named = read ? line : "";
        while (!named.empty() && (named.back() == '\n' || named.back() == '/')) named.pop_back();
        // Without a videos folder of its own the tool answers with the home folder.
        if (named.starts_with('/') && (!home || std::filesystem::path(named) != std::filesystem::path(home)))
            base = named;
    }
    if (base.empty()) base = home && *home ? std::filesystem::path(home) / "Videos" : std::filesystem::path(".");
    return (base / "Zarnivo").string();
}

} // namespace zarnivo
