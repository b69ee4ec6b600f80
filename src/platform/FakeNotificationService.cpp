/*
 * Logs both kinds of call in one list; a cancel leaves earlier schedule entries in place.
 */
#include "platform/FakeNotificationService.h"

namespace zarnivo {

void FakeNotificationService::Cancel(int id) {
    LocalNotification only;
    only.id = id;
    calls.push_back({"cancel", only});
}

void FakeNotificationService::Schedule(const LocalNotification& notification) {
    calls.push_back({"schedule", notification});
}

} // namespace zarnivo
