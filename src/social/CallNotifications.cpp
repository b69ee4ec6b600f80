/*
 * Turns the week plan into one delayed local notification when the component starts.
 * ScheduleReminder adds today's weekday to minDate, CountToDate looks that sum up in the plan and
 * answers with extra days, and SecondOnDate turns an entry's time text into an offset from the
 * current clock. Days and offset together form the delay handed to the notification service.
 */
#include "social/CallNotifications.h"

#include "core/Modules.h"
#include "platform/Platform.h"
#include "social/CooldownCalendar.h"
#include "text/AllLanguages.h"

#include <cctype>

namespace zarnivo {
namespace {

constexpr int kReminderId = 1;
constexpr int kSecondsPerDay = 86400;

// Reads a number of one or two digits at `i`.
bool ReadNumber(const std::string& text, std::size_t& i, int& value) {
    // At most two digits are taken, so "123:00" stops before the 3 and the caller, expecting a
    // colon, rejects it.
    std::size_t digits = 0;
    value = 0;
    while (i < text.size() && digits < 2 && std::isdigit(static_cast<unsigned char>(text[i]))) {
        value = value * 10 + (text[i] - '0');
        ++i;
        ++digits;
    }
    return digits > 0;
}

} // namespace

int CallNotifications::WeekDay(int year, int month, int day) {
    // 1 January 1970 was a Thursday.
    const long long w = (DaysFromCivil(year, month, day) + 4) % 7;
    // The remainder of a negative count can be negative: 27 December 1969 is day -5, which gives
    // -1 and then 6, a Saturday.
    return static_cast<int>(w < 0 ? w + 7 : w);
}

bool CallNotifications::ParseTimeOfDay(const std::string& text, int& hour, int& minute, int& second) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return false;
    int h = 0, m = 0, s = 0;
    if (!ReadNumber(text, i, h) || i >= text.size() || text[i] != ':') return false;
    ++i;
    if (!ReadNumber(text, i, m)) return false;
    if (i < text.size() && text[i] == ':') {
        ++i;
        if (!ReadNumber(text, i, s)) return false;
    }
    while (i < text.size() && text[i] == ' ') ++i;
    std::string suffix = text.substr(i);
    for (char& c : suffix) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    suffix.erase(suffix.find_last_not_of(' ') + 1);
    if (suffix == "AM" || suffix == "PM") {
        if (h < 1 || h > 12) return false;
        // 12 counts as 0 before the half day is added: 12:15 AM becomes 0:15, 12:15 PM stays 12:15
        // and 6:30 PM becomes 18:30.
        h = h % 12 + (suffix == "PM" ? 12 : 0);
    } else if (!suffix.empty()) {
        return false;
    }
    if (h > 23 || m > 59 || s > 59) return false;
    // Written once everything has been checked, so a failed parse leaves the caller's values as
    // they were.
    hour = h;
    minute = m;
    second = s;
    return true;
}

int CallNotifications::CountToDate(int minDateRemind) const {
    const int size = static_cast<int>(dayOfWeek.size());
    // A sum of 8 or more folds back by one week: 4 + 6 gives 10, read as 3.
    const int s = minDateRemind >= 8 ? minDateRemind - 7 : minDateRemind;
    if (s - 1 < 0 || s - 1 >= size) return -1;
    int j = 0;
    for (int p = s - 1; p < size && !dayOfWeek[static_cast<std::size_t>(p)].alowRemind; ++p) ++j;
    if (j > 0) return j;
    if (s - 1 < 1) return 0;
    for (int p = 0; p <= s - 2; ++p)
        if (dayOfWeek[static_cast<std::size_t>(p)].alowRemind) return p;
    return s - 1;
}

int CallNotifications::SecondOnDate(int index) const {
    int hour = 0, minute = 0, second = 0;
    if (!ParseTimeOfDay(dayOfWeek[static_cast<std::size_t>(index)].time, hour, minute, second))
        hour = minute = second = 0;
    const LocalDateTime now = Platform::Current().device->localNow();
    return (hour - now.hour) * 3600 + (minute - now.minute) * 60 + (second - now.second);
}

void CallNotifications::Start() {
    ScheduleReminder();
}

void CallNotifications::ScheduleReminder() {
    NotificationService* service = Platform::Current().notifications;
    if (!service) return;
    // Cancelled before the checks below, so no old reminder stays pending when the plan gives no
    // usable entry.
    service->Cancel(kReminderId);
    const LocalDateTime now = Platform::Current().device->localNow();
    const int r = CountToDate(minDate + WeekDay(now.year, now.month, now.day));
    if (r < 0) return;
    const int n = r + minDate;
    if (n - 1 < 0 || n - 1 >= static_cast<int>(dayOfWeek.size())) return;
    // n is at least 1 here, which outweighs a time of day already past: with n = 4, an entry of
    // 18:30 and a clock at 20:00, the delay is 345600 - 5400 = 340200 seconds.
    timeDelay = SecondOnDate(n - 1) + n * kSecondsPerDay;

    LocalNotification reminder;
    reminder.id = kReminderId;
    reminder.delaySeconds = timeDelay;
    reminder.repeatSeconds = loopRemind ? timeDelay : 0;
    reminder.title = AllLanguages::Text(AllLanguages::notifiTitle, Modules.indexLanguage);
    reminder.message = AllLanguages::Text(AllLanguages::notifiContent, Modules.indexLanguage);
    reminder.backgroundColor = {255, 68, 68, 255};
    reminder.sound = reminder.vibrate = reminder.lights = true;
    reminder.largeIcon = "app_icon";
    service->Schedule(reminder);
}

} // namespace zarnivo
