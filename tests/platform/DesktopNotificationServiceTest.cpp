/*
 * Checks how a reminder becomes a systemd timer command, a notifier command and a record on disk.
 * The command builders are static and return argument lists, so their tests inspect words without
 * starting anything; Reminder and Machine supply the shared input. The last test builds a service
 * with no tools and follows one reminder from Schedule through its record file to Cancel.
 */
#include "platform/DesktopNotificationService.h"

#include "platform/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zarnivo {
namespace {

// The message holds quotes, a semicolon and a $(...) so that splitting or shell expansion would
// show up. 369000 seconds are 102.5 hours.
LocalNotification Reminder() {
    LocalNotification n;
    n.id = 1;
    n.delaySeconds = 369000;
    n.repeatSeconds = 369000;
    n.title = "Zarnivo";
    n.message = "Come back; it's \"time\" $(rm -rf ~) to run!";
    n.largeIcon = "app_icon";
    return n;
}

// The flag picks the notifier path and is also stored beside it; the two must agree, since the
// arguments differ between gdbus and notify-send.
DesktopNotificationService::Tools Machine(bool gdbus) {
    return {true, "/usr/bin/systemd-run", "/usr/bin/systemctl",
            gdbus ? "/usr/bin/gdbus" : "/usr/bin/notify-send", gdbus};
}

TEST(DesktopNotificationServiceTest, TheTimerRunsTheNotifierWithEveryTextAsOneArgument) {
    const auto command =
        DesktopNotificationService::TimerCommand(Machine(false), "zarnivo-reminder-1-7", Reminder());
    const auto has = [&](const std::string& word) {
        return std::find(command.begin(), command.end(), word) != command.end();
    };
    EXPECT_EQ(command.front(), "/usr/bin/systemd-run");
    EXPECT_TRUE(has("--user"));
    EXPECT_TRUE(has("--unit=zarnivo-reminder-1-7"));
    EXPECT_TRUE(has("--on-active=369000s"));
    EXPECT_TRUE(has("--on-unit-active=369000s"));
    // The first "--" ends systemd-run's own options. The second one, inside the notifier's part,
    // keeps a title or message that starts with a dash from being read as an option.
    const auto split = std::find(command.begin(), command.end(), "--");
    ASSERT_NE(split, command.end());
    EXPECT_EQ(std::vector<std::string>(split + 1, command.end()),
              (std::vector<std::string>{"/usr/bin/notify-send", "--app-name=Zarnivo", "--icon=app_icon", "--",
                                        "Zarnivo", Reminder().message}));

    LocalNotification once = Reminder();
    once.repeatSeconds = 0;
    once.delaySeconds = -50; // already due: shown at once
    // With a repeat of 0 the repeating option must be absent altogether, and the delay of -50 is
    // raised to 1 second.
    const auto single = DesktopNotificationService::TimerCommand(Machine(false), "u", once);
    EXPECT_EQ(std::count_if(single.begin(), single.end(),
                            [](const std::string& w) { return w.rfind("--on-unit-active", 0) == 0; }),
              0);
    EXPECT_NE(std::find(single.begin(), single.end(), "--on-active=1s"), single.end());
}

TEST(DesktopNotificationServiceTest, OnlyItsOwnTimersAreStopped) {
    for (const char* name : {"zarnivo-reminder-1-1766740000", "zarnivo-reminder-12"})
        EXPECT_TRUE(DesktopNotificationService::IsReminderUnit(name)) << name;
    // The prefix must stand at the very start and be followed by a number; a bare prefix, a space,
    // a semicolon or a ".service" ending disqualifies the name.
    for (const char* name :
         {"", "zarnivo-reminder-", "dbus", "zarnivo-reminder-1;reboot", "zarnivo-reminder-1 x",
          "other-zarnivo-reminder-1", "zarnivo-reminder-1.service"})
        EXPECT_FALSE(DesktopNotificationService::IsReminderUnit(name)) << name;
}

TEST(DesktopNotificationServiceTest, GdbusGetsItsTextsQuoted) {
    EXPECT_EQ(DesktopNotificationService::VariantText("it's a \\ test"), "'it\\'s a \\\\ test'");
    const auto command = DesktopNotificationService::ShowCommand(Machine(true), Reminder());
    EXPECT_EQ(command[0], "/usr/bin/gdbus");
    EXPECT_NE(std::find(command.begin(), command.end(), "org.freedesktop.Notifications.Notify"),
              command.end());
    EXPECT_NE(std::find(command.begin(), command.end(),
                        DesktopNotificationService::VariantText(Reminder().message)),
              command.end());
}

TEST(DesktopNotificationServiceTest, WithoutASessionManagerTheRecordIsAllAndCancelRemovesIt) {
    TempDir dir;
    // The empty tool set names no systemd programs, which is why usesTimers is false below.
    DesktopNotificationService service(dir.path().string(), {}, true);
    EXPECT_FALSE(service.usesTimers());
    service.Schedule(Reminder());
    const std::string path = service.RecordPath(1);
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    const nlohmann::json record = nlohmann::json::parse(in);
    EXPECT_EQ(record["title"], "Zarnivo");
    EXPECT_EQ(record["message"], Reminder().message);
    EXPECT_EQ(record["repeatSeconds"], 369000);
    EXPECT_FALSE(record.contains("unit")) << "no timer was made";
    // Keeps just the group and other bits: mode 0600 leaves none, while 0644 would leave two read
    // bits and fail.
    const auto perms = std::filesystem::status(path).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);

    service.Cancel(1);
    EXPECT_FALSE(std::filesystem::exists(path));
    service.Cancel(1); // nothing left to cancel
}

} // namespace
} // namespace zarnivo
