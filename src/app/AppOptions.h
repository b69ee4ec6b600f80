#pragma once

#include "platform/Device.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zarnivo {

// What the command line asks of this launch.
struct AppOptions {
    bool headless = false;
    std::string prefsPath;    // empty: the user's data folder
    std::string settingsPath; // empty: built-in settings
    std::optional<std::string> deviceId;
    std::optional<std::string> language;
    std::optional<LocalDateTime> now; // a fixed local time for the device clock
    std::uint64_t seed = 1;
    std::optional<double> seconds;
    std::optional<long> frames;
    float frameTime = 1.0f / 60.0f;
    std::string tracePath;
    bool printState = false;
    std::string screenshotPath; // write a PNG of the main scene and stop
    double screenshotAt = 0.0;  // simulated seconds before the picture is taken
    int screenWidth = 480;      // headless screen and window size (portrait by default)
    int screenHeight = 800;
    std::string dataDir;   // the game's data folder; empty: the one built in
    std::string inputPath; // timed input script (see InputScript)
    bool autoplay = false; // the bot plays
    bool online = false;   // headless runs talk to the services too
    bool timings = false;  // at exit, say on standard error how long boot, frames and exit took

    // Parses argv; false when the launch stops here: with the help or version text and exit
    // code 0, or with what is wrong (without the program's name) and the exit code to use.
    bool Parse(int argc, char** argv, std::string& message, int& exitCode);

    // What `--help` says to players before the options: the controls, where the save is,
    // where to report problems, and the clock the timed options count on.
    static std::string PlayerHelp();
    // "zarnivo 0.1", what `--version` prints.
    static std::string VersionText();

    // "2026-12-22T18:30:00" or "2026-12-22 18:30:00", exactly so: a day that is on the
    // calendar, in the years 1970 to 9999.
    static std::optional<LocalDateTime> ParseDateTime(const std::string& text);
    // "480x800" to a width and height, each 1 to 8192.
    static bool ParseScreenSize(const std::string& text, int& width, int& height);
};

} // namespace zarnivo
