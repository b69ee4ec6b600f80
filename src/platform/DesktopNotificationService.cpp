/*
 * Turns a notification into a record on disk and, where the tools allow, a systemd timer that runs
 * a notifier command when due. Schedule writes the record before it starts the timer, so the unit
 * name is on disk by then; Cancel reads that name back, stops the timer and deletes the record.
 * Schedule replaces the record of the same id without stopping its timer, so Cancel has to come
 * first or the old timer's name is lost. Commands are built as word lists and started without
 * checking their outcome.
 */
#include "platform/DesktopNotificationService.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zarnivo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAppName = "Zarnivo";

// Returns the first executable match in PATH order, or an empty string when there is none. Empty
// entries are skipped, not read as the current directory.
std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = dirs.substr(start, end - start);
        if (!dir.empty()) {
            const fs::path candidate = fs::path(dir) / program;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        }
        // For "/a:/b" start goes 0, 3, 6; the last step passes the size of 5 and ends the loop.
        start = end + 1;
    }
    return {};
}

// Runs a program by absolute path, detached, its output discarded: it becomes a
// grandchild so that it never lingers as a zombie of the game.
void RunDetached(const std::vector<std::string>& command) {
    // An empty first word is how a tool that was not found arrives here.
    if (command.empty() || command[0].empty()) return;
    // Everything the children need is made before forking: after fork only exec and exit.
    std::vector<std::string> words = command;
    // The pointers lead into the strings of `words`, which must stay unchanged until exec; execv
    // needs the closing null.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        std::cerr << "zarnivo: cannot start " << command[0] << ": " << std::strerror(errno) << '\n';
        return;
    }
    if (child == 0) {
        // The middle process exits at once, which keeps the wait below short and leaves the
        // grandchild to be reaped by the system. Both use _exit so that output buffers copied from
        // the game are not flushed a second time.
        if (::fork() == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            if (null >= 0) {
                ::dup2(null, 0);
                ::dup2(null, 1);
                ::dup2(null, 2);
            }
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::_exit(0);
    }
    // A signal can interrupt the wait; without the retry the middle process would stay a zombie.
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

long long UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

DesktopNotificationService::Tools DesktopNotificationService::Detect() {
    Tools tools;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        // With an error code, a path that cannot be examined counts as no session manager instead
        // of throwing.
        std::error_code ec;
        tools.sessionManager = fs::exists(fs::path(runtime) / "systemd" / "private", ec);
    }
    tools.systemdRun = FindOnPath("systemd-run");
    tools.systemctl = FindOnPath("systemctl");
    tools.notifier = FindOnPath("notify-send");
    if (tools.notifier.empty()) {
        tools.notifier = FindOnPath("gdbus");
        tools.notifierIsGdbus = !tools.notifier.empty();
    }
    return tools;
}

DesktopNotificationService::DesktopNotificationService(std::string folder, Tools tools, bool quiet)
    : folder_(std::move(folder)), tools_(std::move(tools)), quiet_(quiet) {}

// Requires systemctl too, although only Cancel runs it, so that no timer is started that could not
// be stopped later.
bool DesktopNotificationService::usesTimers() const {
    return tools_.sessionManager && !tools_.systemdRun.empty() && !tools_.systemctl.empty() &&
           !tools_.notifier.empty();
}

std::string DesktopNotificationService::RecordPath(int id) const {
    return (fs::path(folder_) / ("zarnivo-reminder-" + std::to_string(id) + ".json")).string();
}

// Accepts "zarnivo-reminder-3-1700000000" but neither the bare prefix nor
// "zarnivo-reminder-3.timer": after the prefix only digits and dashes may follow, so the ".timer"
// ending is added after this check.
bool DesktopNotificationService::IsReminderUnit(const std::string& name) {
    const std::string prefix = "zarnivo-reminder-";
    return name.size() > prefix.size() && name.size() <= 64 && name.compare(0, prefix.size(), prefix) == 0 &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
}

std::string DesktopNotificationService::VariantText(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        // An unescaped quote would end the text early: it's becomes 'it\'s'.
        if (c == '\'' || c == '\\') out += '\\';
        out += c;
    }
    return out + "'";
}

