#pragma once

#include "platform/NotificationService.h"

#include <string>
#include <vector>

namespace zarnivo {

// The desktop's local notifications. Each one is a transient timer of the user's session
// manager (systemd-run --user) that, when due, hands the title and message to the
// desktop's notification service (notify-send, or gdbus straight to
// org.freedesktop.Notifications). Every notification is also recorded beside the save as
// "zarnivo-reminder-<id>.json": that record names the timer, so the next launch can stop
// it. Where no user session manager runs, the record is all there is, and a log line
// says so.
class DesktopNotificationService final : public NotificationService {
public:
    // The programs it would run, by absolute path; empty when missing.
    struct Tools {
        bool sessionManager = false; // a user session manager answers
        std::string systemdRun;
        std::string systemctl;
        std::string notifier;
        bool notifierIsGdbus = false;
    };
    // What this machine offers: the user manager's socket under XDG_RUNTIME_DIR, and the
    // programs found on PATH.
    static Tools Detect();

    // `folder` holds the records. With `quiet`, a record-only notification is not logged
    // (headless runs, whose output is read by programs).
    DesktopNotificationService(std::string folder, Tools tools, bool quiet = false);

    void Cancel(int id) override;
    void Schedule(const LocalNotification& notification) override;

    bool usesTimers() const;
    std::string RecordPath(int id) const;

    // The argument lists handed to the programs, without any shell in between.
    static std::vector<std::string> TimerCommand(const Tools& tools, const std::string& unit,
                                                 const LocalNotification& notification);
    static std::vector<std::string> ShowCommand(const Tools& tools, const LocalNotification& notification);
    // Whether a name read back from a record is one of the timers this game makes: a
    // damaged or edited record must not stop anything else of the user's.
    static bool IsReminderUnit(const std::string& name);
    // A text in the notation gdbus reads its arguments in: single quotes, with quotes and
    // backslashes escaped.
    static std::string VariantText(const std::string& text);

private:
    std::string folder_;
    Tools tools_;
    bool quiet_;
};

} // namespace zarnivo
