#pragma once

#include "engine/Component.h"

#include <string>
#include <vector>

namespace zarnivo {

// One day of the week in the reminder plan: whether a reminder may fall on it, and at
// what time of day ("18:30").
struct DayOfWeek {
    std::string dayName;
    bool alowRemind = true;
    std::string time = "18:30";

    static void describe(RecordFields<DayOfWeek>& f) {
        f.field("dayName", &DayOfWeek::dayName);
        f.field("alowRemind", &DayOfWeek::alowRemind);
        f.field("time", &DayOfWeek::time);
    }
};

// Replaces the game's single reminder each time the game starts: at least `minDate` days
// ahead, on a day the plan allows, at that day's time, inviting the player back. A player
// who comes back regularly therefore never sees it.
class CallNotifications final : public Component {
    ZARNIVO_COMPONENT(CallNotifications)
public:
    // From Sunday (position 0) to Saturday.
    std::vector<DayOfWeek> dayOfWeek;
    int minDate = 4;
    int timeDelay = 10;
    bool loopRemind = true;

    static void describe(Fields<CallNotifications>& f) {
        f.field("dayOfWeek", &CallNotifications::dayOfWeek);
        f.field("minDate", &CallNotifications::minDate);
        f.field("timeDelay", &CallNotifications::timeDelay);
        f.field("loopRemind", &CallNotifications::loopRemind);
    }

    // Cancels the reminder and schedules the next one.
    void ScheduleReminder();
    // Days to add to `minDate` so that the reminder lands on an allowed day; -1 when a
    // position it needs is outside the plan.
    int CountToDate(int minDateRemind) const;
    // Seconds from now to the time of day of plan entry `index`, negative when that time
    // of day has passed; a time that does not read counts as midnight. The index must be
    // inside the plan.
    int SecondOnDate(int index) const;
    // Hours, minutes and seconds of "18:30", "18:30:15" or "6:30 PM"; false when it does not read.
    static bool ParseTimeOfDay(const std::string& text, int& hour, int& minute, int& second);

    // The weekday of a date, Sunday = 0.
    static int WeekDay(int year, int month, int day);

private:
    void Start() override;
};

} // namespace zarnivo
