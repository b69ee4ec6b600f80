#pragma once

#include "platform/GameSettings.h"

#include <string>

namespace zarnivo {

// Reads a TOML settings file over the built-in settings. Every key is a field of
// GameSettings by its own name; a key that is absent keeps its value.
class SettingsFile {
public:
    // On success fills out and returns true. On failure returns false, leaves out as it
    // was and puts into error a message naming the file and the key at fault. No message
    // ever shows the cipher key, not even a rejected one.
    static bool Load(const std::string& path, GameSettings& out, std::string& error);
};

} // namespace zarnivo
