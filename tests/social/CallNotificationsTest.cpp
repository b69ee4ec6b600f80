/*
 * Checks the reminder's delay, repeat and wording against a fixed clock and a service that records
 * its calls. ScheduleReminder first cancels the old reminder, then schedules one whose delay is
 * whole days plus the difference between the planned time and the time of day now. Scheduled()
 * expects exactly that pair of calls, so a test that schedules repeatedly clears service.calls
 * before each round.
 */
#include "social/CallNotifications.h"

#include "core/SaveFixture.h"
#include "engine/Scene.h"
#include "platform/FakeNotificationService.h"
#include "text/AllLanguages.h"

#include <gtest/gtest.h>

namespace zarnivo {
namespace {

// The scheduler with a week of seven days, all allowed, on the fake device at noon on
// Monday 10 March 2025.
class CallNotificationsTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        Platform::Current().notifications = &service;
        device.now = {2025, 3, 10, 12, 0, 0};
        GameObject* holder = scene.CreateObject("CallNotifications");
        // Switched off while the week is filled in, so the component cannot start early. A test
        // either switches it on and ticks, or calls ScheduleReminder itself.
        holder->SetActive(false);
        scheduler = holder->AddComponent<CallNotifications>();
        // Sunday comes first, matching the numbering of WeekDay.
        for (const char* day : {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"})
            scheduler->dayOfWeek.push_back({day, true, "18:30"});
    }

    // The reference points into service.calls and is good only until that list is cleared or
    // grows.
    const LocalNotification& Scheduled() {
        EXPECT_EQ(service.calls.size(), 2u);
        EXPECT_EQ(service.calls.front().what, "cancel");
        EXPECT_EQ(service.calls.back().what, "schedule");
        return service.calls.back().notification;
    }

    FakeNotificationService service;
    Scene scene;
    CallNotifications* scheduler = nullptr;
};

TEST_F(CallNotificationsTest, WeekDaysCountFromSunday) {
    EXPECT_EQ(CallNotifications::WeekDay(2025, 3, 9), 0);
    EXPECT_EQ(CallNotifications::WeekDay(2025, 3, 10), 1);
    EXPECT_EQ(CallNotifications::WeekDay(2024, 2, 29), 4);
    // Dates before 1970 must work too, where a day count from 1 January 1970 is negative.
    EXPECT_EQ(CallNotifications::WeekDay(1969, 12, 31), 3);
}

TEST_F(CallNotificationsTest, OnAMondayTheReminderIsFourDaysAheadAtThatDaysTime) {
    scheduler->dayOfWeek[3].time = "18:30";
    scheduler->gameObject().SetActive(true);
    scene.Tick(0.02f); // it schedules when it starts
    const LocalNotification& n = Scheduled();
    EXPECT_EQ(service.calls.front().notification.id, 1);
    EXPECT_EQ(n.id, 1);
    // From noon to 18:30 is 23400 s, and four days are 345600 s, so the delay is 369000 s.
    EXPECT_EQ(n.delaySeconds, 4 * 86400 + 6 * 3600 + 30 * 60);
    EXPECT_EQ(n.repeatSeconds, n.delaySeconds);
    EXPECT_EQ(scheduler->timeDelay, n.delaySeconds);
    EXPECT_EQ(n.title, AllLanguages::notifiTitle[0]);
    EXPECT_EQ(n.message, AllLanguages::notifiContent[0]);
    EXPECT_EQ(n.backgroundColor, (std::array<int, 4>{255, 68, 68, 255}));
    EXPECT_TRUE(n.sound && n.vibrate && n.lights);
    EXPECT_EQ(n.largeIcon, "app_icon");
}

TEST_F(CallNotificationsTest, TheDelayIsDaysPlusTheTimeOfDayDifference) {
    struct Case {
        const char* time;
        long long difference;
    };
    // The four days stay and only the time of day differs. 09:15 lies 9900 s before noon, giving
    // 335700 s. Text that is no time, and the hour 25, count as midnight, twelve hours before
    // noon.
    const Case cases[] = {
        {"18:30", 6 * 3600 + 1800},   {"09:15", -3 * 3600 + 900}, {"12:00:45", 45},
        {"6:30 PM", 6 * 3600 + 1800}, {"never", -12 * 3600},      {"25:00", -12 * 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        service.calls.clear();
        scheduler->dayOfWeek[3].time = c.time;
        scheduler->ScheduleReminder();
        EXPECT_EQ(Scheduled().delaySeconds, 4 * 86400 + c.difference);
    }
}

TEST_F(CallNotificationsTest, WithoutLoopingItFiresOnce) {
    scheduler->loopRemind = false;
    scheduler->ScheduleReminder();
    EXPECT_EQ(Scheduled().repeatSeconds, 0);
}

TEST_F(CallNotificationsTest, CountToDateFindsTheNextAllowedDay) {
    struct Case {
        std::vector<bool> allowed;
        int minDateRemind;
        int expected;
    };
    const std::vector<bool> all(7, true);
    // Here s is minDateRemind brought into the week, so 10 gives 3. If the day at s − 1 is barred,
    // the result is the number of barred days passed: from position 4 with the last three barred,
    // 3. If it is allowed, the result is the first allowed position before it, or s − 1 when there
    // is none.
    const Case cases[] = {
        {all, 5, 0},  // Monday with four days: the second scan finds 0
        {all, 1, 0},  // s − 1 is the first day
        {all, 10, 0}, // past the week: s = 3
        {{true, false, false, true, true, true, true}, 2, 2},   // two days skipped from position 1
        {{true, true, true, true, false, false, false}, 5, 3},  // runs off the end of the week
        {{false, false, false, false, true, true, true}, 5, 4}, // none allowed before: s − 1
        {{false, false, true, true, true, true, true}, 6, 2},   // the first allowed before s − 1
        {{true, true, true}, 5, -1},                            // the plan is shorter than s − 1
        {all, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "m = " << c.minDateRemind << ", expected " << c.expected);
        scheduler->dayOfWeek.clear();
        for (bool a : c.allowed) scheduler->dayOfWeek.push_back({"day", a, "18:30"});
        EXPECT_EQ(scheduler->CountToDate(c.minDateRemind), c.expected);
    }
}

TEST_F(CallNotificationsTest, APlanTooShortSchedulesNothingButStillCancels) {
    scheduler->dayOfWeek.resize(3);
    scheduler->ScheduleReminder();
    ASSERT_EQ(service.calls.size(), 1u);
    // The old reminder goes even when no new day can be found.
    EXPECT_EQ(service.calls[0].what, "cancel");
}

TEST_F(CallNotificationsTest, EveryDayOfTheWeekGetsAReminderAboutFourDaysAway) {
    // 9 to 15 March 2025 runs from Sunday to Saturday, so each week day is a starting point once.
    for (int day = 9; day <= 15; ++day) {
        SCOPED_TRACE(day);
        service.calls.clear();
        device.now = {2025, 3, day, 23, 59, 59};
        scheduler->ScheduleReminder();
        const long long delay = Scheduled().delaySeconds;
        // 18:30:00 is 19799 s earlier in the day than 23:59:59, so the delay is 325801 s, a little
        // under four days.
        EXPECT_EQ(delay, 4 * 86400 + (18 - 23) * 3600 + (30 - 59) * 60 - 59);
    }
}

} // namespace
} // namespace zarnivo
