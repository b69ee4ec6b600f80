/*
 * Turns the command line into the settings held by AppOptions, or into a message and an exit code
 * for a launch that must end. Parse lets CLI11 collect the values, many of them as plain text,
 * then checks and converts those with the small readers here, so that errors are worded alike and
 * name the accepted range. When Parse returns false, the options handled before the failing one
 * are already stored, so the object should not be used for a run. An option that is not given
 * leaves its member as it was.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <vector>

namespace zarnivo {

namespace {

// Longest run a launch may ask for: about eleven and a half days of simulated time, or a
// thousand million frames (the same at the highest frame rate).
constexpr double kMaxSeconds = 1e6;
// Also fits a 32-bit long, whose top is 2147483647, so Parse can narrow a checked count without
// loss.
constexpr std::uint64_t kMaxFrames = 1000000000;
// The lower bound also keeps the division in Parse away from zero: frame times run from 0.001 to 1
// second.
constexpr double kMinFps = 1.0, kMaxFps = 1000.0;

// A limit as a person writes it: 1000000, not 1e+06 or 1000000.000000.
std::string Limit(double value) {
    std::ostringstream out;
    // The default of six significant digits would switch 1000000 to exponent form; fifteen keeps
    // it whole, and this format adds no trailing zeros.
    out.precision(15);
    out << value;
    return out.str();
}

// The whole word is a finite decimal number from lo to hi.
bool ReadReal(const std::string& option, const std::string& text, double lo, double hi, double& value,
              std::string& message) {
    const std::string range = "from " + Limit(lo) + " to " + Limit(hi);
    // Stays null when strtod is not called, so empty text and text with a leading space, which
    // strtod would skip, fail the same test as trailing junk.
    char* end = nullptr;
    errno = 0;
    const double v = text.empty() || std::isspace(static_cast<unsigned char>(text[0]))
                         ? 0.0
                         : std::strtod(text.c_str(), &end);
    // The number must use up the whole word: for "12abc" strtod stops after two of the five
    // characters.
    if (!end || end != text.c_str() + text.size()) {
        message = option + ": expected a number " + range + ", got \"" + text + "\"";
        return false;
    }
    // strtod also reads words such as "nan" and "inf", which are refused here. A number too large
    // for a double, such as 1e999, becomes infinite as well but sets ERANGE, so it goes on to the
    // range message, which describes it better.
    if (std::isnan(v) || (std::isinf(v) && errno != ERANGE)) {
        message = option + ": expected a finite number " + range + ", got \"" + text + "\"";
        return false;
    }
    if (!(v >= lo && v <= hi)) {
        message = option + ": " + text + " is out of range, expected a number " + range;
        return false;
    }
    // Written only on success, so a refused word leaves the caller's value alone.
    value = v;
    return true;
}

// The whole word is a decimal whole number from 0 to hi.
bool ReadWhole(const std::string& option, const std::string& text, std::uint64_t hi, std::uint64_t& value,
               std::string& message) {
    const std::string range = "from 0 to " + std::to_string(hi);
    bool digits = !text.empty();
    // Checked before the conversion because strtoull also takes spaces and signs: "-1" would wrap
    // round to the largest 64-bit number and pass as a seed.
    for (const char c : text) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (!digits) {
        message = option + ": expected a whole number " + range + ", got \"" + text + "\"";
        return false;
    }
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
    // On overflow strtoull returns its largest value, which is not above `hi` when `hi` is that
    // same value, as for --seed. Only ERANGE then catches 18446744073709551616.
    if (errno == ERANGE || v > hi) {
        message = option + ": " + text + " is out of range, expected a whole number " + range;
        return false;
    }
    value = v;
    return true;
}

// The month must be 1 to 12, since it indexes the table. Century years are leap only when 400
// divides them: 2000 has a 29 February, 1900 does not.
int DaysIn(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

} // namespace

// Checks the shape first, then the digits, then the calendar, and returns nothing at the first
// failure. 2023-02-29 has the right shape but is refused, and so is a second of 60.
std::optional<LocalDateTime> AppOptions::ParseDateTime(const std::string& text) {
    // Exactly YYYY-MM-DD, 'T' or a space, hh:mm:ss.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    // These are the positions between the separators at 4, 7, 10, 13 and 16. Once they are known
    // to be digits, stoi below cannot throw or meet a sign, and at most four digits fit an int.
    for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    const auto number = [&](std::size_t at, std::size_t length) {
        return std::stoi(text.substr(at, length));
    };
    LocalDateTime t;
    t.year = number(0, 4);
    t.month = number(5, 2);
    t.day = number(8, 2);
    // The range test that follows checks the month before it calls DaysIn, and that order keeps
    // the table index in bounds.
    t.hour = number(11, 2);
    t.minute = number(14, 2);
    t.second = number(17, 2);
    // A day that exists on the calendar, in the years a device clock can show.
    if (t.year < 1970 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysIn(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

// Splits at the first lower-case x. A second one ends up in the height and fails its digit check,
// so "480x800x2" is refused. On failure, width and height keep their values.
bool AppOptions::ParseScreenSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const std::string w = text.substr(0, x), h = text.substr(x + 1);
    const auto whole = [](const std::string& part) {
        // Five digits are enough for the limit of 8192 and keep stoi from overflowing. The -1 for
        // a bad part then fails the "at least 1" test below.
        if (part.empty() || part.size() > 5) return -1;
        for (const char c : part)
            if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
        return std::stoi(part);
    };
    const int wide = whole(w), high = whole(h);
    if (wide < 1 || high < 1 || wide > 8192 || high > 8192) return false;
    width = wide;
    height = high;
    return true;
}

// Parse puts this text in front of CLI11's own option list, which is why it ends by introducing
// the options. ZARNIVO_BUG_REPORTS stands between string literals and must be one itself.
std::string AppOptions::PlayerHelp() {
    return std::string("zarnivo ") + ZARNIVO_VERSION +
           ": run down the city, away from the policeman.\n"
           "\n"
           "Controls (the mouse is the finger; a game controller works too):\n"
           "  mouse drag / click / double click   swipe / tap / double tap\n"
           "  Left, Right or A, D; stick, D-pad   change lane\n"
           "  Up or W; stick, D-pad up            jump\n"
           "  Down or S; stick, D-pad down        roll\n"
           "  Space; controller A                 ride a hoverboard\n"
           "  Esc; controller B                   pause a run, close a dialog, open the settings\n"
           "  controller Start                    pause a run\n"
           "  Tab, Shift+Tab; out of a run the    move the focus through the buttons\n"
           "    arrows, the D-pad and the stick\n"
           "  Enter; controller A out of a run    press the focused button\n"
           "  F3                                  the frame-rate overlay\n"
           "  F11 or Alt+Enter                    fullscreen and back (remembered)\n"
           "A run pauses when the window loses focus or is minimised.\n"
           "\n"
           "Your progress is saved in $XDG_DATA_HOME/zarnivo/prefs.db (~/.local/share/zarnivo/prefs.db\n"
           "when XDG_DATA_HOME is not set); keep the zarnivo-device-id beside it when you copy it.\n"
           "\n"
           "Report problems to " ZARNIVO_BUG_REPORTS ", with what `zarnivo --version` prints.\n"
           "\n"
           "Options for developers and testers follow. --input times, --seconds, --frames, --at and\n"
           "the trace's \"t\" all count simulated seconds from the launch (the loading screen takes\n"
           "about five); a run asked to stop earlier still reaches the main screen.\n";
}

std::string AppOptions::VersionText() {
    return std::string("zarnivo ") + ZARNIVO_VERSION;
}

// True means that the launch may go on. False means that it should end with `message` and
// `exitCode`, which is 0 when help or the version was asked for.
bool AppOptions::Parse(int argc, char** argv, std::string& message, int& exitCode) {
    CLI::App app{"", "zarnivo"};
    bool version = false;
    std::string deviceIdText, languageText, nowText, screenText;
    std::string secondsText, framesText, fpsText, atText, seedText;
    // Options copy these defaults when they are added, so this has to come before the first one.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast); // the last one given wins
    // Every option that takes a value needs one: an empty path or id would quietly mean
    // "the default", and the default save is the player's own.
    std::vector<std::pair<CLI::Option*, const std::string*>> valued;
    // Returns the option so that a call can chain a check or a type name onto it.
    const auto option = [&](const char* name, std::string& value, const std::string& help) {
        CLI::Option* o = app.add_option(name, value, help);
        valued.emplace_back(o, &value);
        return o;
    };

    app.add_flag("--version", version, "Print the game's version and exit");
    app.add_flag("--headless", headless, "Run without a window or sound: fixed frame time, seeded");
    option("--prefs", prefsPath, "Save file (SQLite)");
    // The file must exist already; a path that does not makes app.parse throw, so it is reported
    // like any other parse error.
    option("--settings", settingsPath, "Settings file (TOML)")->check(CLI::ExistingFile);
    option("--device-id", deviceIdText, "Device identifier to use instead of this machine's");
    option("--language", languageText, "Device language by its English name, e.g. Russian");
    option("--now", nowText, "Fixed local date and time of the device, e.g. 2026-12-22T18:30:00")
        ->type_name("DATETIME");
    option("--seed", seedText, "Seed of the game's random source")->type_name("N");
    option("--seconds", secondsText,
           "Simulated seconds to run, 0 to " + Limit(kMaxSeconds) +
               " (a run shorter than the boot still "
               "reaches the menu)")
        ->type_name("SECONDS");
    option("--frames", framesText, "Frames to run, 0 to " + std::to_string(kMaxFrames))->type_name("N");
    option("--fps", fpsText, "Frames per simulated second in headless runs, 1 to 1000 (default 60)")
        ->type_name("N");
    option("--trace", tracePath, "Write the event trace (JSON lines) to this file");
    app.add_flag("--state", printState, "At exit, print the game state record as one JSON line");
    option("--screenshot", screenshotPath, "Render the game offscreen and write a PNG to this file");
    option("--at", atText, "Simulated seconds before the screenshot is taken, 0 to " + Limit(kMaxSeconds))
        ->type_name("SECONDS");
    option("--screen", screenText, "Screen size in pixels, e.g. 480x800")->type_name("WxH");
    option("--data", dataDir, "The game's data folder")->check(CLI::ExistingDirectory);
    option("--input", inputPath, "Play the timed inputs of this file (one per line)")
        ->check(CLI::ExistingFile);
    app.add_flag("--autoplay", autoplay, "Let the bot play: it reads the track ahead and swipes");
    app.add_flag("--online", online,
                 "Headless: talk to the score service as the window does (replies then come in real "
                 "time, so such a run is not reproducible)");
    app.add_flag("--timings", timings,
                 "At exit, print to standard error when the boot, the frames and the exit ended and "
                 "what the frames cost (for benchmarks)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports a request for help as an exception too, with exit code 0, so that code
        // separates the help text from a real error.
        exitCode = e.get_exit_code();
        message = exitCode == 0 ? PlayerHelp() + "\n" + app.help()
                                : std::string(e.what()) + "\nRun zarnivo --help for the options.";
        return false;
    }
    // Comes after parsing, so a command line with an unknown option fails even if it also has
    // --version.
    if (version) {
        exitCode = 0;
        message = VersionText();
        return false;
    }
    // Set once for the checks below, which can then simply return false; it goes back to 0 when
    // they have passed.
    exitCode = 2;
    // count() tells an option given with an empty value from one that is absent. After this loop a
    // non-empty text means that the option was given, which the tests below rely on.
    for (const auto& [o, value] : valued)
        if (o->count() > 0 && value->empty()) {
            message = o->get_name() + ": the value is empty";
            return false;
        }
    if (deviceIdText.size() > 128) {
        message = "--device-id: at most 128 characters";
        return false;
    }
    if (!deviceIdText.empty()) deviceId = deviceIdText;
    if (!languageText.empty()) language = languageText;
    if (!nowText.empty()) {
        now = ParseDateTime(nowText);
        if (!now) {
            message =
                "--now: expected a real date and time like 2026-12-22T18:30:00 (years 1970 to 9999), got \"" +
                nowText + "\"";
            return false;
        }
    }
    // Without --screen the parser is not called, so the width and height keep their defaults.
    if (!screenText.empty() && !ParseScreenSize(screenText, screenWidth, screenHeight)) {
        message = "--screen: expected a size like 480x800 (1 to 8192 each), got \"" + screenText + "\"";
        return false;
    }
    // Scratch values for the readers: a member is assigned only after its text has passed.
    double real = 0.0;
    std::uint64_t whole = 0;
    if (!seedText.empty()) {
        if (!ReadWhole("--seed", seedText, std::numeric_limits<std::uint64_t>::max(), whole, message))
            return false;
        seed = whole;
    }
    if (!secondsText.empty()) {
        if (!ReadReal("--seconds", secondsText, 0.0, kMaxSeconds, real, message)) return false;
        seconds = real;
    }
    if (!framesText.empty()) {
        if (!ReadWhole("--frames", framesText, kMaxFrames, whole, message)) return false;
        frames = static_cast<long>(whole);
    }
    if (!fpsText.empty()) {
        if (!ReadReal("--fps", fpsText, kMinFps, kMaxFps, real, message)) return false;
        // Stored as the length of a frame, not as a rate: 50 frames a second become 0.02 seconds.
        frameTime = static_cast<float>(1.0 / real);
    }
    if (!atText.empty()) {
        if (!ReadReal("--at", atText, 0.0, kMaxSeconds, real, message)) return false;
        screenshotAt = real;
    }
    exitCode = 0;
    return true;
}

} // namespace zarnivo