std::vector<std::string> DesktopNotificationService::ShowCommand(const Tools& tools,
                                                                 const LocalNotification& n) {
    // The words after the method name follow the order of Notify's parameters: application, id to
    // replace (0 for none), icon, title, body, actions, hints and time-out, where -1 leaves the
    // time-out to the notification server.
    if (tools.notifierIsGdbus)
        return {tools.notifier,
                "call",
                "--session",
                "--dest",
                "org.freedesktop.Notifications",
                "--object-path",
                "/org/freedesktop/Notifications",
                "--method",
                "org.freedesktop.Notifications.Notify",
                VariantText(kAppName),
                "0",
                VariantText(n.largeIcon),
                VariantText(n.title),
                VariantText(n.message),
                "[]",
                "{}",
                "-1"};
    std::vector<std::string> command{tools.notifier, std::string("--app-name=") + kAppName};
    if (!n.largeIcon.empty()) command.push_back("--icon=" + n.largeIcon);
    // The "--" ends the options, so a title that starts with a dash is still shown as text.
    command.insert(command.end(), {"--", n.title, n.message});
    return command;
}

std::vector<std::string> DesktopNotificationService::TimerCommand(const Tools& tools, const std::string& unit,
                                                                  const LocalNotification& n) {
    // A reminder due in the past is shown at once rather than never.
    const long long delay = n.delaySeconds > 0 ? n.delaySeconds : 1;
    std::vector<std::string> command{tools.systemdRun,
                                     "--user",
                                     "--collect",
                                     "--unit=" + unit,
                                     "--description=" + std::string(kAppName) + " reminder",
                                     "--on-active=" + std::to_string(delay) + "s",
                                     "--timer-property=AccuracySec=1min"};
    // Counted from the last time the service ran: a delay of 3600 with a repeat of 86400 shows the
    // reminder after one hour and then daily.
    if (n.repeatSeconds > 0) command.push_back("--on-unit-active=" + std::to_string(n.repeatSeconds) + "s");
    // The timer's service runs in the session manager's environment, which may lack the
    // session bus the notification goes over.
    if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS"); bus && *bus)
        command.push_back(std::string("--setenv=DBUS_SESSION_BUS_ADDRESS=") + bus);
    // Keeps systemd-run from taking the notifier's own options, such as --app-name, as its own.
    command.push_back("--");
    for (std::string& word : ShowCommand(tools, n)) command.push_back(std::move(word));
    return command;
}

void DesktopNotificationService::Cancel(int id) {
    const std::string path = RecordPath(id);
    std::ifstream in(path);
    if (!in) return;
    // Parsing without exceptions yields a value that is not an object when the record is damaged;
    // such a record is deleted below and no timer is stopped.
    const nlohmann::json record = nlohmann::json::parse(in, nullptr, false);
    in.close();
    // The order of the tests matters: the key must be known to exist before it is read from a
    // const object, and to be a string before it is converted.
    if (record.is_object() && record.contains("unit") && record["unit"].is_string() && usesTimers() &&
        IsReminderUnit(record["unit"].get<std::string>()))
        RunDetached({tools_.systemctl, "--user", "stop", record["unit"].get<std::string>() + ".timer"});
    std::error_code ec;
    fs::remove(path, ec);
}

void DesktopNotificationService::Schedule(const LocalNotification& n) {
    // Each timer gets a name of its own, so a new one never collides with the one the
    // cancel before it is still stopping.
    const long long now = UnixNow();
    const std::string unit = "zarnivo-reminder-" + std::to_string(n.id) + "-" + std::to_string(now);
    const bool timer = usesTimers();
    // The due time keeps the delay as given, so a reminder already past is recorded with a past
    // time although its timer waits one second.
    nlohmann::json record{{"id", n.id},
                          {"due", now + n.delaySeconds},
                          {"repeatSeconds", n.repeatSeconds},
                          {"title", n.title},
                          {"message", n.message}};
    // Cancel takes a record without a unit as having no timer to stop.
    if (timer) record["unit"] = unit;

    const std::string path = RecordPath(n.id);
    // Written under another name and then renamed over the old record, so a reader does not meet a
    // half-written one.
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // Invalid UTF-8 in the title or message is replaced; the default handling would throw.
        out << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        if (!out) {
            std::cerr << "zarnivo: cannot record the reminder in " << path << '\n';
            return;
        }
    }
    ::chmod(temporary.c_str(), S_IRUSR | S_IWUSR);
    std::error_code ec;
    fs::rename(temporary, path, ec);
    // Leaving here keeps a timer from starting when its name could not be recorded for Cancel.
    if (ec) {
        std::cerr << "zarnivo: cannot record the reminder in " << path << ": " << ec.message() << '\n';
        return;
    }
    if (timer)
        RunDetached(TimerCommand(tools_, unit, n));
    else if (!quiet_)
        std::cerr << "zarnivo: no user session manager runs here, so the reminder is only recorded in "
                  << path << '\n';
}

} // namespace zarnivo
