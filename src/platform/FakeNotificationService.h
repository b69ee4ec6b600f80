#pragma once

#include "platform/NotificationService.h"

#include <string>
#include <vector>

namespace zarnivo {

// Local notifications that only remember what they were asked, in order.
class FakeNotificationService final : public NotificationService {
public:
    struct Call {
        std::string what;               // "cancel" or "schedule"
        LocalNotification notification; // the id alone for a cancel
    };
    std::vector<Call> calls;

    void Cancel(int id) override;
    void Schedule(const LocalNotification& notification) override;
};

} // namespace zarnivo
