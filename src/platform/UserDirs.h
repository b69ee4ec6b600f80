#pragma once

#include <string>

namespace zarnivo {

// The player's folders of this game, by the desktop's conventions: each is the XDG
// variable's folder when it is set to an absolute path, else the usual place under $HOME,
// with "zarnivo" at the end. Nothing is created.
struct UserDirs {
    // $XDG_CONFIG_HOME/zarnivo (~/.config/zarnivo): what the player writes (settings.toml).
    static std::string Config();
    // $XDG_STATE_HOME/zarnivo (~/.local/state/zarnivo): what the game remembers for itself
    // (the window, the log).
    static std::string State();
    // The desktop's videos folder with "Zarnivo" at the end: $XDG_VIDEOS_DIR, else what
    // `xdg-user-dir VIDEOS` names (when it names more than the home folder), else ~/Videos.
    static std::string Videos();
};

} // namespace zarnivo
