#include "platform/UserDirs.h"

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

} // namespace zarnivo
