/*
 * Scripts a start-up that advances by status checks, not time: with initializingChecks at 2, the
 * third check after Start gives the outcome.
 */
#include "platform/FakeLocationService.h"

namespace zarnivo {

void FakeLocationService::Start() {
    ++startCount;
    started_ = true;
    checks_ = 0;
}

LocationStatus FakeLocationService::status() {
    if (!started_) return LocationStatus::Stopped;
    if (checks_ < initializingChecks) {
        ++checks_;
        return LocationStatus::Initializing;
    }
    return outcome;
}

void FakeLocationService::Stop() {
    ++stopCount;
    started_ = false;
}

} // namespace zarnivo
