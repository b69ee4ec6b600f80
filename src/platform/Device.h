#pragma once

#include <string>

namespace zarnivo {

// A local calendar date and time, as the device's clock shows it.
struct LocalDateTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const LocalDateTime&) const = default;
};

// Facts about the device the game runs on, and the few things it asks of it.
class Device {
public:
    virtual ~Device() = default;

    // Created once per install and kept; saves are enciphered with it.
    virtual std::string deviceUniqueIdentifier() = 0;
    // The interface language by its English name ("English", "Russian", "Czech", ...),
    // "Unknown" when the device's language has no such name.
    virtual std::string systemLanguage() = 0;
    virtual LocalDateTime localNow() = 0;
    // How far the local clock is ahead of universal time, in seconds: the time zone with
    // its daylight saving. Tells a clock moved by a zone change from one set back by hand.
    virtual int utcOffsetSeconds() { return 0; }
    virtual void OpenURL(const std::string& url) = 0;
    virtual void Quit() = 0;
};

} // namespace zarnivo
