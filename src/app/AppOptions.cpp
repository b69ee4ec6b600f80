#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace zarnivo {

std::optional<LocalDateTime> AppOptions::ParseDateTime(const std::string& text) {
    LocalDateTime t;
    char sep = 0;
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &t.year, &t.month, &t.day, &sep, &t.hour,
                    &t.minute, &t.second, &consumed) != 7 ||
        static_cast<std::size_t>(consumed) != text.size() || (sep != 'T' && sep != ' '))
        return std::nullopt;
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
        t.minute > 59 || t.second < 0 || t.second > 60)
        return std::nullopt;
    return t;
}

bool AppOptions::ParseScreenSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0, consumed = 0;
    if (std::sscanf(text.c_str(), "%5dx%5d%n", &w, &h, &consumed) != 2 ||
        static_cast<std::size_t>(consumed) != text.size() || w < 1 || h < 1 || w > 8192 || h > 8192)
        return false;
    width = w;
    height = h;
    return true;
}

bool AppOptions::Parse(int argc, char** argv, std::string& message, int& exitCode) {
    CLI::App app{"Zarnivo: run down the city, away from the policeman."};
    std::string deviceIdText, languageText, nowText;
    std::optional<double> secondsOpt;
    std::optional<long> framesOpt;
    float fps = 60.0f;
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast); // the last one given wins

    app.add_flag("--headless", headless, "Run without a window or sound: fixed frame time, seeded");
    app.add_option("--prefs", prefsPath, "Save file (SQLite)");
    app.add_option("--settings", settingsPath, "Settings file (TOML)")->check(CLI::ExistingFile);
    app.add_option("--device-id", deviceIdText, "Device identifier to use instead of this machine's");
    app.add_option("--language", languageText, "Device language by its English name, e.g. Russian");
    app.add_option("--now", nowText, "Fixed local date and time of the device, e.g. 2026-12-22T18:30:00");
    app.add_option("--seed", seed, "Seed of the game's random source");
    app.add_option("--seconds", secondsOpt, "Simulated seconds to run")->check(CLI::NonNegativeNumber);
    app.add_option("--frames", framesOpt, "Frames to run")->check(CLI::NonNegativeNumber);
    app.add_option("--fps", fps, "Frames per simulated second in headless runs")
        ->check(CLI::Range(1.0f, 1000.0f));
    app.add_option("--trace", tracePath, "Write the event trace (JSON lines) to this file");
    app.add_flag("--state", printState, "At exit, print the game state record as one JSON line");
    std::string screenText;
    app.add_option("--screenshot", screenshotPath, "Render the game offscreen and write a PNG to this file");
    app.add_option("--at", screenshotAt, "Simulated seconds before the screenshot is taken")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--screen", screenText, "Screen size in pixels, e.g. 480x800");
    app.add_option("--data", dataDir, "The game's data folder")->check(CLI::ExistingDirectory);
    app.add_option("--input", inputPath, "Play the timed inputs of this file (one per line)")
        ->check(CLI::ExistingFile);
    app.add_flag("--autoplay", autoplay, "Let the bot play: it reads the track ahead and swipes");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        exitCode = e.get_exit_code();
        message = exitCode == 0 ? app.help() : std::string(e.what()) + "\nRun with --help for the options.";
        return false;
    }
    if (!deviceIdText.empty()) {
        if (deviceIdText.size() > 128) {
            message = "--device-id: at most 128 characters";
            exitCode = 2;
            return false;
        }
        deviceId = deviceIdText;
    }
    if (!languageText.empty()) language = languageText;
    if (!nowText.empty()) {
        now = ParseDateTime(nowText);
        if (!now) {
            message = "--now: expected a date and time like 2026-12-22T18:30:00, got \"" + nowText + "\"";
            exitCode = 2;
            return false;
        }
    }
    if (!screenText.empty() && !ParseScreenSize(screenText, screenWidth, screenHeight)) {
        message = "--screen: expected a size like 480x800 (1 to 8192 each), got \"" + screenText + "\"";
        exitCode = 2;
        return false;
    }
    seconds = secondsOpt;
    frames = framesOpt;
    frameTime = 1.0f / fps;
    return true;
}

} // namespace zarnivo
