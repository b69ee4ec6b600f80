#pragma once

#include <string>

namespace zarnivo {

// The game's one way to say something outside the screen. Warnings and errors go to
// standard error as "zarnivo: <message>", one line each; with a log file open, every
// message from `info` up goes there as well, stamped with the time and its level.
class Log {
public:
    enum class Level { debug, info, warning, error };

    // Opens (or goes on with) the rotating log file `path` (two old files of 1 MiB are kept);
    // false, with the reason, when it cannot be made, and the game logs to stderr alone.
    static bool OpenFile(const std::string& path, std::string& error);
    // Standard error only again (the file is closed).
    static void CloseFile();

    static void Write(Level level, const std::string& message);
    static void Debug(const std::string& message) { Write(Level::debug, message); }
    static void Info(const std::string& message) { Write(Level::info, message); }
    static void Warning(const std::string& message) { Write(Level::warning, message); }
    static void Error(const std::string& message) { Write(Level::error, message); }
};

} // namespace zarnivo
