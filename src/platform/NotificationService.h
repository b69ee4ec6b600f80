#pragma once

#include <array>
#include <string>

namespace zarnivo {

// A reminder the device shows on its own, while the game is not running.
struct LocalNotification {
    int id = 1;
    long long delaySeconds = 0;
    // Shown again every this many seconds after the first time; 0 shows it once.
    long long repeatSeconds = 0;
    std::string title;
    std::string message;
    std::array<int, 4> backgroundColor{255, 255, 255, 255}; // RGBA
    bool sound = true;
    bool vibrate = true;
    bool lights = true;
    std::string largeIcon;
    bool operator==(const LocalNotification&) const = default;
};

// The device's local notifications: scheduled by id, each id at most once.
class NotificationService {
public:
    virtual ~NotificationService() = default;

    virtual void Cancel(int id) = 0;
    // Replaces whatever was scheduled under the same id.
    virtual void Schedule(const LocalNotification& notification) = 0;
};

} // namespace zarnivo
